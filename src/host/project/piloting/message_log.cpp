#include "host/project/piloting/message_log.h"

#include "host/project/piloting/script_command.h"

#include <QLoggingCategory>

#include <utility>

namespace host
{

namespace
{

// Shown with QT_LOGGING_RULES=tqreq.script.debug=true.
Q_LOGGING_CATEGORY(scriptTrace, "tqreq.script", QtInfoMsg)

// The pilot's own words first, then why.
Text withReason(const std::vector<Text>& failures, TextView reason)
{
    return failures.empty() ? Text(reason) : failures.front() + u" : " + Text(reason);
}

}  // namespace

MessageLog::Outcome MessageLog::watch(const std::function<bool()>& call)
{
    m_errors.clear();
    m_failures.clear();
    m_information.clear();
    m_validationTried = m_validationRefused = false;

    const bool done = call();
    if (m_validationRefused)
        return {false, u"La fenêtre a refusé la validation.", true};
    if (done)
        return {true, m_information};
    if (!m_errors.empty())
        return {false, withReason(m_failures, m_errors.front())};
    // The first failure is the real one: the search for the command goes on after it.
    return {false, m_failures.empty() ? Text() : m_failures.front(), true};
}

MessageLog::Outcome MessageLog::run(IPiloteEditeur& pilot, ScriptCommand& command)
{
    // An inner command that fails takes its report with it, for the outer one to give in its own words.
    command.setRunner(
        [this, &pilot](ScriptCommand& inner)
        {
            const std::size_t errors = m_errors.size();
            const std::size_t failures = m_failures.size();
            if (pilot.bExecuteCommande(inner))
                return true;
            if (!inner.aErreur() && m_errors.size() > errors)
                inner.setErreur(m_errors[errors]);
            else if (!inner.aErreur() && m_failures.size() > failures)
                inner.setErreur(m_failures[failures]);
            m_errors.resize(errors);
            m_failures.resize(failures);
            return false;
        });
    const Outcome outcome = watch([&] { return pilot.bExecuteCommande(command); });

    // What the command says of itself is more precise than the log.
    if (!outcome.ok && !command.erreur().empty())
        return {false, withReason(m_failures, command.erreur())};
    if (command.answer() && (outcome.ok || outcome.isVague) && !m_validationRefused)
        return {outcome.ok, *command.answer()};
    if (!outcome.ok && outcome.text.empty())
        return {false, u"La commande a échoué.", true};
    return outcome;
}

void MessageLog::ecritTrace(TextView text)
{
    qCDebug(scriptTrace).noquote() << QStringView(text);
}

bool MessageLog::piloteFenetre()
{
    return m_driver && m_driver->hasWindowSteps();
}

std::optional<Text> MessageLog::prochainEvenement()
{
    if (piloteFenetre())
        return m_driver->takeWindowStep();
    if (!std::exchange(m_validationTried, true))
        return std::nullopt;
    m_validationRefused = true;
    return u"ESC";
}

void MessageLog::evenementInconnu(TextView event)
{
    if (m_driver)
        m_driver->failWindowStep(os::format(u"La fenêtre ne connaît pas l'événement '%s'.", event));
}

void MessageLog::finFenetre()
{
    m_validationTried = false;
}

}  // namespace host

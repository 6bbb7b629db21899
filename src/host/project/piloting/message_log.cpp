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

}  // namespace

void MessageLog::clear()
{
    m_errors.clear();
    m_failures.clear();
    m_information.clear();
    m_validationRefused = false;
    m_validationTried = false;
}

MessageLog::Outcome MessageLog::run(IPiloteEditeur& pilot, ScriptCommand& command)
{
    clear();
    command.setRunner([&pilot](ScriptCommand& inner) { return pilot.bExecuteCommande(inner); });
    const bool done = pilot.bExecuteCommande(command);
    if (m_validationRefused)
        return {false, u"La fenêtre a refusé la validation.", true};
    if (done)
        return {true, command.answer().value_or(m_information)};

    // The most precise reason first. Of the failures, the first is the real one: the search goes on after it.
    if (!command.erreur().empty())
        return {false, command.erreur()};
    if (!m_errors.empty())
        return {false, m_errors.front()};
    if (command.answer())
        return {false, *command.answer()};
    return {false, m_failures.empty() ? Text(u"La commande a échoué.") : m_failures.front(), true};
}

Text MessageLog::listCommands(IPiloteEditeur& pilot)
{
    clear();
    pilot.ListeCommandes();
    return m_information;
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

void MessageLog::finFenetre()
{
    m_validationTried = false;
}

}  // namespace host

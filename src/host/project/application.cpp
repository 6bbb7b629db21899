/*
 * Answers what the module asks of its host: who the user is, which colours and options apply,
 * which SQL components to use, and how to report or ask something. Questions and gauges go to the
 * presenter when one is set; without it the recovery question becomes a message box and there is
 * no gauge. Errors go to the automation if there is one. The recovery save goes through the code
 * service first, then through each open document.
 */
#include "host/project/application.h"

#include "contract/hote/jauge.h"
#include "host/project/module_commands.h"
#include "host/sql/components.h"
#include "host/sql/optimiser/optimiser.h"
#include "platform/docview/application.h"
#include "platform/docview/document.h"
#include "platform/gui/message_box.h"
#include "platform/os/clock.h"
#include "platform/os/path.h"
#include "platform/os/process.h"

#include <QLoggingCategory>

namespace host
{

namespace
{

// Shown with QT_LOGGING_RULES=tqreq.errors.debug=true.
Q_LOGGING_CATEGORY(errorDetails, "tqreq.errors", QtInfoMsg)

}  // namespace

Text programFolder()
{
    return os::directoryOf(os::executablePath());
}

Text describeTime(std::uint32_t secondsSince1970)
{
    // Widened before the product: in 32 bits the milliseconds would overflow from 4,294,968
    // seconds on, less than two months after the start of 1970.
    const os::DateTime time = os::localTime(std::int64_t{secondsSince1970} * 1000);
    return os::frenchDate(time) + u" à " + os::frenchTime(time);
}

std::unique_ptr<ISqlAnalyse> ComponentFactory::creeAnalyseurSQL()
{
    return std::make_unique<SqlAnalyser>();
}

std::unique_ptr<ISqlSauve> ComponentFactory::creeConstructeurSQL()
{
    return std::make_unique<SqlBuilder>();
}

std::unique_ptr<IOptimSQL> ComponentFactory::creeOptimiseur()
{
    return std::make_unique<Optimiser>();
}

// Members are built in the order the class declares them, not in the order of this list.
// m_settings must stay declared ahead of m_environment, which is handed it here.
Application::Application(const Options& options)
    : m_product(options.product), m_settings(options.settingsFile), m_environment(m_settings, programFolder())
{
}

std::vector<Text> Application::saveRecoveryVersions()
{
    // Typed text reaches the module only by a compile, so this comes first; otherwise the recovery
    // versions would lack what was typed since the last one.
    m_code.compileAllTyped();
    const docview::Application::DeletionGuard guard;
    std::vector<Text> failed;
    for (docview::Document* document : docview::Application::instance().documents())
    {
        // A document that does not carry out the command is noted by its title, and the loop goes
        // on to save the others.
        if (!document->OnCmdMsg({commands::SaveRecoveryVersion}))
            failed.push_back(document->title());
    }
    return failed;
}

Text Application::nomUtilisateur() const
{
    return os::userName();
}

gui::Color Application::couleur(eCouleurHote which) const
{
    switch (which)
    {
    case eCouleurHote::FondDiagramme:
        return gui::Color::fromRgb(0xF7F8FA);
    case eCouleurHote::FondListeAnnulation:
        return gui::systemColor(gui::SystemColor::Base);
    case eCouleurHote::Requetes:
        return gui::Color::fromRgb(0x3B82D6);
    case eCouleurHote::PisteAscenseur:
        // Shares the plain face colour below with whatever value the switch does not list.
        break;
    }
    return gui::systemColor(gui::SystemColor::Face);
}

bool Application::copiesDeSecours() const
{
    // Copies are on unless the option is there and equals 0: absent counts as 1.
    return m_environment.option(u"COPIES_DE_SECOURS").value_or(1) != 0;
}

void Application::afficheErreur(TextView message, TextView detail)
{
    // The detail goes to the log only; neither the automation nor the message box gets it.
    qCDebug(errorDetails).noquote() << QStringView(detail);
    if (m_automation)
        m_automation->signaleErreur(message);
    else
        gui::messageBox({.text = Text(message), .severity = gui::Severity::Error});
}

void Application::afficheMessage(TextView title, TextView text)
{
    gui::messageBox({.text = Text(text), .severity = gui::Severity::Warning, .title = Text(title)});
}

eChoixRecuperation Application::choisitRecuperation(TextView /*path*/, TextView name,
                                                    const stVersionProposee& recovered, const stVersionProposee& saved)
{
    if (m_presenter)
        return m_presenter->chooseRecovery(name, recovered, saved);

    const Text question =
        os::formatMessage(u"La requête %1 n'a pas été fermée normalement.\n"
                          u"Reprendre le travail récupéré le %2 plutôt que la version enregistrée le %3 ?",
                          name, describeTime(recovered.nDate), describeTime(saved.nDate));
    switch (gui::messageBox({question, gui::Buttons::YesNoCancel, gui::Severity::Question}))
    {
    case gui::Answer::Yes:
        return eChoixRecuperation::VersionRecuperee;
    case gui::Answer::No:
        return eChoixRecuperation::VersionEnregistree;
    // Cancel, or any answer other than yes or no, picks neither version.
    default:
        return eChoixRecuperation::Annuler;
    }
}

std::unique_ptr<IJauge> Application::creeJauge(TextView title, int maximum)
{
    return m_presenter ? m_presenter->createGauge(title, maximum) : nullptr;
}

}  // namespace host

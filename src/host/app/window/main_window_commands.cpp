/*
 * Ties the window's commands to what they do, and carries out those that concern the whole
 * project. A command that comes through run is handed to the docview application inside act, so
 * typed code is compiled before it and a refresh asked for after it. registerCommands sets up the
 * handlers and, for some entries, the text or the choices that menus.cpp turns into menu lines.
 * Several handlers use the current project without testing it: they rely on the condition they are
 * registered with.
 */
#include "contract/editeur_requete.h"
#include "contract/module.h"
#include "host/app/help/help_window.h"
#include "host/app/window/audit_dialog.h"
#include "host/app/window/command_ids.h"
#include "host/app/window/main_window.h"
#include "host/app/window/search_dialog.h"
#include "host/project/sync/synchroniser.h"
#include "platform/docview/application.h"
#include "platform/gui/file_chooser.h"
#include "platform/gui/message_box.h"
#include "platform/gui/qt/bridge.h"
#include "platform/gui/qt/chooser_model.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

#include <QDockWidget>
#include <QFileDialog>
#include <QScopedValueRollback>

namespace host
{

namespace
{

// Qt takes a single & in a menu text for a mnemonic and shows && as one: a folder named R&D has to
// be given as R&&D.
Text withoutMnemonics(TextView text)
{
    return gui::fromQt(gui::toQt(text).replace("&", "&&"));
}

}  // namespace

// Whatever the user asks for acts on the queries as they were last typed, and may close any of them.
void MainWindow::act(const std::function<void()>& action)
{
    // A count and not a flag: a command started inside another takes it from 1 to 2 and back to 1.
    // It is restored however the action ends, by an exception too.
    const QScopedValueRollback underWay(m_commandsUnderWay, m_commandsUnderWay + 1);
    const docview::Application::DeletionGuard guard;
    m_application.code().compileAllTyped();
    action();
    refreshSoon();
}

// The grid is switched by the ribbon when there is one, through an event of its own; without a
// ribbon the same command takes the ordinary way. Both go through act.
void MainWindow::run(docview::CommandId command)
{
    IVoletsRubanEditeur* ribbon = m_application.chrome().ribbon();
    if (ribbon && command == commands::ToggleGrid)
        act([ribbon] { ribbon->bExecuteEvenement(u"TQREQ_OnGrilleVisible"); });
    else
        act([command] { docview::Application::instance().runCommand(command); });
}

void MainWindow::registerCommands()
{
    registerProjectCommands();
    onCommand(commands::About, [this] { m_dialogs.showAbout(); });
    onCommand(commands::HelpGuide, [] { help::showPlaceOf({}); });
    onCommand(commands::HelpKeys, [] { help::showPlaceOf("Raccourcis"); });
    onCommand(commands::HelpParameters, [] { help::showPlaceOf("Parametres"); });
    onCommand(commands::HelpScripts, [] { help::showPlaceOf("Scripts"); });
    // Later: the window does not close under a command.
    onCommand(commands::Quit, [this] { QTimer::singleShot(0, this, &QWidget::close); });

    onCommand(commands::RecordScript, [this] { toggleRecording(); });
    // Sets a text only while a script is being recorded. Otherwise the entry keeps the one written
    // in the menu, since entriesFor falls back on it.
    onUpdate(commands::RecordScript,
             [this](docview::CommandState& state)
             {
                 if (m_application.recorder().isStarted())
                     state.text = u"Arrêter l'enregistrement du &script…";
             });

    // One handler for a range of ids: the distance from FirstPane is the pane's place in m_panes.
    // With three panes, FirstPane + 2 switches the last one, and FirstPane + 3 switches nothing
    // and returns false.
    onCommands(commands::FirstPane, commands::LastPane,
               [this](const docview::Command& command)
               {
                   const auto index = static_cast<std::size_t>(command.id - commands::FirstPane);
                   if (index < m_panes.size())
                       m_panes[index]->setHidden(!m_panes[index]->isHidden());
                   return index < m_panes.size();
               });
    onUpdate(commands::FirstPane,
             [this](docview::CommandState& state)
             {
                 state.choices.emplace();
                 for (docview::CommandId id = commands::FirstPane; const QDockWidget* pane : m_panes)
                     state.choices->push_back({id++, gui::fromQt(pane->windowTitle()), !pane->isHidden()});
             });
    docview::Application::instance().addCommandTarget(*this);
}

void MainWindow::registerProjectCommands()
{
    // Asked anew at each call: a project may be opened after the commands are registered.
    const auto hasProject = [this] { return m_application.projects().projetOuvert(); };
    onCommand(
        docview::commands::FileNew, [this] { m_editor.newQuery(); }, hasProject);
    onCommand(
        commands::AuditProject,
        [this] { AuditDialog(m_editor.module(), *m_application.projects().current(), this).exec(); }, hasProject);
    onCommand(
        commands::FollowSchema,
        [this]
        {
            // An error also makes followSchema return true, so this message does not come on top
            // of the one about the error.
            if (!followSchema(true))
                gui::messageBox({u"Le schéma a été relu. Aucune requête n'est à corriger."});
        },
        hasProject);
    onCommand(
        commands::SearchProject, [this] { searchProject(); }, hasProject);
    onCommand(
        commands::ImportQueries, [this] { importQueries(); }, hasProject);
    onCommand(
        commands::ConvertJoins, [this] { convertJoins(); }, hasProject);
    onCommand(docview::commands::FileOpen, [this] { chooseProject(); });

    onCommands(commands::FirstRecentProject, commands::LastRecentProject,
               [this](const docview::Command& command)
               {
                   // Looked up when the command runs, by place in the list. The local copy keeps
                   // the path alive while openProject works with a view of it.
                   const std::vector<Text> recent = m_application.projects().projetsRecents();
                   const auto index = static_cast<std::size_t>(command.id - commands::FirstRecentProject);
                   if (index < recent.size())
                       openProject(recent[index]);
                   return index < recent.size();
               });
    onUpdate(
        commands::FirstRecentProject,
        [this](docview::CommandState& state)
        {
            // An empty list is still a list: without recent projects the entry disappears, whereas
            // without this line it would be shown as it stands.
            state.choices.emplace();
            for (docview::CommandId id = commands::FirstRecentProject;
                 const Text& path : m_application.projects().projetsRecents())
                state.choices->push_back({id++, withoutMnemonics(os::stemOf(path) + u"  —  " + os::directoryOf(path))});
        });
}

void MainWindow::chooseProject()
{
    const Project* project = m_application.projects().current();
    const auto path = gui::chooseFile(
        {.title = u"Ouvrir une base de données ou un projet",
         .filter =
             u"Bases de données et projets (*.db *.db3 *.sqlite *.sqlite3 *.tqp);;Requêtes (*.tqr);;Tous les fichiers (*)",
         .initialPath = project ? os::directoryOf(project->cheminAnalyse()) : os::currentDirectory()});
    if (!path)
        return;
    // Only a query file opens as a document, whatever the case of its extension; anything else
    // picked, under « Tous les fichiers » too, is tried as a project.
    if (os::equal(os::extensionOf(*path), queryExtension, os::Ignore::Case))
        docview::Application::instance().openDocumentFile(*path);
    else
        openProject(*path);
}

// The schema is read meanwhile: a large one takes a while, and the window answers all along.
void MainWindow::openProject(TextView path)
{
    m_editor.rememberDocuments();
    // The opening may go on after openProject has returned, so the callback captures the window
    // alone and not path, which is only a view.
    m_application.projects().openInBackground(path,
                                              [this](const ProjectService::Opening& opening)
                                              {
                                                  if (!opening.error.empty())
                                                      gui::messageBox(
                                                          {.text = opening.error, .severity = gui::Severity::Error});
                                                  if (opening.done)
                                                      restoreDocuments();
                                              });
}

// Without a current project nothing is synchronised and the outcome stays a default one. An error
// counts as true, because the user has already been told of it here.
bool MainWindow::followSchema(bool rereads)
{
    Project* project = m_application.projects().current();
    const Synchroniser::Outcome outcome =
        project ? m_synchroniser.followSchema(*project, rereads) : Synchroniser::Outcome();
    if (!outcome.error.empty())
        m_application.afficheErreur(outcome.error, outcome.report);
    return outcome.touchesQueries || !outcome.error.empty();
}

void MainWindow::searchProject()
{
    SearchDialog(m_editor.module().clInterface().clGetClientRecherche(), *m_application.projects().current(), this)
        .run();
}

void MainWindow::importQueries()
{
    // Off screen, nobody could choose.
    if (!gui::hasDisplay())
        return;
    QFileDialog chooser(this, "Importer des requêtes", {}, "Requêtes (*.tqr)");
    chooser.setFileMode(QFileDialog::ExistingFiles);
    gui::prepareFileDialog(chooser);
    if (chooser.exec() != QDialog::Accepted)
        return;
    std::vector<Text> paths;
    for (const QString& path : chooser.selectedFiles())
        paths.push_back(gui::fromQt(path));
    m_editor.module().clInterface().ImporteObjets(nullptr, paths);
}

void MainWindow::convertJoins()
{
    if (!m_editor.module().clInterface().ConvertitJointures(gui::handleOf(this)))
        gui::messageBox({.text = u"Aucune requête du projet n'a de jointures à convertir."});
}

void MainWindow::toggleRecording()
{
    ScriptRecorder& recorder = m_application.recorder();
    if (!recorder.isStarted())
        return recorder.start();

    const Text script = recorder.stop();
    const gui::FileRequest request{.purpose = gui::FileRequest::Purpose::Save,
                                   .title = u"Enregistrer le script",
                                   .filter = u"Scripts (*.tqs)",
                                   .defaultExtension = u"tqs"};
    // Asks again after each failed writing, with the same script. It ends with a file written or
    // with the chooser cancelled, which drops the script.
    while (const auto path = gui::chooseFile(request))
    {
        // What writeFile returns tests true on failure, so the negation is the way out after
        // success.
        if (!os::writeFile(*path, os::asBytes(os::toUtf8(script))))
            return;
        gui::messageBox({.text = os::formatMessage(u"Impossible d'écrire le fichier %1.", *path),
                         .severity = gui::Severity::Error});
    }
}

}  // namespace host

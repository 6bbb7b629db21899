// Putting the user's work aside: a few seconds after each pause, and all of it when the program is ended without
// the user, as at a logout or a shutdown.

#include "host/app/window/main_window.h"

#include "contract/projet/projet.h"
#include "host/project/project.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

#include "platform/docview/application.h"
#include "platform/docview/document.h"
#include "platform/docview/document_template.h"
#include "platform/gui/message_box.h"
#include "platform/gui/qt/bridge.h"

#include <QApplication>
#include <QDialog>
#include <QSessionManager>

namespace host
{

namespace
{

// Long enough not to write while the user types, short enough that a crash loses little.
constexpr std::chrono::seconds afterAPause{3};
// For changes that come without the user, such as a query that follows the schema.
constexpr std::chrono::minutes atTheLatest{1};
// A window that the end closes needs its own loop to hand back; the work is put aside once they all have.
constexpr int windowsClosingTries = 40;
constexpr std::chrono::milliseconds windowsClosingWait{50};

constexpr TextView lostWorkKey = u"Session/travailPerdu";

// Its file is named after it, and made unique by a number.
Text queryNameOf(TextView setAsideFile)
{
    const Text stem = os::stemOf(setAsideFile);
    return stem.substr(0, std::min(stem.rfind(u'.'), stem.size()));
}

}  // namespace

void MainWindow::watchForRecovery()
{
    m_recoveryTimer.setSingleShot(true);
    m_recoveryTimer.callOnTimeout(
        [this]
        {
            if (isBusy())
                return m_recoveryTimer.start(afterAPause);
            m_application.saveRecoveryVersions();
            m_editor.followDocuments();
            m_recoveryTimer.start(atTheLatest);
        });
    m_recoveryTimer.start(atTheLatest);
    // The session manager may end the program without a word once it has asked for this.
    connect(qApp, &QGuiApplication::commitDataRequest, this,
            [this](QSessionManager&)
            {
                if (!isBusy())
                    m_application.saveRecoveryVersions();
            });
}

void MainWindow::recoverySoon()
{
    if (!m_ended)
        m_recoveryTimer.start(afterAPause);
}

void MainWindow::endUnattended(const std::function<void()>& end, int tries)
{
    m_ending = true;
    if (isBusy() && tries < windowsClosingTries)
    {
        // The windows are cancelled as by their user; the commands that opened them end, and so does any question.
        if (QWidget* modal = QApplication::activeModalWidget())
        {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        QTimer::singleShot(windowsClosingWait, this, [=, this] { endUnattended(end, tries + 1); });
        return;
    }

    // Nobody is there to answer: whatever would be asked gets the answer that changes nothing, and the next start says
    // what was lost.
    const gui::MessageBoxReplacement unanswered([](const gui::Message& message) { return message.escapeAnswer(); });
    std::vector<Text> lost;
    if (isBusy())
    {
        for (const docview::Document* document : docview::Application::instance().documents())
        {
            if (document->IsModified())
                lost.push_back(document->title());
        }
    }
    else
    {
        lost = m_application.saveRecoveryVersions();
        m_editor.rememberDocuments();
    }
    saveLayout();
    if (lost.empty())
        m_application.settings().remove(lostWorkKey);
    else
    {
        Text names;
        for (const Text& name : lost)
            names += (names.empty() ? u"" : u", ") + name;
        m_application.settings().set(lostWorkKey, names);
    }

    m_application.endUnattended();
    m_ended = true;
    m_recoveryTimer.stop();
    m_idleTimer.stop();
    if (!isBusy())
    {
        for (docview::DocumentTemplate* documentTemplate : docview::Application::instance().templates())
            documentTemplate->CloseAllDocuments();
    }
    end();
}

void MainWindow::sayWhatWasLost()
{
    const std::optional<Text> lost = m_application.settings().value(lostWorkKey);
    if (!lost)
        return;
    m_application.settings().remove(lostWorkKey);
    gui::messageBox({.text = u"Le programme a été arrêté sans que le travail non enregistré de ces requêtes puisse "
                             u"être mis de côté : il est perdu.\n" +
                             *lost,
                     .severity = gui::Severity::Warning});
}

// The work of queries never saved, that a program which did not end well kept aside: each is offered once. A file
// that another window holds is that window's.
void MainWindow::offerWorkSetAside()
{
    const Project* project = m_application.projects().current();
    if (!project)
        return;
    const Text folder = os::joinPath(project->repertoire(), DOSSIER_SECOURS);
    std::vector<Text> lost;
    for (const Text& name : os::listDirectory(folder))
    {
        const Text path = os::joinPath(folder, name);
        if (!name.ends_with(u".tqr") || name.starts_with(u'$') || !os::isFile(path) || os::isOpenForWriting(path))
            continue;
        const Text query = queryNameOf(name);
        const gui::Message question{
            .text = u"La requête " + query +
                    u", qui n'avait jamais été enregistrée, a été mise de côté quand le programme s'est arrêté.\n"
                    u"Reprendre ce travail ? Sinon, il est abandonné.",
            .buttons = gui::Buttons::YesNo,
            .severity = gui::Severity::Question};
        const gui::Answer answer = gui::messageBox(question);
        // Closed by the program's end, not by the user: the work waits for the next start.
        if (m_ending)
            return;
        if (answer != gui::Answer::Yes)
            os::removeFile(path);
        else if (!docview::Application::instance().openDocumentFile(path))
            lost.push_back(query);
    }
    if (lost.empty())
        return;
    Text names;
    for (const Text& name : lost)
        names += (names.empty() ? u"" : u", ") + name;
    gui::messageBox({.text = u"Le travail mis de côté de ces requêtes n'a pas pu être repris :\n" + names,
                     .severity = gui::Severity::Warning});
}

}  // namespace host

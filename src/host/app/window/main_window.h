#pragma once

#include "host/app/editor_client.h"
#include "host/app/print/print_dialog.h"
#include "host/app/window/command_bars.h"
#include "host/app/window/dialogs.h"
#include "platform/docview/command.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QMainWindow>
#include <QTimer>

class QStackedWidget;

namespace host
{

class CodePane;
class DocumentTabs;
class QueryTree;
class Synchroniser;
class TableTree;
class WelcomePage;

// The queries and the tables on the left, a tab for each open query, its SQL below.
class MainWindow final : public QMainWindow, private docview::CommandTarget
{
public:
    // Its size on a first start, before any layout has been saved.
    static constexpr QSize firstSize{1360, 860};

    MainWindow(Application& application, Module& module);
    ~MainWindow() override;

    // From now on the host's questions and its printing go through this window: there is a user in front of it.
    void attend();

    // Opens the queries that were open when the project was last closed.
    void restoreDocuments();
    // By its name, or by the path of its file. Says so when there is no such query.
    void openQuery(TextView name);

    // Brings the window up to date with the documents now, rather than when the program is next idle.
    void refresh();

    // The program ends without its user, as at a logout: the windows over the queries are cancelled, each query's
    // unsaved work goes into its file as a recovery version, the next start is told what could not, and the queries
    // close without a question. Then end runs.
    void endUnattended(const std::function<void()>& end, int tries = 0);

private:
    // The title and the code pane show the active document.
    void followActiveDocument();
    void createCentre();
    void createPanes();
    QDockWidget* addPane(const QString& title, QWidget* content, Qt::DockWidgetArea area, QWidget* header = nullptr);
    void registerCommands();
    void registerProjectCommands();
    void watchProject();
    void watchForRecovery();
    void watchQueryFiles();
    void followQueryFiles();
    void followChangedFiles();
    void recoverySoon();
    void sayWhatWasLost();
    void offerWorkSetAside();

    void act(const std::function<void()>& action);
    void run(docview::CommandId command);
    void chooseProject();
    void openProject(TextView path);
    // False when no query was concerned.
    bool followSchema(bool rereads);
    void searchProject();
    void importQueries();
    void convertJoins();
    void toggleRecording();
    void showProject();
    void tellWritten(const Text& path);

    void refreshSoon();
    void refreshBars();
    void whenIdle();
    bool isBusy() const;
    void restoreLayout();
    void saveLayout();
    void rememberPaneSizes();
    void giveBackPaneSizes();

    bool eventFilter(QObject* target, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QMenu* createPopupMenu() override { return nullptr; }

    Application& m_application;
    Synchroniser& m_synchroniser;
    EditorClient m_editor;
    Dialogs m_dialogs{*this};
    DialogPrinter m_printer{[this](const Text& path) { tellWritten(path); }};
    CommandBars m_bars;
    QStackedWidget* m_centre = nullptr;
    WelcomePage* m_welcome = nullptr;
    DocumentTabs* m_tabs = nullptr;
    QueryTree* m_queries = nullptr;
    TableTree* m_tables = nullptr;
    CodePane* m_code = nullptr;
    QLabel* m_databaseLabel = nullptr;
    std::vector<QDockWidget*> m_panes;
    // What the user last gave each pane.
    std::map<QDockWidget*, QSize> m_paneSizes;

    std::vector<std::unique_ptr<IAbonnement>> m_subscriptions;
    QFileSystemWatcher m_folderWatcher;
    QFileSystemWatcher m_fileWatcher;                         // the files of the open queries
    std::map<QString, QFile::Permissions> m_filePermissions;  // as they were last followed
    QTimer m_idleTimer;
    QTimer m_recoveryTimer;
    QTimer m_holderTimer;
    const docview::Document* m_barsDocument = nullptr;  // whose menus and buttons are shown; only compared
    int m_commandsUnderWay = 0;
    bool m_folderChanged = false;
    bool m_filesChanged = false;
    bool m_projectChanged = false;
    bool m_askedForLeastSize = false;
    bool m_ended = false;   // without its user: the window follows nothing any more
    bool m_ending = false;  // without its user, from the signal on: a question closed then was not answered
};

}  // namespace host

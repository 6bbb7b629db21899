/*
 * Builds the main window from its tabs, trees and code pane, and keeps them in step with the
 * project and the active document. Events mostly set a flag and start a timer of no delay; when it
 * fires, whenIdle either tries again later, because a command or a window is under way, or does
 * the pending work and refreshes everything in one pass. An event filter on the whole application
 * starts that timer after the user's input. Pane sizes are remembered apart from the layout, so
 * that resizing the window does not lose them.
 */
#include "host/app/window/main_window.h"

#include "host/app/help/help_window.h"
#include "host/app/window/code_pane.h"
#include "host/app/window/command_ids.h"
#include "host/app/window/document_tabs.h"
#include "host/app/window/query_tree.h"
#include "host/app/window/style.h"
#include "host/app/window/sync_dialog.h"
#include "host/app/window/table_tree.h"
#include "host/app/window/welcome_page.h"
#include "host/catalog/catalog.h"
#include "host/project/module.h"
#include "platform/docview/document.h"
#include "platform/gui/message_box.h"
#include "platform/gui/qt/bridge.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextDocument>

#include <set>

namespace host
{

namespace
{

// Starting sizes, given to resizeDocks as the panes are made. A saved layout, restored afterwards,
// replaces them.
constexpr int sideWidth = 250;
constexpr int queriesHeight = 260;
constexpr int tablesHeight = 330;
constexpr int modulePaneHeight = 160;
constexpr int codeHeight = 200;
// The least room in which each part of the window can still be worked with.
constexpr QSize sidePaneLeast(240, 110);
constexpr int codeLeastLines = 4;
constexpr QSize centreLeast(480, 280);
constexpr int busyRetryMilliseconds = 200;

// restoreLayout and saveLayout share these keys. If one is changed, the layout already saved under
// it is no longer found.
constexpr TextView geometryKey = u"Fenetre/position";
constexpr TextView panesKey = u"Fenetre/volets";

// Several notices in one text: the lines that they all end with are said once, at the end.
Text oneNotice(const std::vector<Text>& notices)
{
    // The list must not be empty, since its first entry is read below. restoreDocuments calls this
    // with two notices or more.
    std::vector<QStringList> lines;
    for (const Text& notice : notices)
        lines.push_back(gui::toQt(notice).remove('\r').split('\n'));
    // Starts as the whole first notice and loses lines from its top until every notice ends with
    // it. With "A is held", "Try later" and "B is held", "Try later", it shrinks to "Try later",
    // and the text becomes "A is held", "B is held", "Try later".
    QStringList shared = lines.front();
    for (const QStringList& own : lines)
        while (!shared.isEmpty() && (own.size() < shared.size() || own.mid(own.size() - shared.size()) != shared))
            shared.removeFirst();
    QStringList text;
    for (const QStringList& own : lines)
        text += own.mid(0, own.size() - shared.size());
    text += shared;
    // Drops repeats anywhere in the text, blank lines included, and keeps the first of each.
    text.removeDuplicates();
    return gui::fromQt(text.join('\n'));
}

}  // namespace

MainWindow::MainWindow(Application& application, Module& module)
    : m_application(application), m_synchroniser(module.synchroniser()), m_editor(application, module),
      m_bars(*this, application, [this](int command) { run(command); })
{
    setWindowIcon(gui::icon("tqreq"));
    setStyleSheet(mainStyleSheet());
    gui::setMainWindow(gui::handleOf(this));
    // Being single-shot, the timer runs whenIdle once for each start; whenIdle starts it again
    // itself while the window is busy.
    m_idleTimer.setSingleShot(true);
    m_idleTimer.callOnTimeout(this, &MainWindow::whenIdle);
    watchForRecovery();
    watchQueryFiles();

    createCentre();
    createPanes();
    registerCommands();
    watchProject();
    // Comes after createPanes, because restoreState finds the panes by their object names and
    // passes over those that do not exist yet.
    restoreLayout();
    showProject();
    refresh();
    // Last, because the filter sees every event of the application from here on, and reads m_code
    // and the timer.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow()
{
    // A project that it asked for, and that is still being read, must not open into a window that has gone.
    m_application.projects().forgetBackgroundOpens();
    // Events sent while the panes are being deleted would otherwise reach eventFilter, which reads
    // m_code.
    qApp->removeEventFilter(this);
    // The presenter and the printer are members of this window, and must not be reachable from the
    // application once it has gone.
    m_application.setPresenter(nullptr);
    m_synchroniser.setChooser({});
    m_application.documentation().setPrinter(nullptr);
    docview::Application::instance().removeCommandTarget(*this);
    // These call back, and must go before the members that they use.
    delete m_centre;
    qDeleteAll(m_panes);
    gui::setMainWindow({});
}

// Separate from the constructor: from here on the application can put its questions to the user
// through this window. The destructor withdraws the presenter, the printer and the chooser set
// here.
void MainWindow::attend()
{
    help::attach(*this, u"FenetrePrincipale");
    m_application.setPresenter(&m_dialogs);
    m_application.documentation().setPrinter(&m_printer);
    m_synchroniser.setChooser(
        [this](IListeSynModification& changes, TextView savedQuery)
        { return SyncDialog(changes, savedQuery, gui::dialogParent({})).exec() == QDialog::Accepted; });
    show();
    // Put off until the event loop runs, when the layout that follows show() has given the panes
    // their real sizes.
    QTimer::singleShot(0, this, &MainWindow::rememberPaneSizes);
}

void MainWindow::tellWritten(const Text& path)
{
    constexpr int shownFor = 15'000;  // milliseconds
    statusBar()->showMessage(QString("Dossier enregistré dans %1").arg(gui::toQt(path)), shownFor);
}

void MainWindow::createCentre()
{
    m_welcome = new WelcomePage([this](int command) { run(command); });
    // This callback already runs inside the constructor of DocumentTabs, before m_tabs is assigned
    // and m_centre exists. Only starting the timer is therefore essential: a direct refresh()
    // would use both.
    m_tabs = new DocumentTabs([this] { refreshSoon(); });
    // What was typed in the code pane is compiled while its query is still the active one.
    m_tabs->beforeLeaving = [this] { m_application.code().compileAllTyped(); };
    m_centre = new QStackedWidget;
    m_centre->addWidget(m_welcome);
    m_centre->addWidget(m_tabs);
    m_centre->setMinimumSize(centreLeast);
    setCentralWidget(m_centre);

    m_databaseLabel = new QLabel;
    m_databaseLabel->setObjectName("database");
    // Keeps a path or a warning that contains markup characters from being read as rich text.
    m_databaseLabel->setTextFormat(Qt::PlainText);
    // The width of the text is ignored, so a long path is cut off rather than widening the least
    // size of the window.
    m_databaseLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addWidget(m_databaseLabel, 1);
    statusBar()->setSizeGripEnabled(false);
}

void MainWindow::createPanes()
{
    // The left side gets the corner: its panes reach down to the status bar, and the code pane
    // starts to their right.
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    // Replaces Qt's default options, so panes can be split beside one another but not stacked as
    // tabs.
    setDockOptions(AllowNestedDocks);

    m_queries = new QueryTree(m_editor, [this](const std::function<void()>& action) { act(action); });
    auto* queryFilter = new QLineEdit;
    connect(queryFilter, &QLineEdit::textChanged, m_queries, &QueryTree::setFilter);
    QDockWidget* queries =
        addPane("Requêtes", createFilteredTree(m_queries, queryFilter, "Chercher une requête"), Qt::LeftDockWidgetArea);

    m_tables = new TableTree;
    auto* tableFilter = new QLineEdit;
    connect(tableFilter, &QLineEdit::textChanged, m_tables, &TableTree::setFilter);
    QDockWidget* tables = addPane(
        "Tables", createFilteredTree(m_tables, tableFilter, "Chercher une table, une colonne"), Qt::LeftDockWidgetArea);

    m_code = new CodePane(m_application.code(), m_editor);
    QDockWidget* code = addPane("Code SQL", m_code, Qt::BottomDockWidgetArea, m_code->header());
    m_code->onShowRequested = [code] { code->show(); };
    m_code->onCompiled = [this]
    {
        m_editor.refreshSqlBox();
        refreshSoon();
    };

    // The two lists go in step, since resizeDocks pairs them by index: whatever adds a pane to one
    // must add a height to the other.
    QList<QDockWidget*> side{queries, tables};
    QList<int> heights{queriesHeight, tablesHeight};
    for (const Chrome::Pane& pane : m_application.chrome().panes())
    {
        side.append(addPane(gui::toQt(pane.title), gui::widgetOf(pane.window), Qt::LeftDockWidgetArea));
        heights.append(modulePaneHeight);
    }

    // Qt treats the sizes as proportions when they do not add up to the room there is: 260 and 330
    // on a side 1180 high give about 520 and 660.
    resizeDocks(side, heights, Qt::Vertical);
    resizeDocks({queries}, {sideWidth}, Qt::Horizontal);
    resizeDocks({code}, {codeHeight}, Qt::Vertical);
}

QDockWidget* MainWindow::addPane(const QString& title, QWidget* content, Qt::DockWidgetArea area, QWidget* header)
{
    auto* pane = new QDockWidget(title);
    // saveState and restoreState know a pane by this name. Titles must therefore differ from one
    // another, and a pane whose title changes loses its saved place.
    pane->setObjectName(title);
    pane->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    // A pane without a header of its own gets the common one, built from its title.
    pane->setTitleBarWidget(header ? header : createPaneHeader(title));
    pane->setWidget(content);
    // The bottom pane must show four lines of its own font besides what its other parts need: with
    // lines of 16 and a hint of 40, 4 * 16 + 40 = 104. Other panes get the common least size,
    // unless their own is larger. The content may be null.
    if (content && area == Qt::BottomDockWidgetArea)
        content->setMinimumHeight(codeLeastLines * content->fontMetrics().lineSpacing() +
                                  content->minimumSizeHint().height());
    else if (content)
        content->setMinimumSize(content->minimumSize().expandedTo(sidePaneLeast));
    addDockWidget(area, pane);
    // Panes missing from this list would be neither resized with the others nor deleted by the
    // destructor.
    m_panes.push_back(pane);
    return pane;
}

void MainWindow::watchProject()
{
    const auto on = [this](eEvenement kind, IServiceEvenements::Reaction reaction)
    { m_subscriptions.push_back(m_application.events().abonne(kind, std::move(reaction))); };
    on(eEvenement::ProjetOuvert, [this](const stEvenement&) { showProject(); });
    on(eEvenement::AnalyseModifiee, [this](const stEvenement&) { showProject(); });
    // Sets a flag and no more, so that a run of changes leads to one rebuild of the lists.
    on(eEvenement::ProjetModifie,
       [this](const stEvenement&)
       {
           m_projectChanged = true;
           refreshSoon();
       });
    // The folder is not read again here: whenIdle does so, once for however many signals have
    // come, and not in the middle of a command.
    connect(&m_folderWatcher, &QFileSystemWatcher::directoryChanged, this,
            [this]
            {
                m_folderChanged = true;
                refreshSoon();
            });
}

// Its path, and what the user would otherwise look for in vain among its tables.
static void describeDatabase(QLabel& label, const Project* project)
{
    QStringList parts;
    QStringList warnings;
    if (project && project->catalog())
    {
        parts.append(gui::toQt(project->cheminAnalyse()));
        for (const Text& warning : project->catalog()->schema()->warnings())
            warnings.append(gui::toQt(warning));
        // The label has room for one warning: of three, it shows the first followed by "(+2)", and
        // the tip lists them all. The remark about an empty database appears only when there is no
        // warning.
        if (!warnings.isEmpty())
            parts.append(warnings.front() + (warnings.size() > 1 ? QString(" (+%1)").arg(warnings.size() - 1) : ""));
        else if (project->catalog()->nGetNbFichier() == 0)
            parts.append("Cette base de données ne contient aucune table.");
    }
    label.setText(parts.join("  —  "));
    // Converted so that Qt wraps the lines of the tip and shows any markup characters as they are.
    label.setToolTip(warnings.isEmpty() ? QString() : Qt::convertFromPlainText(warnings.join('\n')));
}

void MainWindow::showProject()
{
    Project* project = m_application.projects().current();
    // One folder at most is watched, that of the current project. The test avoids the complaint
    // that Qt logs when asked to remove an empty list.
    if (!m_folderWatcher.directories().isEmpty())
        m_folderWatcher.removePaths(m_folderWatcher.directories());
    if (project)
        m_folderWatcher.addPath(gui::toQt(project->repertoire()));

    m_tables->showAnalysis(project ? project->analyse() : nullptr);
    describeDatabase(*m_databaseLabel, project);
    // The query tree and the welcome page are not updated here; the flag has the next refresh() do
    // it.
    m_projectChanged = true;
    refreshSoon();
}

// Each query that another instance holds says so as it opens: at start, one box says it for all. Questions are
// still asked one by one.
void MainWindow::restoreDocuments()
{
    followSchema(false);
    std::vector<Text> notices;
    {
        // Kept before the replacement is set, so that questions can still go to the handler in
        // force until now. The inner block ends the replacement before the gathered text is shown,
        // or that box would be gathered in turn.
        const gui::MessageBoxHandler former = gui::messageBoxHandler();
        const gui::MessageBoxReplacement gathering(
            [&](const gui::Message& message)
            {
                if (message.buttons == gui::Buttons::Ok && message.severity == gui::Severity::Information)
                {
                    notices.push_back(message.text);
                    return gui::Answer::Ok;
                }
                // Without this, messageBox would come back to the gathering handler and call
                // itself without end.
                const gui::MessageBoxReplacement asBefore(former);
                return gui::messageBox(message);
            });
        m_editor.restoreDocuments();
    }
    if (!notices.empty())
        gui::messageBox({.text = notices.size() == 1 ? notices.front() : oneNotice(notices)});
    sayWhatWasLost();
    offerWorkSetAside();
    refresh();
}

void MainWindow::openQuery(TextView name)
{
    const Project* project = m_application.projects().current();
    // The name may be that of a query of the project, which is tried first, or the path of a file,
    // relative or not.
    const Text path = project && project->contient(name) ? project->cheminDe(name) : os::absolutePath(name);
    if (os::isFile(path))
        docview::Application::instance().openDocumentFile(path);
    else
        gui::messageBox(
            {.text = os::formatMessage(u"Le projet n'a pas de requête %1.", name), .severity = gui::Severity::Warning});
    refresh();
}

void MainWindow::refresh()
{
    Project* project = m_application.projects().current();
    // The flag is lowered before the lists are rebuilt, so a change that occurs meanwhile is kept
    // for the next pass.
    if (std::exchange(m_projectChanged, false))
    {
        m_queries->showProject(project);
        m_welcome->showProject(project);
    }

    m_centre->setCurrentWidget(docview::Application::instance().activeDocument() ? static_cast<QWidget*>(m_tabs)
                                                                                 : m_welcome);
    followActiveDocument();
    m_queries->refresh();
    refreshBars();
}

void MainWindow::refreshBars()
{
    // Noted for whenIdle, which compares it with the active document to tell whether the bars have
    // fallen behind.
    m_barsDocument = docview::Application::instance().activeDocument();
    m_bars.refresh(!QApplication::activeModalWidget());
}

void MainWindow::followActiveDocument()
{
    const docview::Document* document = docview::Application::instance().activeDocument();
    // Without a document the name is empty, and the code pane and the tree are told so.
    const Text name = document ? document->title() : Text();
    m_code->follow(name);
    m_queries->setActiveQuery(name);

    const Project* project = m_application.projects().current();
    // Empty parts are dropped with their dashes: without a document, a project named Stock gives
    // "Stock — TQReq".
    QStringList title{gui::toQt(name), project ? gui::toQt(project->nom()) : QString(), "TQReq"};
    title.removeAll(QString());
    setWindowTitle(title.join(" — "));
}

void MainWindow::refreshSoon()
{
    // Starting a timer that is already running restarts it, so many calls within one event lead to
    // one whenIdle. It also cuts short the wait of a busy retry.
    if (!m_ended)
        m_idleTimer.start(0);
}

// In the middle of a command or of one of its windows, the module's state is not one to look at.
bool MainWindow::isBusy() const
{
    return m_commandsUnderWay > 0 || QApplication::activeModalWidget() || QApplication::activePopupWidget() ||
           m_application.projects().isSaving();
}

// While busy, only what the user sees is corrected, and the timer is set to try again. Otherwise
// closed documents go first, then files are followed, and the refresh comes after, so that it
// shows their outcome.
void MainWindow::whenIdle()
{
    if (isBusy())
    {
        // Goes by the number of tabs, where refresh() goes by the active document.
        m_centre->setCurrentWidget(m_tabs->count() > 0 ? static_cast<QWidget*>(m_tabs) : m_welcome);
        // A question about a document, such as whether to save it on closing, brings it in front: the title, the
        // code, the menus and the buttons must be its own while the user answers.
        if (QApplication::activeModalWidget())
        {
            followActiveDocument();
            // This branch comes back every 200 milliseconds while a modal window is up, so the
            // bars are rebuilt only if the document has changed.
            if (docview::Application::instance().activeDocument() != m_barsDocument)
                refreshBars();
        }
        return m_idleTimer.start(busyRetryMilliseconds);
    }
    docview::Application::instance().deleteClosed();
    // The flag is only read here. The next statement clears it, and the exchange must stay on the
    // left of the "or": on the right it would be skipped whenever m_filesChanged was already set,
    // and the folder would be scanned again at each pass.
    if (Project* project = m_application.projects().current(); project && m_folderChanged)
        project->rescan();
    // A save elsewhere may replace the file, which then changes the folder rather than itself.
    m_filesChanged = std::exchange(m_folderChanged, false) || m_filesChanged;
    followChangedFiles();
    followQueryFiles();
    refresh();
    m_editor.followDocuments();
}

// Whatever the user does may change the state of a command.
bool MainWindow::eventFilter(QObject* target, QEvent* event)
{
    // Called for every event of every object in the application, so it must stay cheap: it tests
    // the type and leaves the real work to timers.
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease || type == QEvent::Drop ||
        type == QEvent::Wheel)
    {
        refreshSoon();
        recoverySoon();
    }
    // The border between two panes, dragged and let go.
    if (type == QEvent::MouseButtonRelease && target == this)
        rememberPaneSizes();
    // A click elsewhere acts on the query as it was last typed.
    if (type == QEvent::FocusOut && target == m_code->focusProxy() && !isBusy())
        m_application.code().compileAllTyped();
    // The event always goes on to its target; this filter only observes.
    return false;
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // The event comes both when the window gains activation and when it loses it; only the gain
    // matters here. The schema is then followed from a timer, once this handler has returned.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || isBusy())
        return;
    const docview::Application::DeletionGuard guard;
    for (docview::Document* document : docview::Application::instance().documents())
        document->OnCmdMsg({commands::ReloadIfChanged});
    // The user may be back from the program that altered the database.
    if (const Project* project = m_application.projects().current(); project && project->catalog()->isStale())
        QTimer::singleShot(0, this, [this] { act([this] { followSchema(true); }); });
    refreshSoon();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // A command still running further up the stack uses this window, so the request to close is
    // dropped, not put off.
    if (m_commandsUnderWay > 0)
        return event->ignore();
    // The order counts: typed text is compiled first, and the open documents are noted before
    // close() can close them. If close() returns false the window stays, with its layout already
    // saved.
    m_application.code().compileAllTyped();
    m_editor.rememberDocuments();
    saveLayout();
    event->setAccepted(m_application.projects().close());
}

// A pane on the left or the right has a width of its own, and a height that it shares with the panes on its side;
// one at the top or the bottom the other way round.
static Qt::Orientation acrossOf(Qt::DockWidgetArea side)
{
    return side == Qt::LeftDockWidgetArea || side == Qt::RightDockWidgetArea ? Qt::Horizontal : Qt::Vertical;
}

static Qt::Orientation alongOf(Qt::DockWidgetArea side)
{
    return acrossOf(side) == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
}

// For a pane 250 wide and 330 high on the left, the extent across is 250 and the extent along is
// 330.
static int extent(QSize size, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? size.width() : size.height();
}

// Called once the window is shown and after a press on a border is released, not on a resize, so
// the sizes kept are those chosen and not those a small window forced. Hidden panes are left out.
void MainWindow::rememberPaneSizes()
{
    m_paneSizes.clear();
    for (QDockWidget* pane : m_panes)
    {
        if (pane->isVisible())
            m_paneSizes[pane] = pane->size();
    }
}

// A smaller window takes room from the panes as well, and a larger one would give it all to the diagram.
void MainWindow::giveBackPaneSizes()
{
    // Panes are grouped by the side where they are now, which the user may have changed since
    // their sizes were noted.
    std::map<Qt::DockWidgetArea, QList<QDockWidget*>> sides;
    for (QDockWidget* pane : m_panes)
    {
        if (pane->isVisible() && m_paneSizes.contains(pane))
            sides[dockWidgetArea(pane)].append(pane);
    }
    for (const auto& [side, panes] : sides)
    {
        QList<int> lengths;
        for (QDockWidget* pane : panes)
            lengths.append(extent(m_paneSizes[pane], alongOf(side)));
        // Panes on one side share their extent across it, so the first one's is enough. On the
        // left, 250 sets the width for all, then 260 and 330 share out the height.
        resizeDocks({panes.front()}, {extent(m_paneSizes[panes.front()], acrossOf(side))}, acrossOf(side));
        if (panes.size() > 1)
            resizeDocks(panes, lengths, alongOf(side));
    }
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    // The base class lays out the panes for the new size first; the remembered sizes are then put
    // back over its result.
    QMainWindow::resizeEvent(event);
    giveBackPaneSizes();

    // Without a window manager, nothing holds the window to its least size: it asks for it back, once, so as not to
    // argue with a manager that has its reasons.
    if (!event->spontaneous())
        return;
    // The first resize that is too small sets the flag and asks for the least size; further ones
    // do nothing until a large enough size lowers the flag again.
    const bool isTooSmall = width() < minimumWidth() || height() < minimumHeight();
    if (isTooSmall && !std::exchange(m_askedForLeastSize, true))
        QTimer::singleShot(0, this, [this] { resize(size().expandedTo(minimumSize())); });
    else if (!isTooSmall)
        m_askedForLeastSize = false;
}

void MainWindow::restoreLayout()
{
    // The settings hold text, so the bytes are kept in base64. A missing key gives an empty array,
    // which the restore functions refuse.
    const auto read = [this](TextView key)
    { return QByteArray::fromBase64(gui::toQt(m_application.settings().value(key).value_or(Text())).toLatin1()); };
    // Without a usable saved geometry, the window takes its first size, cut down to the screen's
    // free area when there is a display.
    if (!restoreGeometry(read(geometryKey)))
        resize(gui::hasDisplay() ? firstSize.boundedTo(screen()->availableSize()) : firstSize);
    restoreState(read(panesKey));
}

void MainWindow::saveLayout()
{
    m_application.settings().set(geometryKey, os::fromUtf8(saveGeometry().toBase64().toStdString()));
    m_application.settings().set(panesKey, os::fromUtf8(saveState().toBase64().toStdString()));
}

}  // namespace host

/*
 * Keeps a tab for each document frame and carries changes both ways between the tab widget and the
 * docview application. What happens to a frame arrives through the workspace interface and alters
 * the tabs; what the user does to a tab goes out as a request to its frame. Qt signals a change of
 * the current tab in both cases, so a flag raised while frames are being followed tells them
 * apart.
 */
#include "host/app/window/document_tabs.h"

#include "platform/docview/frame.h"
#include "platform/gui/qt/bridge.h"
#include "platform/gui/window.h"

#include <QBoxLayout>
#include <QPointer>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QToolButton>

namespace host
{

constexpr QSize closeButtonSize(18, 18);

// Lends its room to the frame's window, which stays the frame's.
class DocumentTabs::Page final : public QWidget
{
public:
    explicit Page(docview::Frame& shown) : frame(shown)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins({});
        m_content = frame.window() ? gui::widgetOf(frame.window()->handle()) : nullptr;
        if (!m_content)
            return;
        layout->addWidget(m_content);
        m_content->show();
        // So that setFocus() on the page, as in frameActivated, lands in the frame's window.
        setFocusProxy(m_content);
        // A scroll bar that comes or goes changes the window's client area, and the page keeps its size.
        if (QWidget* clientArea = gui::clientAreaOf(frame.window()->handle()); clientArea && clientArea != m_content)
            clientArea->installEventFilter(this);
    }

    // Takes the window out before QWidget's destructor would delete it as a child. The pointer is
    // null if the frame destroyed its window first.
    ~Page() override
    {
        if (m_content)
            m_content->setParent(nullptr);
    }

    docview::Frame& frame;

private:
    void resizeEvent(QResizeEvent*) override { frame.RecalcLayout(); }

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            frame.RecalcLayout();
        return false;
    }

    QPointer<QWidget> m_content;
};

DocumentTabs::DocumentTabs(std::function<void()> onChange) : m_onChange(std::move(onChange))
{
    setObjectName("documents");
    setDocumentMode(true);
    setMovable(true);
    tabBar()->setDrawBase(false);
    tabBar()->setExpanding(false);
    // Connected before the frames are taken in: the signals that adding them raises are ignored by
    // userChose, thanks to the flag that frameShown sets.
    connect(this, &QTabWidget::currentChanged, this, &DocumentTabs::userChose);

    auto& documents = docview::Application::instance();
    documents.setWorkspace(this);
    // The list is read from its end, so the tabs stand in the reverse of its order. The first tab
    // added becomes current, which frameActivated then corrects.
    std::for_each(documents.frames().rbegin(), documents.frames().rend(),
                  [this](docview::Frame* frame) { frameShown(*frame); });
    frameActivated(documents.activeFrame());
}

DocumentTabs::~DocumentTabs()
{
    // Tabs that go during the base destructor could still signal a change, when the members used
    // by userChose no longer exist.
    disconnect(this, nullptr, this, nullptr);
    docview::Application::instance().setWorkspace(nullptr);
}

// The cast holds because frameShown is where tabs are added, with a Page each time. An index of -1
// gives null.
DocumentTabs::Page* DocumentTabs::pageAt(int index) const
{
    return static_cast<Page*>(widget(index));
}

int DocumentTabs::indexOfFrame(const docview::Frame& frame) const
{
    for (int index = 0; index < count(); ++index)
    {
        if (&pageAt(index)->frame == &frame)
            return index;
    }
    return -1;
}

void DocumentTabs::frameShown(docview::Frame& frame)
{
    // The former value comes back at the end, so that these calls may nest.
    const QScopedValueRollback following(m_followingFrames, true);
    auto* page = new Page(frame);
    auto* close = new QToolButton;
    close->setText("✕");
    close->setToolTip("Fermer la requête");
    close->setFixedSize(closeButtonSize);
    close->setFocusPolicy(Qt::NoFocus);
    // The index is looked up at the click, since tabs can be moved. With the page as context, the
    // connection ends when the page does.
    connect(close, &QToolButton::clicked, page, [this, page] { userCloses(indexOf(page)); });
    tabBar()->setTabButton(addTab(page, gui::icon("reqtvreq"), {}), QTabBar::RightSide, close);
    frameTitleChanged(frame);
}

void DocumentTabs::frameClosed(docview::Frame& frame)
{
    const QScopedValueRollback following(m_followingFrames, true);
    // Deleting the page also removes its tab. For a frame without a tab this deletes null, which
    // does nothing.
    delete pageAt(indexOfFrame(frame));
    m_onChange();
}

void DocumentTabs::frameActivated(docview::Frame* frame)
{
    const QScopedValueRollback following(m_followingFrames, true);
    if (Page* page = frame ? pageAt(indexOfFrame(*frame)) : nullptr)
    {
        setCurrentWidget(page);
        page->setFocus();
    }
    m_onChange();
}

// The title of a query that cannot be changed ends with " +", a mark that says nothing to whoever has not read the
// code: the tab shows a lock in its place, and its tip says what it means.
void DocumentTabs::frameTitleChanged(docview::Frame& frame)
{
    // For "Ventes (Lecture seule - poste2) +", the title loses its last two characters, the tab
    // gets the lock, and the tip names poste2, captured from the title before it was cut.
    static const QRegularExpression holder(R"(\(Lecture seule - (.+)\)( \+)?$)");
    const int index = indexOfFrame(frame);
    QString title = gui::toQt(frame.title());
    QStringList tip{gui::toQt(frame.toolTip())};
    const bool isLocked = title.endsWith(" +");
    if (isLocked)
    {
        title.chop(2);
        const QRegularExpressionMatch held = holder.match(gui::toQt(frame.title()));
        tip.append(held.hasMatch() ? QString("En lecture seule : %1 la modifie en ce moment.").arg(held.captured(1))
                                   : "En lecture seule : elle ne peut pas être modifiée ici.");
    }
    tip.removeAll(QString());
    // A single ampersand in a tab's text would mark a shortcut letter: "A & B" must be given as "A
    // && B".
    setTabText(index, title.replace("&", "&&"));
    setTabIcon(index, gui::icon(isLocked ? "object-locked" : "reqtvreq"));
    setTabToolTip(index, tip.join('\n'));
    m_onChange();
}

// The index is -1 when no tab is left. beforeLeaving must have been set by then, as calling an
// empty std::function throws.
void DocumentTabs::userChose(int index)
{
    if (m_followingFrames || index < 0)
        return;
    // beforeLeaving runs code from outside, which may remove this page; the guarded pointer is
    // then null.
    const QPointer<Page> page = pageAt(index);
    beforeLeaving();
    if (page)
        page->frame.ActivateFrame();
}

void DocumentTabs::userCloses(int index)
{
    const docview::Application::DeletionGuard guard;
    const QPointer<Page> page = pageAt(index);
    beforeLeaving();
    if (page)
        page->frame.requestClose();
}

}  // namespace host

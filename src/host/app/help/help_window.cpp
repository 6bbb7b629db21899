#include "host/app/help/help_window.h"

#include "platform/gui/qt/bridge.h"
#include "platform/os/path.h"
#include "platform/os/process.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextFrame>
#include <QTextTable>
#include <QVBoxLayout>

namespace host::help
{

namespace
{

class HelpWindow final : public QWidget
{
public:
    // Room for the guide's widest table and a screen of text.
    static constexpr QSize firstSize{760, 640};

    explicit HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
    {
        setObjectName("help");
        setWindowTitle("Aide de TQReq");
        m_browser = new QTextBrowser;
        m_browser->setObjectName("guide");
        m_browser->setOpenLinks(false);
        QObject::connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { follow(link); });
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_browser);
        resize(firstSize);
    }

    void open(const Place& place)
    {
        if (place.file != m_file)
        {
            QFile file(place.file);
            if (!file.open(QIODevice::ReadOnly))
                return;
            m_file = place.file;
            m_browser->setSearchPaths({QFileInfo(place.file).absolutePath()});
            m_browser->setMarkdown(Guide::readable(QString::fromUtf8(file.readAll())));
            narrowPictures();
            padTables();
        }
        show();
        raise();
        activateWindow();
        goTo(place.heading);
    }

protected:
    // Only a key pressed in this window: a window-wide shortcut here would take the Escape meant for a dialog under it.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
            return void(close());
        QWidget::keyPressEvent(event);
    }

private:
    // The screenshots are as large as the screen they were taken on.
    void narrowPictures()
    {
        constexpr int widest = 600;
        QTextCursor cursor(m_browser->document());
        for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next())
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            {
                QTextImageFormat picture = fragment.fragment().charFormat().toImageFormat();
                if (!picture.isValid() || picture.hasProperty(QTextFormat::ImageWidth))
                    continue;
                picture.setWidth(widest);
                cursor.setPosition(fragment.fragment().position());
                cursor.setPosition(fragment.fragment().position() + fragment.fragment().length(),
                                   QTextCursor::KeepAnchor);
                cursor.setCharFormat(picture);
            }
    }

    // Markdown tables come without room around their text: the words of two columns would touch.
    void padTables()
    {
        for (QTextFrame* frame : m_browser->document()->rootFrame()->childFrames())
            if (auto* table = qobject_cast<QTextTable*>(frame))
            {
                QTextTableFormat format = table->format();
                format.setCellPadding(4);
                format.setCellSpacing(0);
                format.setBorderCollapse(true);
                table->setFormat(format);
            }
    }

    // The heading is put at the top, with the cursor on it.
    void goTo(const QString& heading)
    {
        QTextDocument& document = *m_browser->document();
        QTextBlock found = document.begin();
        for (QTextBlock block = document.begin(); block.isValid() && !heading.isEmpty(); block = block.next())
        {
            if (block.blockFormat().headingLevel() > 0 && block.text().trimmed() == heading)
            {
                found = block;
                break;
            }
        }
        QTextCursor cursor(found);
        m_browser->setTextCursor(cursor);
        // Room under the end, so that the last parts can come to the top too.
        QTextFrameFormat page = document.rootFrame()->frameFormat();
        page.setBottomMargin(m_browser->viewport()->height());
        document.rootFrame()->setFrameFormat(page);
        document.setTextWidth(m_browser->viewport()->width());
        const qreal top = document.documentLayout()->blockBoundingRect(found).top();
        m_browser->verticalScrollBar()->setValue(static_cast<int>(top));
    }

    void follow(const QUrl& link)
    {
        const QUrl target = QUrl::fromLocalFile(m_file).resolved(link);
        if (!target.isLocalFile() || !target.path().endsWith(".md"))
            return void(QDesktopServices::openUrl(link));
        const std::optional<QString> heading = Guide::headingOfAnchor(target.toLocalFile(), link.fragment());
        open({target.toLocalFile(), heading.value_or(QString())});
    }

    QTextBrowser* m_browser;
    QString m_file;
};

// The menus of the program's main window, in screen coordinates; empty when it has none in sight.
QRect mainMenus()
{
    for (QWidget* window : QApplication::topLevelWidgets())
    {
        const auto* main = qobject_cast<QMainWindow*>(window);
        const QMenuBar* menus = main && main->isVisible() ? main->menuBar() : nullptr;
        if (menus && menus->isVisible())
            return {menus->mapToGlobal(QPoint(0, 0)), menus->size()};
    }
    return {};
}

// Beside the window that asked, where the screen has room; otherwise against the screen's right edge, below the main
// window's menus, so that the guide never hides them.
QRect firstPlace(const QWidget& asking, QSize size)
{
    const QRect beside = asking.window()->frameGeometry();
    const QScreen* screen = asking.window()->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), size);
    size = size.boundedTo(room.size());
    if (room.right() - beside.right() >= size.width())
        return {QPoint(beside.right() + 1, std::max(beside.top(), room.top())), size};
    if (beside.left() - room.left() >= size.width())
        return {QPoint(beside.left() - size.width(), std::max(beside.top(), room.top())), size};

    const int top = std::max(room.top(), mainMenus().bottom() + 1);
    return {QPoint(room.right() + 1 - size.width(), top),
            QSize(size.width(), std::min(size.height(), room.bottom() + 1 - top))};
}

QPointer<HelpWindow>& shown()
{
    static QPointer<HelpWindow> window;
    return window;
}

// A window that a modal one would block is its child; the help window goes with it when it closes.
bool show(const std::optional<Place>& place)
{
    if (!place)
        return false;
    QPointer<HelpWindow>& window = shown();
    QWidget* parent = QApplication::activeModalWidget();
    if (!parent)
        parent = gui::dialogParent({});
    // The help window in front asks for nothing: it keeps the parent it has.
    if (window && parent == window.data())
        parent = window->parentWidget();
    if (window && window->parentWidget() != parent)
        delete window.data();
    if (!window)
    {
        window = new HelpWindow(parent);
        // Placed before it shows, so that it does not jump; its frame will be as wide as that of the window that asks.
        if (parent)
        {
            const QSize frame = parent->window()->frameGeometry().size() - parent->window()->size();
            const QRect whole = firstPlace(*parent, window->size() + frame);
            window->resize(whole.size() - frame);
            window->move(whole.topLeft());
        }
    }
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open(*place);
    return true;
}

}  // namespace

QString folder()
{
    return gui::toQt(os::joinPath(os::directoryOf(os::executablePath()), u"help"));
}

bool showKey(TextView key)
{
    return show(Guide(folder()).placeOfKey(key));
}

bool showPlaceOf(const QString& window)
{
    const Guide guide(folder());
    const std::optional<Place> place = guide.placeOf(window);
    return show(place ? place : guide.start());
}

void attach(QWidget& window, TextView name)
{
    QObject::connect(new QShortcut(QKeySequence::HelpContents, &window), &QShortcut::activated, &window,
                     [key = helpKey(name)] { showKey(key); });
}

}  // namespace host::help

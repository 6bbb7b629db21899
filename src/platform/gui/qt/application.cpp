/*
 * Creates the toolkit's application object on first need, gives it one style, icon theme and
 * language, and builds the cursor, keyboard and event-queue services on it. ensureApplication is
 * the gate: code that must have the object calls it first, and it returns at once when one exists.
 * prepareApplication does the dressing, for an object made here or by a host. EscapeWatch sits on
 * top as a filter over the whole application, and runs the event loop itself while a long loop
 * asks it for news.
 */
#include "platform/gui/application.h"

#include "platform/gui/input.h"
#include "platform/gui/qt/bridge.h"
#include "platform/gui/qt/type_ahead.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QProxyStyle>
#include <QStandardPaths>
#include <QStyleOption>
#include <QTranslator>

#include <map>
#include <string_view>

namespace gui
{
namespace
{

// Fusion outlines check boxes and radio buttons with a shade of the window's colour, which a dark palette hides.
class Style : public QProxyStyle
{
public:
    Style() : QProxyStyle("Fusion") {}

    // Only the two indicators, and only under a dark palette, are drawn differently. The cast
    // gives null for an option of another kind, which then takes the ordinary path.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        const auto* indicator = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (!indicator || (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) || !isDarkPalette())
            return QProxyStyle::drawPrimitive(element, option, painter, widget);

        // The caller's option is const, so the colour is changed in a copy, for this one drawing.
        QStyleOptionButton outlined = *indicator;
        outlined.palette.setColor(QPalette::Window, option->state & State_Enabled ? Qt::lightGray : Qt::darkGray);
        QProxyStyle::drawPrimitive(element, &outlined, painter, widget);
    }
};

// The few texts of the toolkit's own windows that its French catalogue leaves in English: the kinds of file that
// the file chooser lists.
class ToolkitGaps : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // No catalogue is loaded into this translator, so the base class would call it empty; its
    // texts come from the table in translate.
    bool isEmpty() const override { return false; }

    // A null string means "not known here" and lets Qt ask the next translator. In the right
    // context "Drive" gives "Lecteur"; in another context it gives null.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        static const std::map<std::string_view, const char*> kinds{
            {"Folder", "Dossier"}, {"Drive", "Lecteur"},      {"Shortcut", "Raccourci"},
            {"File", "Fichier"},   {"%1 File", "Fichier %1"}, {"File Folder", "Dossier"}};
        if (std::string_view(context) != "QAbstractFileIconProvider")
            return {};
        const auto kind = kinds.find(source);
        return kind == kinds.end() ? QString() : QString::fromUtf8(kind->second);
    }
};

void translateToolkit()
{
    // Dates and numbers in the toolkit's windows, whatever the process's locale.
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Qt asks the translator installed last first. The catalogue installed below therefore has
    // precedence, and this one is reached only for what it lacks.
    QCoreApplication::installTranslator(new ToolkitGaps(qApp));
    auto* translator = new QTranslator(qApp);
    if (translator->load("qtbase_fr", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

}  // namespace

void chooseIconTheme()
{
    // Without a desktop, Qt knows neither a theme nor where themes are.
    QIcon::setThemeSearchPaths(
        QIcon::themeSearchPaths() +
        QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory));
    const QString breeze = isDarkPalette() ? "breeze-dark" : "breeze";
    QIcon::setFallbackThemeName(breeze);
    // "hicolor" is the bare fallback theme, so it counts as having none. A real desktop theme is
    // kept, and Breeze then only supplies the icons it lacks.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == "hicolor")
        QIcon::setThemeName(breeze);
}

void prepareApplication()
{
    // The style comes before the icon theme, because the theme is chosen from the palette and a
    // style can change that.
    QApplication::setStyle(new Style);
    chooseIconTheme();
    translateToolkit();
    watchTyping();
}

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;

    // QApplication keeps referring to the count and the arguments for its whole life, so they must
    // be static. The count of 3 leaves out the closing null.
    static char name[] = "tqreq", option[] = "-platform", offscreen[] = "offscreen";
    static char* arguments[] = {name, option, offscreen, nullptr};
    static int count = 3;
    // Never deleted: objects with static storage may use it to the very end.
    new QApplication(count, arguments);
    prepareApplication();
}

bool hasDisplay()
{
    // This creates nothing: before there is an application the answer is simply false.
    return qApp && QGuiApplication::platformName() != "offscreen";
}

ModalDriver& modalDriver()
{
    static ModalDriver driver;
    return driver;
}

void processEvents()
{
    ensureApplication();
    QCoreApplication::processEvents();
}

void post(std::function<void()> call)
{
    ensureApplication();
    // Being queued, the call runs on a later turn of the event loop, even when post is called from
    // the application's own thread.
    QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
}

WaitCursor::WaitCursor()
{
    ensureApplication();
    // Qt stacks override cursors, so nested WaitCursors work: each pushes one here and pops one in
    // its destructor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

Point cursorPosition()
{
    ensureApplication();
    return fromQt(QCursor::pos());
}

bool isButtonDown(MouseButton button)
{
    // This is the state as of the last event Qt handled, so a loop that handles no events sees no
    // change. MouseButton::None gives false.
    const Qt::MouseButtons down = QGuiApplication::mouseButtons();
    return (button == MouseButton::Left && down.testFlag(Qt::LeftButton)) ||
           (button == MouseButton::Right && down.testFlag(Qt::RightButton)) ||
           (button == MouseButton::Middle && down.testFlag(Qt::MiddleButton));
}

Modifiers currentModifiers()
{
    return fromQt(QGuiApplication::keyboardModifiers());
}

class EscapeWatch::Filter : public QObject
{
public:
    // Once set, this is never cleared: a single Escape stops all later steps of the loop too.
    bool pressed = false;
    QElapsedTimer sinceLastLook;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            pressed = true;
        // A close event is accepted unless told otherwise, so swallowing it would still let the
        // window close. Ignoring it keeps the window open while the loop runs.
        if (event->type() == QEvent::Close)
            event->ignore();
        // Returning true stops the event before its receiver sees it. Painting, timers and posted
        // calls still go through.
        return event->isInputEvent() || event->type() == QEvent::Close;
    }
};

EscapeWatch::EscapeWatch() : m_filter(std::make_unique<Filter>())
{
    ensureApplication();
    // The application must exist by now. Destroying the filter takes it off again, so the
    // destructor has nothing more to do.
    qApp->installEventFilter(m_filter.get());
    m_filter->sinceLastLook.start();
}

EscapeWatch::~EscapeWatch() = default;

bool EscapeWatch::wasPressed()
{
    constexpr int lookEveryMs = 100;
    // Between looks a call costs only a clock reading: asked once a millisecond, it handles events
    // about once in 100 calls. The clock restarts after the events are handled, so their own
    // duration does not count towards the next wait.
    if (m_filter->sinceLastLook.hasExpired(lookEveryMs))
    {
        QCoreApplication::processEvents();
        m_filter->sinceLastLook.restart();
    }
    return m_filter->pressed;
}

}  // namespace gui

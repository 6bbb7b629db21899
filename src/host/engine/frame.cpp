/*
 * Builds the dialog around a body: a band with picture, title and subtitle, a thin rule, the body
 * itself and the buttons that its properties ask for. The constructor makes these widgets and
 * lists them; the form builder turns the lists into elements and hands back the tab stops, which
 * showAtBestSize needs to place the first focus. The default button is chosen again whenever the
 * focus moves in the application. A count shared by all frames suspends that choice while one of
 * them is being destroyed.
 */
#include "host/engine/frame.h"

#include "platform/gui/qt/bridge.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QScreen>

namespace host::engine
{
namespace
{

constexpr int margin = 14;

// While a window's widgets go, the focus moves and other windows would pick their default button; a window that
// does so looks through all its children, among them the window that is half gone.
int windowsGoing = 0;

QStringList buttonLines(const QWidget& body)
{
    static const QHash<QString, QStringList> standard = {
        {"ok", {"OK|&OK|RET|default accept"}},
        {"cancel", {"ANNULER|&Annuler|ESC|reject"}},
        {"close", {"FERME|&Fermer|ESC|default reject"}},
        {"yes", {"OUI|&Oui|YES|default"}},
        {"no", {"NON|&Non|NO|"}},
        {"wizard", {"PRECEDENT|< &Précédent|PRE|", "SUIVANT|&Suivant >|SUI|default", "TERMINER|&Terminer|RET|default"}},
        {"none", {}}};

    // Each line reads name|text|onClick|flags|tip. An entry that is not a key of the table is
    // taken as such a line itself. Without the property the window gets OK and Annuler, whereas
    // "none" or an empty list gives no button.
    const QVariant described = body.property("buttons");
    QStringList lines;
    for (const QString& entry : described.isValid() ? described.toStringList() : QStringList{"ok", "cancel"})
        lines += standard.value(entry, {entry});
    return lines;
}

QFrame* makeRule()
{
    auto* rule = new QFrame;
    rule->setFrameStyle(QFrame::HLine | QFrame::Plain);
    rule->setForegroundRole(QPalette::Mid);
    rule->setFixedHeight(1);
    return rule;
}

QLabel* makeLabel(const QString& name, const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(name);
    return label;
}

}  // namespace

Frame::Frame(QWidget& body, QWidget* parent) : QDialog(parent), m_body(body)
{
    setObjectName(body.objectName());
    setWindowTitle(body.windowTitle());
    // The frame is now the window, so the modality moves from the body to it.
    setWindowModality(body.windowModality());
    body.setWindowModality(Qt::NonModal);

    auto* box = new QDialogButtonBox;
    for (const QString& line : buttonLines(body))
        addButton(*box, line);
    box->setHidden(m_buttons.isEmpty());

    auto* content = new QVBoxLayout;
    content->setContentsMargins(margin, margin, margin, margin);
    content->setSpacing(margin);
    content->addWidget(&body, 1);
    content->addWidget(box);

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins({});
    whole->setSpacing(0);
    whole->addWidget(makeBand());
    whole->addWidget(makeRule());
    whole->addLayout(content, 1);

    // A button is the default one while it has the focus, and Qt does not always give that back.
    connect(qApp, &QApplication::focusChanged, this, &Frame::chooseDefaultButton);
}

// The focus still moves while the widgets go.
Frame::~Frame()
{
    // Keeps the focus moves below from calling chooseDefaultButton on this frame while it is being
    // taken apart.
    qApp->disconnect(this);
    const QScopedValueRollback going(windowsGoing, windowsGoing + 1);
    // Done here and not left to QWidget's destructor, so that it happens while the count is
    // raised. A frame that is a child of this one goes here too and raises the count to 2, which
    // is why it is no mere flag.
    qDeleteAll(findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
}

QWidget* Frame::makeBand()
{
    constexpr int pictureSize = 32;
    constexpr qreal titleScale = 1.25;
    const QVariant heading = m_body.property("heading");
    // An absent heading falls back to the window title; one that is set but empty stays empty.
    QLabel* title = makeLabel("RADTITRE", heading.isValid() ? heading.toString() : m_body.windowTitle());
    QFont font = title->font();
    // QFontInfo gives a size in points even when the font was set in pixels, where pointSizeF
    // would be -1. A 12 point font becomes 15.
    font.setPointSizeF(QFontInfo(font).pointSizeF() * titleScale);
    font.setBold(true);
    title->setFont(font);

    QLabel* subtitle = makeLabel("RADSOUSTITRE", m_body.property("subheading").toString());
    subtitle->setWordWrap(true);
    subtitle->setProperty("hideWhenEmpty", true);
    // Through this list the builder makes elements of both labels, so they can be written to by
    // name.
    m_headings = {title, subtitle};

    const QString pictureName = m_body.property("picture").toString();
    auto* picture = new QLabel;
    picture->setPixmap(gui::icon(pictureName.isEmpty() ? "reqtvreq" : pictureName)
                           .pixmap(QSize(pictureSize, pictureSize), devicePixelRatio()));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(title);
    texts->addWidget(subtitle);

    auto* band = new QWidget;
    band->setBackgroundRole(QPalette::Base);
    band->setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(band);
    layout->setContentsMargins(margin, margin - 4, margin, margin - 4);
    layout->setSpacing(margin - 2);
    layout->addWidget(picture);
    layout->addLayout(texts, 1);
    return band;
}

void Frame::addButton(QDialogButtonBox& box, const QString& line)
{
    // Fields left out at the end of a line read as empty, because value() accepts an index past
    // the end.
    const QStringList fields = line.split('|');
    const QStringList flags = fields.value(3).split(' ');
    // Flags are split at blanks, so several values repeat the key: "planes=1 planes=2" gives "1
    // 2".
    const auto valuesOf = [&flags](const QString& key)
    { return flags.filter(key).replaceInStrings(key, "").join(' '); };

    // The first flag that matches decides, in the order accept, reject, left. The role settles the
    // place in the row; the box's own signals are not connected here, and the click's statements
    // travel in the onClick property.
    QPushButton* button = box.addButton(fields.value(1), flags.contains("accept")   ? QDialogButtonBox::AcceptRole
                                                         : flags.contains("reject") ? QDialogButtonBox::RejectRole
                                                         : flags.contains("left")   ? QDialogButtonBox::ResetRole
                                                                                    : QDialogButtonBox::ActionRole);
    button->setObjectName(fields.value(0));
    button->setProperty("onClick", fields.value(2));
    button->setProperty("planes", valuesOf("planes="));
    button->setProperty("groups", valuesOf("group="));
    button->setProperty("picture", valuesOf("picture="));
    if (const QString tip = fields.value(4); !tip.isEmpty())
        button->setToolTip(tip);
    m_buttons.append(button);
    if (flags.contains("default"))
        m_defaultButtons.append(button);
}

void Frame::chooseDefaultButton()
{
    if (windowsGoing > 0)
        return;
    // Leaves alone a button that became the default by getting the focus, so that Enter presses
    // the one the user is on.
    if (const auto* focused = qobject_cast<QPushButton*>(focusWidget());
        focused && focused->isDefault() && focused->isEnabled())
        return;
    // The order of the list is the order of preference: in a wizard, Suivant comes first and
    // Terminer takes over once Suivant is disabled or hidden. isVisibleTo also works before the
    // frame is on screen. If none qualifies, nothing changes.
    for (QPushButton* button : m_defaultButtons)
        if (button->isEnabled() && button->isVisibleTo(this))
            return button->setDefault(true);
}

void Frame::focusDefaultButton(const QWidget& except)
{
    for (QPushButton* button : m_defaultButtons)
        if (button != &except && button->isEnabled() && button->isVisibleTo(this))
            return button->setFocus();
}

void Frame::showAtBestSize()
{
    constexpr int narrowest = 440;
    if (isVisible())
        return;

    // Brings the layout up to date, since the hints read below depend on it.
    layout()->activate();
    QSize size = m_body.baseSize();
    // Width and height are settled separately, and zero or less means not given. With a base size
    // of 600 by 0 the width is 600 and the height is computed; with no width and a hint of 380,
    // the width is 440.
    if (size.width() <= 0)
        size.setWidth(std::max(sizeHint().width(), narrowest));
    size.setWidth(std::max(size.width(), minimumSizeHint().width()));
    // Comes after the width is final, because wrapped labels need more height in a narrower
    // window.
    if (size.height() <= 0)
        size.setHeight(layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(size.width())
                                                     : sizeHint().height());
    // A wizard opened by a wizard takes its place, so that only one row of Précédent, Suivant and Terminer shows.
    const auto* opener = parentWidget() ? dynamic_cast<const Frame*>(parentWidget()->window()) : nullptr;
    const bool replacesOpener = opener && leadsSteps() && opener->leadsSteps();
    // Takes the larger of each dimension: 500 by 400 over an opener of 520 by 380 gives 520 by
    // 400, which covers it.
    if (replacesOpener)
        size = size.expandedTo(opener->size());
    // Off screen, the screen's size means nothing.
    resize(gui::hasDisplay() ? size.boundedTo(screen()->availableSize()) : size);
    if (replacesOpener)
        move(opener->pos());
    // Follows the resize because the height needed depends on the width actually set.
    growToFitTexts();
    giveFirstFocus();
    show();
    chooseDefaultButton();
}

bool Frame::leadsSteps() const
{
    // Tells by the presence of the button, even if it is hidden or disabled at the moment.
    return std::ranges::any_of(m_buttons, [](const QWidget* button) { return button->objectName() == "SUIVANT"; });
}

void Frame::giveFirstFocus()
{
    const auto canTakeIt = [this](const QWidget* stop)
    {
        // In a radio group, only the option that is chosen.
        const auto* option = qobject_cast<const QRadioButton*>(stop);
        // The null test matters for the call with focusWidget(), which is null when nothing has
        // the focus yet.
        return stop && stop->isEnabled() && stop->isVisibleTo(this) && (!option || option->isChecked());
    };
    const auto first = std::find_if(m_tabStops.begin(), m_tabStops.end(), canTakeIt);
    // A focus already set on a usable widget is kept. Otherwise the first usable tab stop gets it,
    // and with none the focus stays as it is.
    if (!canTakeIt(focusWidget()) && first != m_tabStops.end())
        (*first)->setFocus();
}

bool Frame::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // A layout request follows a change of content, such as a longer text in a label. Before the
    // window is shown, showAtBestSize does the fitting.
    if (event->type() == QEvent::LayoutRequest && isVisible())
        growToFitTexts();
    return handled;
}

// The minimum size of a window takes no account of the lines that its labels wrap to.
void Frame::growToFitTexts()
{
    const int needed = layout()->minimumHeightForWidth(width());
    // Grows the window and does not shrink it back when texts get shorter. A layout whose height
    // does not depend on its width answers -1, which changes nothing.
    if (needed > height())
        resize(width(), needed);
}

}  // namespace host::engine

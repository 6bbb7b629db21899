/*
 * Builds the style sheet of the main window from the application's palette and font, and makes the
 * widgets that its side panes share. The sheet finds those widgets by object name, so the names
 * set by createPaneHeader() and createFilteredTree() must stay the same as those in the pattern.
 * The filter test folds both texts, and the tree's delegate keeps icons unchanged on the pale
 * selection that the sheet paints.
 */
#include "host/app/window/style.h"

#include "platform/gui/qt/bridge.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTreeWidget>

namespace host
{

namespace
{

// Each word starting with @ must have an entry in the table of mainStyleSheet(), or it stays in
// the sheet as it is. Between rules of equal weight the later one wins, so the pressed, checked
// and selected states stand after hover and still show under the pointer.
constexpr auto styleSheetPattern = R"(
QMainWindow::separator { background: @line; width: 1px; height: 1px; }
QMainWindow > QMenuBar { background: @chrome; border: none; padding: 2px 4px 0; }
QMainWindow > QMenuBar::item { padding: 4px 9px; border-radius: 4px; background: transparent; }
QMainWindow > QMenuBar::item:selected { background: @hover; color: @text; }

#toolbar { background: @chrome; border: none; border-bottom: 1px solid @line; padding: 3px 6px 5px; spacing: 0; }
#toolbar::separator { background: @line; width: 1px; margin: 7px 5px; }
#toolbar QToolButton { border: none; border-radius: 5px; padding: 4px 3px 2px; font-size: @small; }
#toolbar QToolButton[arrow="true"] { padding: 0; min-height: 44px; max-width: 13px; }
#toolbar QToolButton:hover, #paneHeader QToolButton:hover { background: @hover; }
#toolbar QToolButton:pressed, #toolbar QToolButton:checked { background: @selection; }

#paneHeader, #sidePane { background: @chrome; }
#paneHeader QLabel { color: @muted; font-size: @small; }
#paneHeader #paneTitle { font-weight: bold; }
#paneHeader QToolButton { border: none; border-radius: 4px; padding: 2px 4px; font-size: @small; }
#paneHeader QToolButton[popupMode="1"] { padding-right: 16px; }
#paneHeader QToolButton::menu-button { border: none; border-left: 1px solid @line; width: 14px; }
#sidePane QLineEdit { border: 1px solid @line; border-radius: 5px; padding: 3px 4px; margin: 0 8px 4px; background: @base; }
#sidePane QLineEdit:focus { border-color: @accent; }
#sidePane QTreeView { border: none; background: @chrome; outline: 0; selection-background-color: @selection;
                      selection-color: @text; }
#sidePane QTreeView::item { padding: 3px 0; }
#sidePane QTreeView::item:selected { background: @selection; color: @text; }
#codePane QPlainTextEdit { border: none; border-top: 1px solid @line; }
#codePane QListWidget { border: none; border-top: 1px solid @line; background: @chrome; outline: 0; }
#codePane QListWidget::item { padding: 3px 8px; }

#documents, #documents > QTabBar { background: @strip; }
#documents::pane { border: none; }
#documents > QTabBar::tab { background: transparent; color: @muted; padding: 7px 6px 7px 12px; border: none;
                            border-top: 2px solid transparent; border-right: 1px solid @line; }
#documents > QTabBar QToolButton { border: none; border-radius: 3px; color: @muted; padding: 0; }
#documents > QTabBar QToolButton:hover { background: @line; color: @text; }
#documents > QTabBar::tab:hover { background: @hover; }
#documents > QTabBar::tab:selected { background: @base; color: @text; border-top-color: @accent; }

#documents QScrollBar, QDockWidget QScrollBar { background: @chrome; border: none; margin: 0; }
#documents QScrollBar:vertical, QDockWidget QScrollBar:vertical { width: 12px; }
#documents QScrollBar:horizontal, QDockWidget QScrollBar:horizontal { height: 12px; }
#documents QScrollBar::handle, QDockWidget QScrollBar::handle { background: @grip; border-radius: 3px; margin: 3px; }
#documents QScrollBar::handle:vertical, QDockWidget QScrollBar::handle:vertical { min-height: 24px; }
#documents QScrollBar::handle:horizontal, QDockWidget QScrollBar::handle:horizontal { min-width: 24px; }
#documents QScrollBar::handle:hover, QDockWidget QScrollBar::handle:hover { background: @muted; }
#documents QScrollBar::add-line, QDockWidget QScrollBar::add-line,
#documents QScrollBar::sub-line, QDockWidget QScrollBar::sub-line { width: 0; height: 0; }
#documents QScrollBar::add-page, QDockWidget QScrollBar::add-page,
#documents QScrollBar::sub-page, QDockWidget QScrollBar::sub-page { background: none; }

#welcome { background: @base; }
#welcome #title { font-size: @large; font-weight: bold; }
#welcome #hint { color: @muted; }
#welcome QPushButton { border: 1px solid @line; border-radius: 6px; padding: 9px 18px; background: @chrome; }
#welcome QPushButton:hover, #welcome QPushButton:focus { border-color: @accent; }
#welcome QPushButton#primary { background: @accent; border-color: @accent; color: white; font-weight: bold; }

QMainWindow > QStatusBar { background: @chrome; border-top: 1px solid @line; color: @muted; }
QMainWindow > QStatusBar::item { border: none; }
QMainWindow > QStatusBar QLabel { color: @muted; padding: 0 8px; font-size: @small; }
)";

// The selection of the side panes is pale: a picture drawn for a dark one would vanish on it.
class SamePictureWhenSelected final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

private:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base fills in the icon from the model, so it has to run before the icon is looked
        // at.
        QStyledItemDelegate::initStyleOption(option, index);
        if (!option->state.testFlag(QStyle::State_Selected) || option->icon.isNull())
            return;
        // Asked for without a mode, the icon gives its normal picture, at the size at which the
        // row draws it.
        const QPixmap picture = option->icon.pixmap(option->decorationSize);
        option->icon = picture;
        // When an icon has no picture for the selected state, Qt makes a tinted one. Giving it the
        // normal picture for that state prevents this.
        option->icon.addPixmap(picture, QIcon::Selected);
    }
};

QColor blend(const QColor& from, const QColor& to, float share)
{
    const auto mix = [share](float a, float b) { return a + (b - a) * share; };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()));
}

QString folded(const QString& text)
{
    return gui::toQt(os::fold(gui::fromQt(text), os::Ignore::CaseAndAccents));
}

}  // namespace

QString mainStyleSheet()
{
    // The palette and the font are read at the time of the call, so a sheet already made does not
    // follow a later change of theme. It has to be built and set again.
    const QPalette palette = QApplication::palette();
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const QColor accent = palette.color(QPalette::Highlight);
    const QColor ink = blend(text, accent, 0.25f);  // greys lean a little towards the accent
    // Sizes follow the application's font: at 10 points, @small becomes 8.8pt and @large 22pt.
    const auto points = [](double share) { return QString("%1pt").arg(QApplication::font().pointSizeF() * share); };

    // The greys run from the base towards the ink, so a dark palette gets lighter greys without a
    // table of its own. Over a white base with black ink, the 0.15 of @line gives #d9d9d9. The
    // selection alone goes towards the accent.
    const std::pair<const char*, QString> values[] = {
        {"@base", base.name()},
        {"@text", text.name()},
        {"@accent", accent.name()},
        {"@chrome", blend(base, ink, 0.035f).name()},
        {"@strip", blend(base, ink, 0.075f).name()},
        {"@hover", blend(base, ink, 0.11f).name()},
        {"@line", blend(base, ink, 0.15f).name()},
        {"@grip", blend(base, ink, 0.25f).name()},
        {"@muted", blend(base, ink, 0.68f).name()},
        {"@selection", blend(base, accent, 0.2f).name()},
        {"@small", points(0.88)},
        {"@large", points(2.2)},
    };
    QString sheet = styleSheetPattern;
    // This is a plain replacement of text, in the order of the table, so no name may begin with
    // another. An "@lines" would be spoilt by "@line", which would leave its colour followed by an
    // "s".
    for (const auto& [name, value] : values)
        sheet.replace(name, value);
    return sheet;
}

QWidget* createPaneHeader(const QString& title)
{
    // It has no parent yet: it belongs to the caller until it is put in a layout or given a
    // parent.
    auto* header = new QWidget;
    header->setObjectName("paneHeader");
    auto* label = new QLabel(title.toUpper());
    label->setObjectName("paneTitle");
    label->setMinimumHeight(24);
    auto* layout = new QHBoxLayout(header);
    layout->setContentsMargins(10, 4, 6, 3);
    layout->addWidget(label);
    // The stretch takes up the free width, which pushes whatever the caller adds afterwards to the
    // far edge.
    layout->addStretch();
    return header;
}

// Places the two widgets in a new pane, which becomes their parent through the layout. Nothing
// here links the field to the rows: hiding them as the user types is left to the caller.
QWidget* createFilteredTree(QTreeWidget* tree, QLineEdit* filter, const QString& placeholder)
{
    filter->setPlaceholderText(placeholder);
    filter->setAccessibleName(placeholder);
    filter->setClearButtonEnabled(true);
    tree->setHeaderHidden(true);
    // Qt then measures one row and takes its height for all, so the rows of such a tree must not
    // differ in height.
    tree->setUniformRowHeights(true);
    tree->setIndentation(16);
    // The tree does not take ownership of a delegate that it is given. Making it the parent is
    // what gets the delegate deleted.
    tree->setItemDelegate(new SamePictureWhenSelected(tree));

    auto* pane = new QWidget;
    pane->setObjectName("sidePane");
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(filter);
    layout->addWidget(tree);
    return pane;
}

// The filter may stand anywhere in the name, not just at its start: "cli" keeps "Liste des
// clients". An empty filter keeps everything.
bool matchesFilter(const QString& name, const QString& filter)
{
    return filter.isEmpty() || folded(name).contains(folded(filter));
}

}  // namespace host

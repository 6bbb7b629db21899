/*
 * Wraps Qt combo boxes, lists, radio groups and tab widgets as controls whose properties are read
 * and written by name and optional number. makeChoice picks the wrapper for a widget; ListControl
 * holds what combos and lists share, working on the item model and leaving the selection and the
 * filling to its subclasses. Callers count from one and Qt from zero, and positionOf both converts
 * and takes the size to check against. Constructors fill in the options and make the first choice
 * before they connect the signals, so that building a form does not fire onChange.
 */
#include "host/engine/controls/choices.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QTabWidget>

namespace host::engine
{
namespace
{

// A combo cuts an entry that is longer than itself. One that cannot be typed into shows it whole, over as many lines
// as it takes; its list is as wide as its longest entry already.
class WholeEntry final : public QObject
{
public:
    // The combo is the parent and deletes this object, which is why Combo can create it without
    // keeping a pointer.
    explicit WholeEntry(QComboBox& combo) : QObject(&combo), m_combo(combo)
    {
        combo.installEventFilter(this);
        connect(&combo, &QComboBox::currentIndexChanged, this, &WholeEntry::fit);
    }

private:
    // A resize is acted on and then passed to the combo as usual. A paint event is swallowed only
    // while the entry wraps; otherwise the combo draws itself.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            fit();
        if (event->type() != QEvent::Paint || !m_wraps)
            return false;
        paint();
        return true;
    }

    // Describes the combo to the style without its text, which paint() draws separately. State_On
    // gives it the look of an open combo while its list is showing.
    QStyleOptionComboBox option() const
    {
        QStyleOptionComboBox option;
        option.initFrom(&m_combo);
        option.editable = false;
        option.frame = true;
        option.subControls = QStyle::SC_All;
        if (m_combo.view()->isVisible())
            option.state |= QStyle::State_On;
        return option;
    }

    // Used both to measure and to draw, so that the lines break at the same places in both.
    QRect textPlace() const
    {
        const QStyleOptionComboBox shape = option();
        return m_combo.style()
            ->subControlRect(QStyle::CC_ComboBox, &shape, QStyle::SC_ComboBoxEditField, &m_combo)
            .adjusted(2, 0, -2, 0);
    }

    void fit()
    {
        const QFontMetrics metrics = m_combo.fontMetrics();
        // The rectangle is made a hundred lines taller so that only its width constrains the text.
        // The result is a height in pixels, not a number of lines.
        const int lines = metrics
                              .boundingRect(textPlace().adjusted(0, 0, 0, metrics.height() * 100), Qt::TextWordWrap,
                                            m_combo.currentText())
                              .height();
        const bool wraps = lines > metrics.height();
        // The size hint allows for one line, so that line is replaced by the measured height: a
        // hint of 24 with a font height of 16 and text 32 high gives 24 - 16 + 32 = 40.
        const int height = wraps ? m_combo.sizeHint().height() - metrics.height() + lines : 0;
        // Changing the height brings another resize event and so another call; this is what ends
        // the loop. An entry on one line has no height to compare.
        if (wraps == m_wraps && (!wraps || m_combo.height() == height))
            return;
        m_wraps = wraps;
        // Equal limits fix the height while the entry wraps. Otherwise 0 and QWIDGETSIZE_MAX lift
        // both limits again.
        m_combo.setMinimumHeight(height);
        m_combo.setMaximumHeight(wraps ? height : QWIDGETSIZE_MAX);
        m_combo.update();
    }

    void paint()
    {
        QStylePainter painter(&m_combo);
        // Draws the frame and the arrow but no text.
        painter.drawComplexControl(QStyle::CC_ComboBox, option());
        painter.setPen(
            m_combo.palette().color(m_combo.isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(textPlace(), Qt::AlignVCenter | Qt::TextWordWrap, m_combo.currentText());
    }

    QComboBox& m_combo;
    // Whether the current entry takes more than one line, and so whether paint() replaces the
    // combo's own drawing.
    bool m_wraps = false;
};

class Combo : public ListControl
{
public:
    Combo(Form& form, QComboBox& combo) : ListControl(form, combo, *combo.model()), m_combo(combo)
    {
        constexpr int visibleEntries = 20;
        constexpr int narrowest = 14;
        combo.setMaxVisibleItems(visibleEntries);
        combo.setMinimumContentsLength(narrowest);
        // The width hint follows the minimum length of 14 characters instead of the longest entry,
        // so a long entry does not widen the form.
        combo.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Pressing Enter in an editable combo must not add the typed text to the list.
        combo.setInsertPolicy(QComboBox::NoInsert);
        appendOptions();
        // Qt emits activated for a choice by the user, not for setCurrentIndex, so select() does
        // not set this off.
        fireOn(&combo, &QComboBox::activated, "onChange");
        if (combo.isEditable())
        {
            // Completion would turn a new name into an older one that starts alike.
            combo.setCompleter(nullptr);
            // Typed text is reported on Enter or when the field loses the focus, not at every key.
            fireOn(combo.lineEdit(), &QLineEdit::editingFinished, "onChange");
        }
        else
            new WholeEntry(combo);
    }

    // An editable combo without an index gives its text for Valeur as well as for Texte, since
    // what was typed may match no entry and so have no number.
    Value read(Property property, Index index) override
    {
        const bool typed = m_combo.isEditable() && !index;
        if (typed && (property == Property::Valeur || property == Property::Texte))
            return textValue(m_combo.currentText());
        return ListControl::read(property, index);
    }

    // The base class selects the matching entry, and select() overwrites the edit text. The text
    // is therefore set again afterwards: a "Lyon" that is not in the list stays visible although
    // nothing is selected.
    void write(Property property, Index index, const Value& value) override
    {
        ListControl::write(property, index, value);
        if (m_combo.isEditable() && !index && property == Property::Valeur && isText(value))
            m_combo.setEditText(toString(value));
    }

    // The widget would select its first entry by itself.
    void append(const QString& text) override
    {
        // Read before addItem, because the selection of a first entry would overwrite what was
        // typed.
        const QString typed = m_combo.currentText();
        m_combo.addItem(text);
        if (m_combo.count() > 1)
            return;
        m_combo.setCurrentIndex(none);
        m_combo.setEditText(typed);
    }

    void clear() override { m_combo.clear(); }

    // A combo has one selection at most, so a rank above 1 gives none. Typed text must also equal
    // the current entry: if the index is still on "Paris" but the field reads "Par", nothing
    // counts as selected.
    int selected(int rank) const override
    {
        const int current = m_combo.currentIndex();
        return rank == 1 && current >= 0 && textAt(current) == m_combo.currentText() ? current : none;
    }

    // The edit text is made equal to the entry because selected() compares the two. For none,
    // textAt gives an empty text, which clears the field.
    void select(int position) override
    {
        m_combo.setCurrentIndex(position);
        m_combo.setEditText(textAt(position));
    }

private:
    QComboBox& m_combo;
};

class List : public ListControl
{
public:
    List(Form& form, QListWidget& list) : ListControl(form, list, *list.model()), m_list(list)
    {
        if (isSet("multiple"))
            list.setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Comes before the connections: itemSelectionChanged is also emitted for selections made
        // by code.
        appendOptions();
        fireOn(&list, &QListWidget::itemSelectionChanged, "onChange");
        fireOn(&list, &QListWidget::itemDoubleClicked, "onDoubleClick");
    }

    void append(const QString& text) override { m_list.addItem(text); }
    void clear() override { m_list.clear(); }

    // Counts rank down at each selected entry from the top. With positions 1 and 4 selected, rank
    // 2 gives 4 and rank 3 gives none.
    int selected(int rank) const override
    {
        for (int position = 0; position < count(); ++position)
            if (m_list.item(position)->isSelected() && --rank == 0)
                return position;
        return none;
    }

    // Clears the other entries too, so that one at most stays selected even in a list that allows
    // several.
    void select(int position) override { m_list.setCurrentRow(position, QItemSelectionModel::ClearAndSelect); }

private:
    QListWidget& m_list;
};

class RadioGroup : public Control
{
public:
    RadioGroup(Form& form, QWidget& container) : Control(form, container), m_options(*new QButtonGroup(&container))
    {
        // A container with a layout already has its buttons; one without gets them from its
        // captions.
        if (!container.layout())
            createOptions(container.property("options").toStringList());
        for (QRadioButton* option : container.findChildren<QRadioButton*>())
        {
            // The search goes down through all levels, so it also finds the buttons of a group
            // nested in this one.
            if (containerOf(*option) != &container)
                continue;
            // Ids run from 1 without gaps. option() and m_available depend on this: id 3 is entry
            // 2 of m_available.
            m_options.addButton(option, static_cast<int>(m_options.buttons().size()) + 1);
            m_available.push_back(true);
        }
        // Without a value the first option is chosen. A value of 0 matches no id and leaves all of
        // them unchosen.
        const QVariant first = container.property("value");
        choose(first.isValid() ? first.toInt() : 1);
        connect(&m_options, &QButtonGroup::idToggled, this, &RadioGroup::onToggled);
    }

    Value read(Property property, Index index) override
    {
        if (index && property == Property::Libelle)
            return textValue(option(index).text());
        // isEnabled takes the parents into account, so an available option still reads as Grise
        // while its container is disabled.
        if (index && property == Property::Etat)
            return static_cast<int>(option(index).isEnabled() ? State::Actif : State::Grise);
        return property == Property::Valeur ? Value(m_options.checkedId()) : Control::read(property, index);
    }

    void write(Property property, Index index, const Value& value) override
    {
        if (!index)
            return property == Property::Valeur ? choose(toInteger(value)) : Control::write(property, index, value);

        // Etat is only noted in m_available; showState combines it with the state of the group.
        // Any state other than Actif makes the option unavailable.
        QAbstractButton& button = option(index);
        if (property == Property::Libelle)
            button.setText(withoutMnemonic(toString(value)));
        else if (property == Property::Visible)
            button.setVisible(toBool(value));
        else if (property == Property::Etat)
            m_available[static_cast<std::size_t>(*index - 1)] = static_cast<State>(toInteger(value)) == State::Actif;
        else
            refuse(property);
        refresh();
    }

    // Without an index the chosen option gets the focus. If none is chosen, checkedId is -1 and
    // the maximum turns it into option 1.
    void focus(Index index) override { option(index.value_or(std::max(1, m_options.checkedId()))).setFocus(); }

    // Options laid out by the description take their turn among the controls that stand between them.
    QWidgetList tabStops() const override { return m_createdOptions; }

private:
    // Climbs to the nearest ancestor that makeChoice would treat as a group, so a button inside a
    // plain frame still belongs to the group around it. Gives null if there is none.
    static const QWidget* containerOf(const QWidget& option)
    {
        const QWidget* parent = option.parentWidget();
        while (parent && !parent->property("radioGroup").toBool() && !parent->property("options").isValid())
            parent = parent->parentWidget();
        return parent;
    }

    void createOptions(const QStringList& captions)
    {
        auto* layout =
            new QBoxLayout(isSet("horizontal") ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom, &widget());
        // A group box keeps its margins inside the frame; without a frame the buttons line up with
        // the container's edge.
        if (!qobject_cast<QGroupBox*>(&widget()))
            layout->setContentsMargins({});
        for (const QString& caption : captions)
        {
            m_createdOptions.append(new QRadioButton(caption, &widget()));
            layout->addWidget(m_createdOptions.last());
        }
        // The stretch takes the spare width, which keeps the buttons together at the start.
        if (isSet("horizontal"))
            layout->addStretch();
        widget().setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    // positionOf checks the number and makes it start from zero; adding 1 gives the id again, so 3
    // becomes 2 and then 3.
    QAbstractButton& option(Index index) const
    {
        return *m_options.button(positionOf(index, m_options.buttons().size(), name()) + 1);
    }

    // Only a group that is not exclusive can be left with no option chosen.
    void choose(int number)
    {
        // While the group is exclusive, Qt refuses to uncheck the chosen button, so a number
        // without a button could not clear the choice.
        m_options.setExclusive(false);
        for (QAbstractButton* button : m_options.buttons())
            button->setChecked(m_options.id(button) == number);
        m_options.setExclusive(true);
    }

    // A new choice toggles two buttons, the old one off and the new one on. Reacting to the second
    // alone gives one onChange.
    void onToggled(int, bool chosen)
    {
        if (chosen)
            fire("onChange");
    }

    // The options alone: the controls between them have states of their own.
    void showState(State state) override
    {
        // An option is enabled only if the group is active and the option itself is available, so
        // its own state survives greying the whole group.
        for (int number = 1; number <= std::ssize(m_available); ++number)
            option(number).setEnabled(state == State::Actif && m_available[static_cast<std::size_t>(number - 1)]);
    }

    QButtonGroup& m_options;
    // Availability of the options by id minus one, kept apart from the buttons because their
    // enabled state also depends on the group.
    std::vector<bool> m_available;
    // Only the buttons made by createOptions; empty if the container came with a layout.
    QWidgetList m_createdOptions;
};

class Tabs : public Control
{
public:
    Tabs(Form& form, QTabWidget& tabs) : Control(form, tabs), m_tabs(tabs)
    {
        // currentChanged is also emitted when code changes the tab, unlike the signal used for
        // combos.
        fireOn(&tabs, &QTabWidget::currentChanged, "onChange");
    }

    Value read(Property property, Index index) override
    {
        if (index && property == Property::Visible)
            return m_tabs.isTabVisible(positionOf(index, m_tabs.count(), name()));
        return property == Property::Valeur ? numberValue(m_tabs.currentIndex()) : Control::read(property, index);
    }

    void write(Property property, Index index, const Value& value) override
    {
        // The number of the tab goes through positionOf, so 2 selects the tab at position 1.
        if (!index && property == Property::Valeur)
            return m_tabs.setCurrentIndex(positionOf(toInteger(value), m_tabs.count(), name()));
        if (!index)
            return Control::write(property, index, value);

        const int tab = positionOf(index, m_tabs.count(), name());
        // For Etat, any state but Grise leaves the tab enabled, whereas a radio option needs
        // Actif.
        if (property == Property::Libelle)
            m_tabs.setTabText(tab, withoutMnemonic(toString(value)));
        else if (property == Property::Visible)
            m_tabs.setTabVisible(tab, toBool(value));
        else if (property == Property::Etat)
            m_tabs.setTabEnabled(tab, static_cast<State>(toInteger(value)) != State::Grise);
        else
            refuse(property);
    }

private:
    QTabWidget& m_tabs;
};

}  // namespace

// With an index, Valeur and Texte both give the text of that entry. Without one, Texte gives the
// text of the first selected entry and Valeur its number.
Value ListControl::read(Property property, Index index)
{
    if (property != Property::Valeur && property != Property::Texte)
        return Control::read(property, index);
    if (index)
        return textValue(textAt(positionOf(index, count(), name())));
    return property == Property::Texte ? textValue(textAt(selected(1))) : numberValue(selected(1));
}

// With an index, Valeur replaces the text of that entry. Without one it selects: a text is
// searched for among the entries, and a number counts from one, so 1 selects position 0.
void ListControl::write(Property property, Index index, const Value& value)
{
    if (property != Property::Valeur)
        Control::write(property, index, value);
    else if (index)
        m_entries.setData(m_entries.index(positionOf(index, count(), name()), 0), toString(value));
    else
        select(isText(value) ? find(toString(value)) : toInteger(value) - 1);
}

int ListControl::count() const
{
    return m_entries.rowCount();
}

// A position of none makes an invalid model index, whose data is an empty text.
QString ListControl::textAt(int position) const
{
    return m_entries.index(position, 0).data().toString();
}

int ListControl::find(const QString& text) const
{
    return findText(text, count(), [this](int position) { return textAt(position); });
}

// The selection is dropped only if the first selected entry is the one that goes.
void ListControl::remove(int position)
{
    // The widget would move the selection to a neighbour.
    if (position == selected(1))
        select(none);
    m_entries.removeRow(position);
}

// Called by the constructors of the subclasses, not by that of ListControl: append and select are
// virtual and would not reach the subclass from there. The first entry ends up selected, although
// Combo's append leaves nothing selected.
void ListControl::appendOptions()
{
    for (const QString& option : widget().property("options").toStringList())
        append(option);
    if (count() > 0)
        select(0);
}

// The order matters: combos and lists may carry an "options" property as well, and the last test
// would take them for radio groups. Null means that the widget is not a choice.
std::unique_ptr<Control> makeChoice(Form& form, QWidget& widget)
{
    if (auto* combo = qobject_cast<QComboBox*>(&widget))
        return std::make_unique<Combo>(form, *combo);
    if (auto* list = qobject_cast<QListWidget*>(&widget))
        return std::make_unique<List>(form, *list);
    if (auto* tabs = qobject_cast<QTabWidget*>(&widget))
        return std::make_unique<Tabs>(form, *tabs);
    if (widget.property("radioGroup").toBool() || widget.property("options").isValid())
        return std::make_unique<RadioGroup>(form, widget);
    return nullptr;
}

}  // namespace host::engine

/*
 * Drives a QTableView through a model of texts, and lets the statements of a form read, change and
 * follow it. User actions reach the form through the signals wired in connectTriggers and through
 * the model's onEdited call. Statements come back through read and write, on the table for rows
 * and on its column elements for cells and formats. Both ways meet in the model, whose change
 * signals start one deferred fitting of the widths. While a trigger runs for a given row,
 * m_rowInEvent stands in for the selection, so selected() answers with that row.
 */
#include "host/engine/controls/table.h"

#include "host/engine/controls/rich_cell.h"
#include "host/engine/form.h"
#include "platform/gui/qt/bridge.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QtGui/qevent.h>

#include <set>

namespace host::engine
{
namespace
{

// Greys cells, and edits a choice with a combo.
class CellDelegate : public QStyledItemDelegate
{
public:
    explicit CellDelegate(TableModel& model) : QStyledItemDelegate(&model), m_model(model) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStringList& choices = m_model.column(index.column()).choices;
        if (choices.isEmpty())
            return QStyledItemDelegate::createEditor(parent, option, index);

        auto* combo = new QComboBox(parent);
        combo->addItems(choices);
        // The choice is stored as soon as the user picks it, as a number that counts from 1: the
        // second item stores 2. The persistent index keeps pointing at the same cell if rows are
        // inserted or sorted while the combo is open.
        connect(combo, &QComboBox::activated, this,
                [model = &m_model, cell = QPersistentModelIndex(index)](int choice)
                { model->setData(cell, choice + 1, Qt::EditRole); });
        return combo;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // An empty cell converts to 0 and gives index -1, which shows the combo with nothing
        // chosen.
        if (auto* combo = qobject_cast<QComboBox*>(editor))
            combo->setCurrentIndex(index.data(Qt::EditRole).toInt() - 1);
        else
            QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // A combo has already written its value on activation. Writing here too would store
        // something else than the number when the editor closes.
        if (!qobject_cast<QComboBox*>(editor))
            QStyledItemDelegate::setModelData(editor, model, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Rows as tall as their text need some air between them, as rows of one line have.
        constexpr int wrappedRowPadding = 6;
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (const auto* view = qobject_cast<const QTableView*>(option.widget); view && view->wordWrap())
            size.rheight() += wrappedRowPadding;
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The focus frame shows just on cells that the user can edit or tick.
        if (!(index.flags() & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
            option->state &= ~QStyle::State_HasFocus;
        // Either the column or the cell alone is enough to grey it. The model still reports the
        // cell as enabled, so the greying happens here, in the drawing.
        if (m_model.column(index.column()).state == State::Grise ||
            m_model.cell(index.row(), index.column()).state == State::Grise)
        {
            option->state &= ~QStyle::State_Enabled;
            // The disabled palette takes over the active selection and row colours, so that a
            // greyed cell greys its text and does not break the band of its row.
            for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::Base, QPalette::AlternateBase})
                option->palette.setBrush(QPalette::Disabled, role, option->palette.brush(QPalette::Active, role));
        }
    }

private:
    TableModel& m_model;
};

Gesture gestureOn(const QModelIndex& cell)
{
    // Statements count rows and columns from 1, the model from 0: the top left cell gives 1 and 1.
    // A point outside the cells gives an empty gesture.
    return cell.isValid() ? Gesture{cell.row() + 1, cell.column() + 1} : Gesture();
}

}  // namespace

TableControl::TableControl(Form& form, QTableView& view)
    : Control(form, view), m_view(view), m_model(*new TableModel(&view))
{
    // setModel gives the view a new selection model, so it must come before connectTriggers, which
    // connects to that object. The triggers in turn come before setColumns, whose model reset lays
    // out the columns through them.
    view.setModel(&m_model);
    view.setItemDelegate(new CellDelegate(m_model));
    dress();
    connectTriggers();

    QList<ColumnFormat> columns;
    for (const QString& line : view.property("columns").toStringList())
        columns.append(ColumnFormat::parse(line));
    setColumns(columns);
}

void TableControl::dress()
{
    constexpr int rowPadding = 10;
    constexpr int rowsMeasured = 100;
    m_view.setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view.setSelectionMode(isSet("multiple") ? QAbstractItemView::ExtendedSelection
                                              : QAbstractItemView::SingleSelection);
    m_view.setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    m_view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view.setAlternatingRowColors(true);
    m_view.setShowGrid(false);
    // A table that says "wrap" shows each row whole, over as many lines as it takes.
    m_view.setWordWrap(isSet("wrap"));
    m_view.setTabKeyNavigation(false);
    // Without tracking, the view hears of mouse moves just while a button is held, so it is turned
    // on when there is an "onHover" to run.
    m_view.setMouseTracking(!setting("onHover").isEmpty());
    m_view.verticalHeader()->hide();
    m_view.verticalHeader()->setDefaultSectionSize(m_view.fontMetrics().height() + rowPadding);
    m_view.horizontalHeader()->setHighlightSections(false);
    m_view.horizontalHeader()->setSortIndicator(none, Qt::AscendingOrder);
    // Widths are measured on a limited number of rows, which keeps the fitting quick in a long
    // table.
    m_view.horizontalHeader()->setResizeContentsPrecision(rowsMeasured);
    if (isSet("wrap"))
        m_view.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void TableControl::connectTriggers()
{
    // Widths are settled once for a whole fill.
    m_fitSoon.setSingleShot(true);
    connect(&m_fitSoon, &QTimer::timeout, this, &TableControl::fitColumns);
    const auto fitSoon = [this]
    {
        // The timer has no delay and fires once control is back in the event loop. Inserting 500
        // rows in one go starts it at the first row, and the other 499 find it active.
        if (!m_fitSoon.isActive())
            m_fitSoon.start();
    };
    connect(&m_model, &TableModel::rowsInserted, this, fitSoon);
    connect(&m_model, &TableModel::dataChanged, this, fitSoon);
    connect(&m_model, &TableModel::modelReset, this, &TableControl::layOutColumns);

    // A width that the user has dragged is no longer the engine's to choose.
    connect(m_view.horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int width)
            {
                // The header sends this signal for the engine's own resizing too. A button held
                // down with the mouse over the header tells a drag from it. The width is kept in
                // the format, where fitColumns finds it and leaves it as it is.
                if (QGuiApplication::mouseButtons() && m_view.horizontalHeader()->underMouse() &&
                    !m_model.column(column).stretches)
                    m_model.changeColumn(column, [width](ColumnFormat& format) { format.width = width; });
            });

    const QItemSelectionModel* selection = m_view.selectionModel();
    // The statements run for the row being left, though the view has already moved to the new one.
    // With no former row, its number is -1 and runForRow does nothing.
    connect(selection, &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex&, const QModelIndex& former) { runForRow(former.row(), setting("onRowExit")); });
    fireOn(selection, &QItemSelectionModel::selectionChanged, "onSelect");
    connect(&m_view, &QTableView::clicked, this, [this](const QModelIndex& cell) { fire("onClick", gestureOn(cell)); });
    connect(&m_view, &QTableView::doubleClicked, this,
            [this](const QModelIndex& cell) { fire("onDoubleClick", gestureOn(cell)); });
    // The model calls this after it has stored the new text, so the statements see the edited
    // value. Those of the column run before the "onChange" of the table.
    m_model.onEdited = [this](int row, int column)
    {
        // A click on a check box does not select its row by itself.
        if (m_model.column(column).kind == ColumnFormat::Kind::Check && !isSet("multiple"))
            select(row);
        runForRow(row, m_model.column(column).statements + ';' + setting("onChange"));
    };
}

void TableControl::runForRow(int row, const QString& statements)
{
    if (row < 0)
        return;
    // Restores the former value on every way out, exceptions included, so a trigger that sets off
    // another finds its own row again afterwards.
    const QScopedValueRollback inEvent(m_rowInEvent, std::optional(row));
    form().run(statements, this);
}

void TableControl::leave()
{
    // Leaving the table also leaves its selected row, so the row's trigger runs before the table's
    // own handling.
    runForRow(selected(), setting("onRowExit"));
    Control::leave();
}

void TableControl::setColumns(const QList<ColumnFormat>& columns)
{
    // The reset inside this call empties the table and runs layOutColumns before the loop starts.
    m_model.setColumns(columns);
    for (int position = 0; position < columns.size(); ++position)
    {
        const QString fullName = name() + '.' + columns[position].name;
        // A column without a name gets no element. One whose full name is already known keeps the
        // element made earlier, which finds its column by position; this lets the columns be set
        // again without registering them twice.
        if (columns[position].name.isEmpty() || form().find(fullName))
            continue;
        Element& column = form().add(std::make_unique<TableColumn>(*this, position));
        form().addAlias(columns[position].name, column);
    }
    // Fits the widths at once, without waiting for the timer that the layout has started.
    fitColumns();
}

// Applies the formats to the header: delegate, visibility and resize mode. It must run again after
// a change of visibility, since the model's change signals do not hide a section.
void TableControl::layOutColumns()
{
    QHeaderView& header = *m_view.horizontalHeader();
    bool hasTitle = false;
    bool hasStretch = false;
    for (int position = 0; position < m_model.columnCount(); ++position)
    {
        const ColumnFormat& column = m_model.column(position);
        if (column.kind == ColumnFormat::Kind::Rich)
            showRichText(m_view, position);
        header.setSectionHidden(position, column.isHidden);
        header.setSectionResizeMode(position, column.stretches ? QHeaderView::Stretch : QHeaderView::Interactive);
        hasTitle |= !column.isHidden && !column.title.isEmpty();
        hasStretch |= !column.isHidden && column.stretches;
    }
    // With no visible column to stretch, the last one fills the room left over. The header itself
    // disappears when no visible column has a title.
    header.setStretchLastSection(!hasStretch);
    header.setHidden(!hasTitle);
    m_fitSoon.start();
}

void TableControl::fitColumns()
{
    constexpr int widest = 320;
    QHeaderView& header = *m_view.horizontalHeader();
    for (int position = 0; position < m_model.columnCount(); ++position)
    {
        const ColumnFormat& column = m_model.column(position);
        if (column.isHidden)
            continue;
        if (column.stretches)
        {
            // Given more than the room there is, it scrolls rather than cut its texts.
            const bool wider = column.width > m_view.viewport()->width();
            // The mode is chosen anew at each fitting, as the room changes with the window: a
            // width of 600 in a viewport of 500 scrolls, and in one of 800 the column stretches.
            header.setSectionResizeMode(position, wider ? QHeaderView::Interactive : QHeaderView::Stretch);
            if (wider)
                header.resizeSection(position, column.width);
            continue;
        }
        // sizeHintForColumn is protected in QTableView and public in its base class, hence the
        // cast.
        const int content = static_cast<QAbstractItemView&>(m_view).sizeHintForColumn(position);
        const int title = column.title.isEmpty() ? 0 : header.sectionSizeHint(position);
        // A width set in the format wins, even beyond the limit. Otherwise the wider of content
        // and title counts, up to 320: 150 and 90 give 150, 500 and 90 give 320.
        header.resizeSection(position, column.width > 0 ? column.width : std::min(std::max(content, title), widest));
    }
}

Value TableControl::read(Property property, Index index)
{
    if (!index)
        return property == Property::Valeur ? numberValue(selected()) : Control::read(property, index);

    const int row = rowAt(index);
    if (property == Property::Couleur)
    {
        // Row colours are written to all the cells of a row, so the first cell speaks for it. A
        // row without a colour of its own answers with the one the view paints, which alternates.
        const QColor own = m_model.cell(row, 0).background;
        return colorValue(own.isValid() ? own
                                        : m_view.palette().color(row % 2 ? QPalette::AlternateBase : QPalette::Base));
    }
    if (property != Property::Valeur)
        return Control::read(property, index);

    QStringList texts;
    for (int column = 0; column < m_model.columnCount(); ++column)
        texts.append(m_model.cell(row, column).text);
    // The value of a row is the stored texts of all its columns, hidden ones included, joined by
    // tabs.
    return textValue(texts.join('\t'));
}

void TableControl::write(Property property, Index index, const Value& value)
{
    if (index && (property == Property::Couleur || property == Property::CouleurTexte))
    {
        const bool isBackground = property == Property::Couleur;
        // The colour asked for goes through the readable variant for its role, so what is stored
        // can differ from what was given.
        const QColor color = isBackground ? readableBackground(toColor(value)) : readableText(toColor(value));
        for (int column = 0; column < m_model.columnCount(); ++column)
            m_model.changeCell(rowAt(index), column,
                               [&](Cell& cell) { (isBackground ? cell.background : cell.color) = color; });
    }
    else if (!index && property == Property::Valeur)
    {
        // In a table with multiple selection, select() adds to what is selected, so the old
        // selection goes first. The value counts from 1: 3 selects row 2, and 0 leaves nothing
        // selected.
        m_view.clearSelection();
        select(toInteger(value) - 1);
    }
    else
        Control::write(property, index, value);
}

int TableControl::selected(int rank) const
{
    // The row of the event is the sole answer while it lasts, so a rank of 2 finds none. The
    // statements may have deleted rows meanwhile, hence the check against the row count.
    if (m_rowInEvent && *m_rowInEvent < m_model.rowCount())
        return rank == 1 ? *m_rowInEvent : none;

    // The selection is made of ranges in the order they were made. The set sorts their rows and
    // drops repeats: with rows 7, 2 and 5 selected, rank 2 gives 5 and rank 4 gives none.
    std::set<int> rows;
    for (const QItemSelectionRange& range : m_view.selectionModel()->selection())
        for (int row = range.top(); range.isValid() && row <= range.bottom(); ++row)
            rows.insert(row);
    return rank >= 1 && rank <= std::ssize(rows) ? *std::next(rows.begin(), rank - 1) : none;
}

void TableControl::select(int row)
{
    if (row < 0 || row >= m_model.rowCount())
        return;

    // A statement that selects a row means the real selection from there on, so the row of the
    // event stops standing in for it.
    m_rowInEvent.reset();
    // Stays in the current column, or takes the one at the left edge when there is no current
    // cell. columnAt gives -1 in a view without columns, which the max below turns into 0.
    const int column = m_view.currentIndex().isValid() ? m_view.currentIndex().column() : m_view.columnAt(0);
    const auto how = isSet("multiple") ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect;
    m_view.selectionModel()->setCurrentIndex(m_model.index(row, std::max(column, 0)), how | QItemSelectionModel::Rows);
    reveal(row);
}

void TableControl::reveal(int row)
{
    // Aims at the column on the left edge, so that showing a row does not scroll the table
    // sideways to its first column.
    m_view.scrollTo(m_model.index(row, std::max(m_view.columnAt(0), 0)));
}

// The view would select a neighbour, and a loop that deletes "the selected row" would never end.
void TableControl::remove(int row)
{
    // This sends currentRowChanged while the row still exists, so "onRowExit" can read it before
    // it goes.
    if (m_view.currentIndex().row() == row)
        m_view.selectionModel()->clearCurrentIndex();
    m_model.remove(row);
}

void TableControl::showState(State state)
{
    // A greyed table is disabled as a whole. In any other state but Actif the user can still
    // scroll and select, while the model refuses to edit.
    m_view.setEnabled(state != State::Grise);
    m_model.setReadOnly(state != State::Actif);
}

QString TableControl::menuAt(QPoint position) const
{
    const int column = m_view.columnAt(position.x());
    // A menu named by the column under the mouse goes before that of the table.
    const QString own = column >= 0 ? m_model.column(column).menu : QString();
    return own.isEmpty() ? Control::menuAt(position) : own;
}

bool TableControl::eventFilter(QObject* watched, QEvent* event)
{
    if (form().isOpen() && watched == &surface())
    {
        if (event->type() == QEvent::MouseMove)
            fire("onHover", gestureOn(m_view.indexAt(static_cast<QMouseEvent*>(event)->position().toPoint())));
        if (event->type() == QEvent::ToolTip)
        {
            showTooltip(*static_cast<QHelpEvent*>(event));
            // Stops the event here, so that the view does not replace this tip with its own.
            return true;
        }
    }
    return Control::eventFilter(watched, event);
}

// That of the row, else that of the table; above it, the whole text of a cell that is cut, unless the tip holds it.
void TableControl::showTooltip(const QHelpEvent& event)
{
    const QModelIndex cell = m_view.indexAt(event.pos());
    QString tip = cell.isValid() ? gui::plainTooltip(m_model.tooltip(cell.row())) : QString();
    if (tip.isEmpty())
        tip = m_view.toolTip();
    // A cell counts as cut when its text would need more width than its column has. With the tip
    // "Paid" and a cut cell "Invoice for March", the tip shows the cell's text, then "Paid" on the
    // next line.
    if (cell.isValid() && m_view.sizeHintForIndex(cell).width() > m_view.columnWidth(cell.column()))
    {
        const QString whole = gui::plainTooltip(cell.data().toString());
        if (!tip.contains(whole))
            tip = tip.isEmpty() ? whole : whole + '\n' + tip;
    }
    // An empty tip hides the one on show. The rectangle makes the tip go away when the mouse
    // leaves the cell.
    QToolTip::showText(event.globalPos(), tip, &surface(), m_view.visualRect(cell));
}

TableColumn::TableColumn(TableControl& table, int position)
    : Element(table.form(), table.name() + '.' + table.model().column(position).name), m_table(table),
      m_position(position)
{
    // Copies the hidden flag of the format into the element. Without it the element would count as
    // visible, and the next refresh would show the column.
    if (table.model().column(position).isHidden)
        Element::write(Property::Visible, {}, false);
}

// The table may have been given fewer columns since.
int TableColumn::position() const
{
    return positionOf(m_position + 1, m_table.model().columnCount(), m_table.name());
}

int TableColumn::find(const QString& text) const
{
    const TableModel& model = m_table.model();
    // Compares stored texts, not displayed ones: in a column of choices the text to look for is
    // the number of the choice.
    return findText(text, model.rowCount(), [&, column = position()](int row) { return model.cell(row, column).text; });
}

Value TableColumn::read(Property property, Index index)
{
    const TableModel& model = m_table.model();
    // Without an index, the cell is that of the selected row, which is the row of the event while
    // a trigger runs. With no such row, the value is an empty text and bold is false.
    const int row = index ? m_table.rowAt(index) : m_table.selected();
    switch (property)
    {
    case Property::Valeur:
        return textValue(row == none ? QString() : model.cell(row, position()).text);
    case Property::Libelle:
        return textValue(model.column(position()).title);
    case Property::Largeur:
        // The width on screen, which can differ from that of the format when the column stretches
        // or fits its contents.
        return m_table.view().columnWidth(position());
    case Property::Hauteur:
        return m_table.view().verticalHeader()->defaultSectionSize();
    case Property::Gras:
        return row != none && model.cell(row, position()).isBold;
    case Property::Etat:
        return static_cast<int>(index ? model.cell(row, position()).state : state());
    default:
        return Element::read(property, index);
    }
}

void TableColumn::write(Property property, Index index, const Value& value)
{
    TableModel& model = m_table.model();
    // An index means one cell. Without it, title and width go to the format, state and visibility
    // to the element, and the value to the selected row, if there is one. What remains, such as
    // bold or colours, goes to every row.
    if (index)
        writeCell(property, m_table.rowAt(index), value);
    else if (property == Property::Libelle)
        model.changeColumn(position(), [&](ColumnFormat& column) { column.title = toString(value); });
    else if (property == Property::Largeur)
        model.changeColumn(position(), [&](ColumnFormat& column) { column.width = toInteger(value); });
    else if (property == Property::Etat || property == Property::Visible)
        Element::write(property, index, value);
    else if (property != Property::Valeur)
        for (int row = 0; row < model.rowCount(); ++row)
            writeCell(property, row, value);
    else if (m_table.selected() != none)
        writeCell(property, m_table.selected(), value);
}

void TableColumn::writeCell(Property property, int row, const Value& value)
{
    const auto change = [&](Cell& cell)
    {
        if (property == Property::Valeur)
            cell.text = toString(value);
        else if (property == Property::Gras)
            cell.isBold = toBool(value);
        else if (property == Property::CouleurTexte)
            cell.color = readableText(toColor(value));
        else if (property == Property::Couleur)
            cell.background = readableBackground(toColor(value));
        else if (property == Property::Etat)
            cell.state = static_cast<State>(toInteger(value));
        else
            refuse(property);
    };
    m_table.model().changeCell(row, position(), change);
}

void TableColumn::focus(Index index)
{
    const int row = index ? m_table.rowAt(index) : m_table.selected();
    // The table takes the focus even when there is no row to go to.
    m_table.view().setFocus();
    if (row == none)
        return;

    const QModelIndex cell = m_table.model().index(row, position());
    m_table.select(row);
    // select() has chosen the row; this moves the current cell to the right column, and NoUpdate
    // leaves the selection as it is.
    m_table.view().selectionModel()->setCurrentIndex(cell, QItemSelectionModel::NoUpdate);
    if (cell.flags() & Qt::ItemIsEditable && !m_table.view().isPersistentEditorOpen(cell))
        m_table.view().edit(cell);
}

void TableColumn::refresh()
{
    const auto change = [this](ColumnFormat& column)
    {
        column.state = state();
        column.isHidden = !isVisible();
    };
    // The format takes both values from the element, because the delegate and the flags of the
    // model read the state there. The layout that follows is what shows or hides the section.
    m_table.model().changeColumn(position(), change);
    m_table.layOutColumns();
}

}  // namespace host::engine

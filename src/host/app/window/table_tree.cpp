/*
 * Shows the tables and views of an analysis, with their columns loaded when a row is unfolded, and
 * hands columns over to a query. Dragging, double-clicking and pressing Enter all end in
 * packageOf(), which writes the same binary block and text for each. The position of a table's row
 * is its index in the analysis, and the filter relies on that to look at columns not loaded yet,
 * so rows must not be sorted or inserted among the tables.
 */
#include "host/app/window/table_tree.h"

#include "host/app/window/style.h"
#include "host/catalog/catalog.h"
#include "platform/docview/application.h"
#include "platform/docview/view.h"
#include "platform/gui/data_package.h"
#include "platform/gui/qt/bridge.h"
#include "platform/gui/window.h"

#include <QDataStream>
#include <QKeyEvent>
#include <QMimeData>

namespace host
{

namespace
{

constexpr TextView dragFormat = u"CF_TQANALYSE";
constexpr quint16 dragVersion = 5;
constexpr quint16 draggedColumn = 2;

// The order of the tests matters: a primary key of type Entier4 gets the picture of a key, not
// that of an integer. Types not named here are shown as text.
const char* pictureOf(const IRubriqueGenerique& column)
{
    if (column.eGetGenreCle() == eGenreCle::Primaire)
        return "cle_unique";
    if (bEstTypeTemporel(column.nGetType()))
        return column.nGetType() == eQBTYPES::Heure ? "type_heure" : "type_date";
    switch (column.nGetType())
    {
    case eQBTYPES::Entier8:
    case eQBTYPES::Entier4:
    case eQBTYPES::Booleen:
        return "type_entier";
    case eQBTYPES::Reel8:
    case eQBTYPES::Decimal:
    case eQBTYPES::Monetaire:
        return "type_reel";
    case eQBTYPES::MemoBinaire:
        return "type_binaire";
    default:
        return "type_texte";
    }
}

// Writes the UTF-8 bytes and their closing zero, with no length before them as the stream's own
// operator would put. "abc" takes 4 bytes, and an empty text 1.
void writeText(QDataStream& block, const QString& text)
{
    const std::string bytes = text.toStdString();
    block.writeRawData(bytes.c_str(), static_cast<int>(bytes.size()) + 1);
}

}  // namespace

TableTree::TableTree()
{
    setObjectName("tables");
    setSelectionMode(ExtendedSelection);
    setDragDropMode(DragOnly);
    connect(this, &QTreeWidget::itemExpanded, this, &TableTree::addColumns);
    // Not on activation, which some desktops give a single click.
    connect(this, &QTreeWidget::itemDoubleClicked, this, &TableTree::addToQuery);
}

void TableTree::showAnalysis(IAnalyse* analysis)
{
    // A null analysis is allowed: the tree is then simply emptied.
    m_analysis = TRef(analysis);
    clear();
    const QIcon tableIcon = gui::icon("reqtvfic");
    const QIcon viewIcon = gui::icon("oeil");
    for (int index = 0; analysis && index < analysis->nGetNbFichier(); ++index)
    {
        const auto table = analysis->piGetFichier(index);
        auto* row = new QTreeWidgetItem(this, {gui::toQt(table->pszGetNom())});
        row->setIcon(0, table->nGetTypeFichier() == eGenreFichier::Vue ? viewIcon : tableIcon);
        // The columns are not there yet, so the arrow has to be forced for the row to be unfolded
        // and addColumns() called.
        row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    if (const auto* catalog = dynamic_cast<Catalog*>(analysis))
    {
        // After the tables, whose rows are numbered as the analysis numbers them.
        for (const Text& warning : catalog->schema()->warnings())
        {
            auto* row = new QTreeWidgetItem(this, {gui::toQt(warning)});
            row->setIcon(0, gui::icon("dialog-warning"));
            row->setToolTip(0, gui::plainTooltip(row->text(0)));
            // Enabled but not selectable or draggable, so a warning cannot end up among the
            // dragged columns.
            row->setFlags(Qt::ItemIsEnabled);
        }
    }
    // New rows all show: only a filter has any to hide.
    if (!m_filter.isEmpty())
        setFilter(m_filter);
}

void TableTree::addColumns(QTreeWidgetItem* row)
{
    const auto table = m_analysis->piGetFichierParNom(gui::fromQt(row->text(0)));
    // A row that already has children was filled by an earlier unfolding, and filling it again
    // would show each column twice.
    if (!table || row->childCount() > 0)
        return;
    for (int index = 0; index < table->nGetNbRubrique(); ++index)
    {
        const auto column = table->piGetRubriqueIndice(index);
        if (column->bEstMasquee())
            continue;
        auto* child = new QTreeWidgetItem(row, {gui::toQt(column->pszGetNom())});
        child->setIcon(0, gui::icon(pictureOf(*column)));
        child->setToolTip(0, gui::toQt(column->GetNomType()));
    }
}

bool TableTree::hasMatchingColumn(int index) const
{
    // Asks the analysis rather than the rows, since a table that was never unfolded has no
    // children to search.
    const auto table = m_analysis->piGetFichier(index);
    for (int column = 0; table && column < table->nGetNbRubrique(); ++column)
    {
        if (matchesFilter(gui::toQt(table->piGetRubriqueIndice(column)->pszGetNom()), m_filter))
            return true;
    }
    return false;
}

void TableTree::setFilter(const QString& filter)
{
    m_filter = filter;
    for (int index = 0; index < topLevelItemCount(); ++index)
    {
        QTreeWidgetItem* row = topLevelItem(index);
        // A table stays when its own name or that of one of its columns matches. Its column rows
        // are not filtered, so unfolding it shows them all.
        row->setHidden(!matchesFilter(row->text(0), filter) && !hasMatchingColumn(index));
    }
}

// Double-clicked, or Enter on it, a column goes to the query in front as if it were dropped on its diagram, with the
// other columns selected. A table adds nothing: a double click opens or closes it.
void TableTree::addToQuery(QTreeWidgetItem* item)
{
    docview::View* view = item->parent() ? docview::Application::instance().activeView() : nullptr;
    gui::Window* diagram = view ? view->window() : nullptr;
    if (!diagram)
        return;
    // The column acted on comes first, whether it is selected or not, and is skipped in the
    // selection so as not to be sent twice. Selected tables are left out.
    QList<QTreeWidgetItem*> columns{item};
    for (QTreeWidgetItem* selected : selectedItems())
        if (selected != item && selected->parent())
            columns.append(selected);
    diagram->onDrop(packageOf(columns), {});
}

void TableTree::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on a table, like all other keys, keeps the tree's usual behaviour.
    if (enter && currentItem() && currentItem()->parent())
        return addToQuery(currentItem());
    QTreeWidget::keyPressEvent(event);
}

QMimeData* TableTree::mimeData(const QList<QTreeWidgetItem*>& items) const
{
    // Qt takes ownership of the object returned here, hence the release.
    return gui::toMimeData(packageOf(items)).release();
}

// A table goes as its columns: dropped on a query, they are offered to it, and none is taken unless the user keeps it.
gui::DataPackage TableTree::packageOf(const QList<QTreeWidgetItem*>& items) const
{
    QList<std::pair<QString, QString>> columns;
    QStringList names;
    for (const QTreeWidgetItem* item : items)
    {
        const QString table = (item->parent() ? item->parent() : item)->text(0);
        // The text and the block differ for a table: dragging CLIENT with columns ID and NOM gives
        // the text "CLIENT" but two entries in the block, while the column NOM alone gives
        // "CLIENT.NOM" and one entry.
        names.append(item->parent() ? table + '.' + item->text(0) : table);
        if (item->parent())
            columns.append({table, item->text(0)});
        else if (const auto file = m_analysis ? m_analysis->piGetFichierParNom(gui::fromQt(table)) : nullptr)
            for (int index = 0; index < file->nGetNbRubrique(); ++index)
                if (const auto column = file->piGetRubriqueIndice(index); !column->bEstMasquee())
                    columns.append({table, gui::toQt(column->pszGetNom())});
    }

    QByteArray bytes;
    QDataStream block(&bytes, QIODevice::WriteOnly);
    // QDataStream writes the high byte first unless told otherwise, so this must come before the
    // first number.
    block.setByteOrder(QDataStream::LittleEndian);
    // The cast fixes the count at four bytes, whatever the width of size(). One column C of a
    // table T makes 15 bytes: 2 for the version, 4 for the count, 2 for the kind, and 1 + 2 + 2 +
    // 1 + 1 for the texts.
    block << dragVersion << static_cast<quint32>(columns.size());
    for (const auto& [table, column] : columns)
    {
        block << draggedColumn;
        // The empty texts still write their closing zero, which keeps the table and the column in
        // second and third place.
        for (const QString& text : {QString(), table, column, QString(), QString()})
            writeText(block, text);
    }

    // The text is for the code pane.
    gui::DataPackage data{gui::fromQt(names.join(", "))};
    data.blocks[Text(dragFormat)].assign(bytes.begin(), bytes.end());
    return data;
}

}  // namespace host

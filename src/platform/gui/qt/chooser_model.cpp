/*
 * Decides which entries the toolkit's file chooser shows and how their cells read.
 * prepareFileDialog puts a ChooserModel between the dialog's file system model and its views; rows
 * then pass through filterAcceptsRow and cells through data, while sorting is handed down to the
 * source. Over any other kind of source model, rows and cells pass unchanged.
 */
#include "platform/gui/qt/chooser_model.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSplitter>
#include <QTreeView>

namespace gui
{
namespace
{

// The columns of QFileSystemModel.
enum Column
{
    NameColumn,
    SizeColumn,
    TypeColumn,
    DateColumn,
};

const QLocale& french()
{
    static const QLocale locale(QLocale::French, QLocale::France);
    return locale;
}

}  // namespace

bool ChooserModel::isWorkFile(const QString& name)
{
    // The digits must be lower case and the second group is optional: ".~0012ab9f.tmp" matches,
    // ".~0012AB9F.tmp" does not.
    static const QRegularExpression provisional(R"(^\.~[0-9a-f]{8}(-[0-9a-f]{8})?\.tmp$)");
    return name.startsWith('$') || provisional.match(name).hasMatch();
}

bool ChooserModel::filterAcceptsRow(int row, const QModelIndex& parent) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    const QModelIndex entry = sourceModel()->index(row, NameColumn, parent);
    // Folders are kept whatever their name, even one that begins with "$".
    return !files || files->isDir(entry) || !isWorkFile(files->fileName(entry));
}

QVariant ChooserModel::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    // Only the shown text of the size, type and date columns is rewritten; icons, alignment and
    // names come from the source.
    if (!files || role != Qt::DisplayRole || index.column() == NameColumn)
        return QSortFilterProxyModel::data(index, role);

    // Hidden files shift the row numbers, so the source must be asked with its own index.
    const QModelIndex entry = mapToSource(index);
    if (index.column() == DateColumn)
        return french().toString(files->lastModified(entry), "dd/MM/yyyy HH:mm");
    // A folder shows no size, and its kind keeps the toolkit's wording.
    if (files->isDir(entry))
        return index.column() == TypeColumn ? QSortFilterProxyModel::data(index, role) : QVariant();
    // One decimal: 1536 bytes reads as 1,5 followed by its unit.
    if (index.column() == SizeColumn)
        return french().formattedDataSize(files->size(entry), 1);
    // A kind that the system does not know is better told by its extension than called unknown.
    if (const QFileInfo file = files->fileInfo(entry);
        QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension).isDefault() && !file.suffix().isEmpty())
        return "Fichier " + file.suffix().toUpper();
    return QSortFilterProxyModel::data(index, role);
}

// The folder's own order, folders first.
void ChooserModel::sort(int column, Qt::SortOrder order)
{
    // The proxy holds no order of its own, so its rows follow the source's.
    if (sourceModel())
        sourceModel()->sort(column, order);
}

void prepareFileDialog(QFileDialog& dialog)
{
    constexpr QSize roomy(820, 520);
    // The proxy and the child widgets sought below belong to the toolkit's own chooser; a native
    // one would use neither.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new ChooserModel(&dialog));
    constexpr int placesWidth = 170;
    // The larger of each dimension wins: a hint of 700 by 600 gives 820 by 600.
    dialog.resize(dialog.sizeHint().expandedTo(roomy));
    // The children are found by the names the toolkit gives them, and one that is not found is
    // skipped. The widths are 170 and 650, which Qt treats as proportions if the room differs.
    if (auto* split = dialog.findChild<QSplitter*>("splitter"))
        split->setSizes({placesWidth, roomy.width() - placesWidth});
    // The names take the room that the other columns leave, and those show whole.
    if (auto* list = dialog.findChild<QTreeView*>("treeView"))
    {
        QHeaderView& header = *list->header();
        header.setStretchLastSection(false);
        header.setSectionResizeMode(QHeaderView::ResizeToContents);
        header.setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

}  // namespace gui

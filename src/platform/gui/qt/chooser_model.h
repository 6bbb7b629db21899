#pragma once

#include <QSortFilterProxyModel>

class QFileDialog;

namespace gui
{

// What the file chooser lists of a folder: the user's files, with their dates and sizes in French whatever the
// process's locale, and without the files that the program keeps beside them for itself.
class ChooserModel final : public QSortFilterProxyModel
{
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // A save's provisional copy, ".~XXXXXXXX-XXXXXXXX.tmp", and the note of who edits a file, "$" and its name.
    static bool isWorkFile(const QString& name);

    QVariant data(const QModelIndex& index, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

private:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;
};

// The toolkit's own chooser, never the desktop's, listing through a ChooserModel, its columns whole.
void prepareFileDialog(QFileDialog& dialog);

}  // namespace gui

#pragma once

#include <QString>

class QLineEdit;
class QTreeWidget;
class QWidget;

namespace host
{

// The look of the main window, in the colours of the palette. It names its widgets, and leaves dialogs alone.
QString mainStyleSheet();

// The strip above a pane. What is added to its layout goes to the right of the title.
QWidget* createPaneHeader(const QString& title);

// A tree as the side panes show it, under a field that filters it.
QWidget* createFilteredTree(QTreeWidget* tree, QLineEdit* filter, const QString& placeholder);

// Whether a name answers to what was typed in such a field, whatever its case and accents.
bool matchesFilter(const QString& name, const QString& filter);

}  // namespace host

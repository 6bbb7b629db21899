#pragma once

class QTableView;

namespace host::engine
{

// The cells of that column hold RTF. They wrap, and rows grow to show the whole of them.
void showRichText(QTableView& view, int column);

}  // namespace host::engine

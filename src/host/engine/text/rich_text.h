#pragma once

#include <QColor>
#include <QString>

class QTextDocument;

namespace host::engine
{

using ColorFilter = QColor (*)(const QColor&);

// Fills a document from RTF: bold, italic, underline, colours, paragraphs and any character. Fonts and sizes stay
// the desktop's. A text that is not RTF shows as it is.
void setRichText(QTextDocument& document, const QString& text, ColorFilter adaptColor);

QString plainTextOf(const QString& text);

}  // namespace host::engine

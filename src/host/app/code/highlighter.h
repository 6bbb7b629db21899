#pragma once

#include "contract/langage.h"

#include <QSyntaxHighlighter>

#include <functional>

namespace host
{

// Colours each line as the module's language cuts it.
class Highlighter final : public QSyntaxHighlighter
{
public:
    using Lexer = std::function<std::vector<stJeton>(TextView line)>;

    Highlighter(QTextDocument* document, Lexer lexer);

private:
    void highlightBlock(const QString& line) override;

    Lexer m_lexer;
};

}  // namespace host

#include "host/app/code/highlighter.h"

#include "platform/gui/qt/bridge.h"

namespace host
{

namespace
{

constexpr qsizetype longestColouredLine = 10'000;

struct TokenLook
{
    eJeton kind;
    QRgb onLight;
    QRgb onDark;
    bool bold = false;
};

constexpr TokenLook tokenLooks[] = {
    {eJeton::MotSQL, 0x1D4ED8, 0x7DB3FF, true}, {eJeton::Fonction, 0x7C3AED, 0xC4A7FF},
    {eJeton::Fichier, 0x0F766E, 0x5EEAD4},      {eJeton::NomAnalyse, 0x0F766E, 0x5EEAD4},
    {eJeton::Chaine, 0xB45309, 0xF6C177},       {eJeton::Nombre, 0xB91C1C, 0xFCA5A5},
    {eJeton::Parametre, 0xA21CAF, 0xF0ABFC},    {eJeton::Commentaire, 0x6B7280, 0x9CA3AF},
};

QTextCharFormat formatOf(eJeton kind)
{
    QTextCharFormat format;
    const auto* look = std::ranges::find(tokenLooks, kind, &TokenLook::kind);
    if (look == std::end(tokenLooks))
        return format;
    format.setForeground(QColor(gui::isDarkPalette() ? look->onDark : look->onLight));
    format.setFontWeight(look->bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(kind == eJeton::Commentaire);
    return format;
}

}  // namespace

Highlighter::Highlighter(QTextDocument* document, Lexer lexer) : QSyntaxHighlighter(document), m_lexer(std::move(lexer))
{
}

void Highlighter::highlightBlock(const QString& line)
{
    // Laying out a line takes time that grows with the square of its coloured words: a line of many thousands, such
    // as a long pasted IN list, would hold the window for minutes. It is shown plain.
    if (line.size() > longestColouredLine)
        return;
    int start = 0;
    for (const stJeton& token : m_lexer(gui::fromQt(line)))
    {
        setFormat(start, token.nLongueur, formatOf(token.eGenre));
        start += token.nLongueur;
    }
}

}  // namespace host

/*
 * Reads RTF into a QTextDocument and then tidies its blanks. RtfReader cuts the source into tokens
 * and inserts text in the format of the current group; braces save and restore that state, and
 * some words send what follows to the colour table or nowhere. Once the whole text is in place,
 * typeset edits it, leaving quoted values alone. Text without the RTF header skips both steps.
 */
#include "host/engine/text/rich_text.h"

#include "platform/gui/qt/bridge.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>

namespace host::engine
{
namespace
{

class RtfReader
{
public:
    RtfReader(QTextDocument& document, ColorFilter adaptColor) : m_cursor(&document), m_adaptColor(adaptColor) {}

    void read(const QString& rtf)
    {
        // The order of the alternatives matters: \' with two hex digits must be tried before the
        // single symbol, which would also match the quote. The blank after a word is its delimiter
        // and is swallowed, so "\b text" inserts "text". Bare line ends match nothing and vanish.
        static const QRegularExpression token(
            R"(\\(?<word>[a-zA-Z]+)(?<number>-?[0-9]+)? ?|\\'(?<byte>[0-9a-fA-F]{2})|\\(?<symbol>.)|(?<brace>[{}])|(?<text>[^\\{}\r\n]+))",
            QRegularExpression::DotMatchesEverythingOption);
        for (const QRegularExpressionMatch& match : token.globalMatch(rtf))
        {
            // A word without a number counts as 1, so "\b" turns bold on and "\b0" turns it off.
            if (match.hasCaptured("word"))
                onWord(match.captured("word").toLower(),
                       match.hasCaptured("number") ? match.captured("number").toInt() : 1);
            else if (match.hasCaptured("byte"))
                onText(gui::toQt(os::fromCodePage(QByteArray::fromHex(match.captured("byte").toLatin1()).toStdString(),
                                                  os::codePage1252)));
            else if (match.hasCaptured("symbol"))
                onSymbol(match.captured("symbol").front());
            else if (match.hasCaptured("brace"))
                onBrace(match.captured() == "{");
            else
                onText(match.captured());
        }
    }

private:
    enum class Destination
    {
        Document,
        ColorTable,
        Ignored
    };

    // The state that an opening brace saves and its closing brace brings back.
    struct Scope
    {
        QTextCharFormat format;
        Destination destination = Destination::Document;
        int fallbackLength = 1;  // of what follows a \u for readers that lack Unicode
    };

    void onBrace(bool opens)
    {
        // A fallback never reaches across a brace.
        m_toSkip = 0;
        // The new group goes on with a copy of the outer state. In "{\b x} y" only the x is bold,
        // and an ignored group stops being ignored at its end. A closing brace too many is passed
        // over.
        if (opens)
            m_outer.append(m_scope);
        else if (!m_outer.isEmpty())
            m_scope = m_outer.takeLast();
    }

    void onSymbol(QChar symbol)
    {
        // The group is skipped up to its closing brace. Escaped braces and backslashes, by
        // contrast, are text that stands for itself.
        if (symbol == '*')
            m_scope.destination = Destination::Ignored;
        else
            onText(symbol == '~' ? QChar(QChar::Nbsp) : symbol);
    }

    void onWord(const QString& word, int number)
    {
        // Inside a colour table words name components, so that test comes before those for text
        // and format.
        if (word == "fonttbl")
            m_scope.destination = Destination::Ignored;
        else if (word == "colortbl")
            m_scope.destination = Destination::ColorTable;
        else if (m_scope.destination == Destination::ColorTable)
            setComponent(word, std::clamp(number, 0, 255));
        else if (word == "par" || word == "line" || word == "tab")
            insert(word == "tab" ? "\t" : "\n");
        else if (word == "uc")
            m_scope.fallbackLength = std::max(number, 0);
        else if (word == "u")
        {
            // RTF writes the number as a signed 16-bit one, and the cast brings it back: -3913
            // becomes U+F0B7. A character beyond 16 bits arrives as two such words, one for each
            // surrogate.
            insert(QChar(static_cast<char16_t>(number)));
            m_toSkip = m_scope.fallbackLength;
        }
        else
            changeFormat(word, number);
    }

    void changeFormat(const QString& word, int number)
    {
        // Changes the current scope alone, so the end of the group undoes it. Words not listed
        // here have no effect.
        QTextCharFormat& format = m_scope.format;
        if (word == "b")
            format.setFontWeight(number ? QFont::Bold : QFont::Normal);
        else if (word == "i")
            format.setFontItalic(number != 0);
        else if (word == "ul" || word == "ulnone")
            format.setFontUnderline(word == "ul" && number != 0);
        else if (word == "plain")
            format = {};
        else if (word == "cf" && m_colors.value(number).isValid())
            format.setForeground(m_adaptColor(m_colors[number]));
        else if (word == "cf")
            format.clearForeground();
    }

    void setComponent(const QString& name, int value)
    {
        // The first component starts from black: \red255 gives 255, 0, 0, and \green128 after it
        // 255, 128, 0.
        const QColor former = m_color.isValid() ? m_color : QColor(Qt::black);
        m_color.setRgb(name == "red" ? value : former.red(), name == "green" ? value : former.green(),
                       name == "blue" ? value : former.blue());
    }

    void onText(const QString& text)
    {
        // Each semicolon closes an entry, even an empty one, which is kept as an invalid colour to
        // hold its number. After "{\colortbl;\red255\green0\blue0;}", \cf1 is red, while \cf0
        // finds no valid colour and clears the foreground.
        if (m_scope.destination == Destination::ColorTable)
            for (qsizetype ends = text.count(';'); ends > 0; --ends)
                m_colors.append(std::exchange(m_color, QColor()));

        // The fallback may be longer than this piece of text; the rest is then taken from the
        // next.
        const qsizetype skipped = std::min(m_toSkip, text.size());
        m_toSkip -= skipped;
        insert(text.mid(skipped));
    }

    void insert(const QString& text)
    {
        // Text for the colour table or an ignored group ends here.
        if (m_scope.destination == Destination::Document)
            m_cursor.insertText(text, m_scope.format);
    }

    QTextCursor m_cursor;
    ColorFilter m_adaptColor;
    Scope m_scope;
    QList<Scope> m_outer;
    QList<QColor> m_colors;
    QColor m_color;
    qsizetype m_toSkip = 0;
};

// A value between quotes is shown as it is. A quote opens one after a blank, a bracket or an operator; inside a word
// it is an apostrophe.
QList<bool> outsideValues(const QString& text)
{
    // One flag for each character. In "a = 'x  y'" both blanks between the quotes are marked false
    // and so survive typeset. A value that is never closed runs to the end of the text.
    QList<bool> outside(text.size(), true);
    bool inValue = false;
    for (qsizetype at = 0; at < text.size(); ++at)
    {
        // The branch after this one steps over a doubled quote as a pair, so 'it''s' closes at its
        // last quote.
        if (text[at] == '\'' && !inValue)
            inValue = at == 0 || text[at - 1].isSpace() || QStringView(u"(<=>,").contains(text[at - 1]);
        else if (text[at] == '\'' && at + 1 < text.size() && text[at + 1] == '\'')
            outside[at++] = false;
        else if (text[at] == '\'')
            inValue = false;
        else
            outside[at] = !inValue;
    }
    return outside;
}

// A sentence made of pieces that each bring their own blanks shows as a typeset one: a blank between words, none
// at the start of a line or before its full stop, and "de le" as "du".
void typeset(QTextDocument& document)
{
    struct Edit
    {
        qsizetype at;
        qsizetype length;
        QString replacement;
    };
    // Offsets in the raw text are cursor positions, which the edits below rely on.
    const QString text = document.toRawText();
    const QList<bool> outside = outsideValues(text);
    const auto isBreak = [](QChar unit) { return unit == QChar::ParagraphSeparator || unit == QChar::LineSeparator; };
    QList<Edit> edits;
    for (qsizetype at = 0; at < text.size(); ++at)
    {
        if (!outside[at])
            continue;
        // Only the ordinary blank counts; a no-break space from \~ stays.
        if (text[at] == ' ')
        {
            qsizetype end = at;
            while (end < text.size() && text[end] == ' ' && outside[end])
                ++end;
            const bool startsLine = at == 0 || isBreak(text[at - 1]);
            // The character after the sign decides: the blank goes in "end ." but stays in "x .5".
            const bool endsSentence = end < text.size() && QStringView(u".,").contains(text[end]) &&
                                      (end + 1 == text.size() || text[end + 1].isSpace());
            // Two blanks between words lose one; at the start of a line or the end of the text
            // none is kept.
            const qsizetype kept = startsLine || endsSentence || end == text.size() ? 0 : 1;
            if (end - at > kept)
                edits.append({at + kept, end - at - kept, {}});
            // The loop steps on to `end`, the first character after the blanks.
            at = end - 1;
        }
        else if ((at == 0 || text[at - 1] == ' ') && QStringView(text).mid(at).startsWith(u"de le ") && outside[at + 5])
            edits.append({at, 5, "du"});
        else if ((at == 0 || text[at - 1] == ' ') && QStringView(text).mid(at).startsWith(u"de les ") &&
                 outside[at + 6])
            edits.append({at, 6, "des"});
    }
    QTextCursor cursor(&document);
    // From the last edit to the first, since each one shifts whatever comes after it.
    for (auto edit = edits.rbegin(); edit != edits.rend(); ++edit)
    {
        cursor.setPosition(static_cast<int>(edit->at));
        cursor.setPosition(static_cast<int>(edit->at + edit->length), QTextCursor::KeepAnchor);
        cursor.insertText(edit->replacement);
    }
}

}  // namespace

void setRichText(QTextDocument& document, const QString& text, ColorFilter adaptColor)
{
    // Such text is shown unedited, without the tidying of blanks.
    if (!text.startsWith("{\\rtf"))
        return document.setPlainText(text);

    document.clear();
    // One layout for the whole text.
    QTextCursor batch(&document);
    // The block belongs to the document, so it also covers what the other cursors change.
    batch.beginEditBlock();
    RtfReader(document, adaptColor).read(text);
    // Runs last because blanks that meet may come from different tokens.
    typeset(document);
    batch.endEditBlock();
}

QString plainTextOf(const QString& text)
{
    QTextDocument document;
    // The colours are lost in plain text, so the filter returns them unchanged.
    setRichText(document, text, [](const QColor& color) { return color; });
    return document.toPlainText();
}

}  // namespace host::engine

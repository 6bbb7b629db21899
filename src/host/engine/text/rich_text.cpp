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
        static const QRegularExpression token(
            R"(\\(?<word>[a-zA-Z]+)(?<number>-?[0-9]+)? ?|\\'(?<byte>[0-9a-fA-F]{2})|\\(?<symbol>.)|(?<brace>[{}])|(?<text>[^\\{}\r\n]+))",
            QRegularExpression::DotMatchesEverythingOption);
        for (const QRegularExpressionMatch& match : token.globalMatch(rtf))
        {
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

    struct Scope
    {
        QTextCharFormat format;
        Destination destination = Destination::Document;
        int fallbackLength = 1;  // of what follows a \u for readers that lack Unicode
    };

    void onBrace(bool opens)
    {
        m_toSkip = 0;
        if (opens)
            m_outer.append(m_scope);
        else if (!m_outer.isEmpty())
            m_scope = m_outer.takeLast();
    }

    void onSymbol(QChar symbol)
    {
        if (symbol == '*')
            m_scope.destination = Destination::Ignored;
        else
            onText(symbol == '~' ? QChar(QChar::Nbsp) : symbol);
    }

    void onWord(const QString& word, int number)
    {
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
            insert(QChar(static_cast<char16_t>(number)));
            m_toSkip = m_scope.fallbackLength;
        }
        else
            changeFormat(word, number);
    }

    void changeFormat(const QString& word, int number)
    {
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
        const QColor former = m_color.isValid() ? m_color : QColor(Qt::black);
        m_color.setRgb(name == "red" ? value : former.red(), name == "green" ? value : former.green(),
                       name == "blue" ? value : former.blue());
    }

    void onText(const QString& text)
    {
        if (m_scope.destination == Destination::ColorTable)
            for (qsizetype ends = text.count(';'); ends > 0; --ends)
                m_colors.append(std::exchange(m_color, QColor()));

        const qsizetype skipped = std::min(m_toSkip, text.size());
        m_toSkip -= skipped;
        insert(text.mid(skipped));
    }

    void insert(const QString& text)
    {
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

}  // namespace

void setRichText(QTextDocument& document, const QString& text, ColorFilter adaptColor)
{
    if (!text.startsWith("{\\rtf"))
        return document.setPlainText(text);

    document.clear();
    // One layout for the whole text.
    QTextCursor batch(&document);
    batch.beginEditBlock();
    RtfReader(document, adaptColor).read(text);
    batch.endEditBlock();
}

QString plainTextOf(const QString& text)
{
    QTextDocument document;
    setRichText(document, text, [](const QColor& color) { return color; });
    return document.toPlainText();
}

}  // namespace host::engine

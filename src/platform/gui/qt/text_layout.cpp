#include "platform/gui/qt/text_layout.h"

#include "platform/gui/qt/bridge.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QThread>
#include <QtMath>

namespace gui
{
namespace
{

constexpr int unlimitedWidth = 1 << 22;
constexpr int tabWidth = 32;

QString withLineSeparators(const QFont& font, TextView text, int width, Overflow overflow)
{
    QStringList lines = toQt(text).remove('\r').split('\n');
    if (overflow == Overflow::ElideEnd || overflow == Overflow::ElideMiddle)
    {
        const QFontMetricsF metrics(font);
        for (QString& line : lines)
            line = metrics.elidedText(line, overflow == Overflow::ElideEnd ? Qt::ElideRight : Qt::ElideMiddle, width);
    }
    return lines.join(QChar::LineSeparator);
}

qreal offset(Align align, qreal spare)
{
    return align == Align::Start ? 0 : align == Align::Center ? spare / 2 : spare;
}

Size roundedUp(QSizeF size)
{
    return {qCeil(size.width()), qCeil(size.height())};
}

struct LayoutKey
{
    QFont font;
    QString text;
    int width;
    Overflow overflow;

    friend bool operator==(const LayoutKey&, const LayoutKey&) = default;
};

size_t qHash(const LayoutKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.font, key.text, key.width, static_cast<int>(key.overflow));
}

}  // namespace

std::shared_ptr<const TextLayout> TextLayout::of(const Font& font, TextView text, int width, Overflow overflow)
{
    // Keyed by the font as resolved, so that a change of the application's font is a change of key. Only the
    // application's thread keeps them: layouts are not to be shared between threads.
    QFont native = toQt(font);
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return std::make_shared<const TextLayout>(native, text, width, overflow);

    // A layout keeps its glyphs, some tens of bytes a character. A long text edited step by step, as a query's
    // sentence is, would leave hundreds of megabytes of its former layouts behind: long texts have places of their
    // own, apart from the many short ones, and a bound on their characters.
    constexpr qsizetype longText = 512;
    constexpr qsizetype maxLayouts = 1024;
    constexpr qsizetype maxLongLayouts = 16;
    constexpr qsizetype maxLongCharacters = 1 << 18;
    // Never deleted: their fonts cannot be released once the application is gone.
    static auto& layouts = *new QHash<LayoutKey, std::shared_ptr<const TextLayout>>;
    static auto& longLayouts = *new QHash<LayoutKey, std::shared_ptr<const TextLayout>>;
    static qsizetype longCharacters = 0;
    // A line that is neither wrapped nor elided does not depend on the width.
    LayoutKey key{std::move(native), toQt(text), overflow == Overflow::Clip ? 0 : width, overflow};
    const bool isLong = key.text.size() >= longText;
    auto& cache = isLong ? longLayouts : layouts;
    if (const auto found = cache.constFind(key); found != cache.constEnd())
        return *found;
    if (!isLong && layouts.size() >= maxLayouts)
        layouts.clear();
    if (isLong && (longLayouts.size() >= maxLongLayouts || longCharacters + key.text.size() > maxLongCharacters))
    {
        longLayouts.clear();
        longCharacters = 0;
    }
    if (isLong)
        longCharacters += key.text.size();
    auto layout = std::make_shared<const TextLayout>(key.font, text, width, overflow);
    cache.insert(std::move(key), layout);
    return layout;
}

TextLayout::TextLayout(const QFont& native, TextView text, int width, Overflow overflow)
{
    const bool wraps = overflow == Overflow::Wrap;
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setTabStopDistance(tabWidth);
    option.setUseDesignMetrics(true);
    m_layout.setFont(native);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);
    m_layout.setText(withLineSeparators(native, text, width, overflow));

    const int step = qCeil(QFontMetricsF(native).height());
    m_layout.beginLayout();
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine())
    {
        line.setLineWidth(wraps ? width : unlimitedWidth);
        line.setPosition({0, m_size.height()});
        m_size = {std::max(m_size.width(), line.naturalTextWidth()), m_size.height() + step};
    }
    m_layout.endLayout();
}

void TextLayout::draw(QPainter& painter, const QRectF& rect, TextFormat format) const
{
    const qreal top = rect.top() + qFloor(offset(format.vertical, rect.height() - m_size.height()));
    for (int i = 0; i < m_layout.lineCount(); ++i)
    {
        const QTextLine line = m_layout.lineAt(i);
        line.draw(&painter, {rect.left() + offset(format.horizontal, rect.width() - line.naturalTextWidth()), top});
    }
}

Size measureText(const Font& font, TextView text)
{
    return roundedUp(TextLayout::of(font, text, 0, Overflow::Clip)->size());
}

Size measureWrappedText(const Font& font, TextView text, int width)
{
    return roundedUp(TextLayout::of(font, text, width, Overflow::Wrap)->size());
}

int lineHeight(const Font& font)
{
    return qCeil(QFontMetricsF(toQt(font)).height());
}

Text elideText(const Font& font, TextView text, int width)
{
    return fromQt(QFontMetricsF(toQt(font)).elidedText(toQt(text), Qt::ElideRight, width));
}

}  // namespace gui

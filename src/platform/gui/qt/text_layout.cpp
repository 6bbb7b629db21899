#include "platform/gui/qt/text_layout.h"

#include "platform/gui/qt/bridge.h"

#include <QFontMetricsF>
#include <QPainter>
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

}  // namespace

TextLayout::TextLayout(const Font& font, TextView text, int width, Overflow overflow)
{
    const QFont native = toQt(font);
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
    return roundedUp(TextLayout(font, text, 0, Overflow::Clip).size());
}

Size measureWrappedText(const Font& font, TextView text, int width)
{
    return roundedUp(TextLayout(font, text, width, Overflow::Wrap).size());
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

#pragma once

#include "platform/gui/font.h"

#include <QTextLayout>

#include <memory>

namespace gui
{

// A text broken into lines. Measuring and drawing share it, so that they cannot disagree.
class TextLayout
{
public:
    TextLayout(const QFont& font, TextView text, int width, Overflow overflow);

    // A text is measured, then drawn, then drawn again at each repaint and in the navigator: it is laid out once.
    static std::shared_ptr<const TextLayout> of(const Font& font, TextView text, int width, Overflow overflow);

    QSizeF size() const { return m_size; }
    void draw(QPainter& painter, const QRectF& rect, TextFormat format) const;

private:
    QTextLayout m_layout;
    QSizeF m_size{0, 0};
};

}  // namespace gui

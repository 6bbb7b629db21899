#pragma once

#include "platform/gui/font.h"

#include <QTextLayout>

namespace gui
{

// A text broken into lines. Measuring and drawing share it, so that they cannot disagree.
class TextLayout
{
public:
    TextLayout(const Font& font, TextView text, int width, Overflow overflow);

    QSizeF size() const { return m_size; }
    void draw(QPainter& painter, const QRectF& rect, TextFormat format) const;

private:
    QTextLayout m_layout;
    QSizeF m_size{0, 0};
};

}  // namespace gui

/*
 * Draws shapes, lines, text and pictures through a QPainter that the caller owns and must keep
 * alive. Values of this namespace become Qt pens, brushes and rectangles just before each native
 * call. Outlined rectangles and ellipses go through prepareShape, lines, polygons and points
 * through pixelCentres, which place the stroke relative to the pixel grid. A pen or brush stays
 * selected after a call, so a method that needs one selects it first. Transform, clip and opacity
 * stay in force until the enclosing Saved restores them.
 */
#include "platform/gui/painter.h"

#include "platform/gui/image.h"
#include "platform/gui/qt/bridge.h"
#include "platform/gui/qt/text_layout.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QSvgRenderer>

#include <cmath>

namespace gui
{
namespace
{

QPen nativePen(const Pen& pen)
{
    // The same alpha test decides the inset in prepareShape and the shift in pixelCentres; the
    // three must agree on when there is no outline.
    if (pen.color.alpha == 0)
        return Qt::NoPen;
    const Qt::PenStyle style = pen.style == LineStyle::Dash  ? Qt::DashLine
                               : pen.style == LineStyle::Dot ? Qt::DotLine
                                                             : Qt::SolidLine;
    QPen native(toQt(pen.color), pen.width, style, Qt::RoundCap, Qt::RoundJoin);
    if (pen.style != LineStyle::Solid)
        native.setDashOffset(pen.dashOffset);
    return native;
}

QBrush nativeBrush(const Brush& brush, const QRectF& shape)
{
    // Equal ends need no gradient, and a transparent one gives the empty brush, which fills
    // nothing.
    if (brush.from == brush.to)
        return brush.from.alpha == 0 ? QBrush() : QBrush(toQt(brush.from));
    QLinearGradient gradient(shape.topLeft(),
                             brush.direction == Orientation::Horizontal ? shape.topRight() : shape.bottomLeft());
    gradient.setColorAt(0, toQt(brush.from));
    gradient.setColorAt(1, toQt(brush.to));
    return gradient;
}

// Selects the pen and the brush, and answers the line along which the pen stays inside the rectangle.
QRectF prepareShape(QPainter& painter, const Rect& rect, const Pen& pen, const Brush& brush)
{
    const QRectF outer(toQt(rect));
    // A stroke lies half on each side of its line. A rectangle from 0 to 10 with a pen of 2 is
    // drawn along 1 to 9, so the ink covers 0 to 10.
    const qreal inset = pen.color.alpha == 0 ? 0 : pen.width / 2;
    painter.setPen(nativePen(pen));
    // The gradient spans the outer rectangle, so its end colours do not move with the width of the
    // pen.
    painter.setBrush(nativeBrush(brush, outer));
    return outer.adjusted(inset, inset, -inset, -inset);
}

// A line of odd width is sharp when it runs through the middle of pixels.
QPolygonF pixelCentres(std::span<const Point> points, const Pen& pen)
{
    // With a pen of 1, the point (3, 4) becomes (3.5, 4.5); with a pen of 2 it stays on the pixel
    // edge.
    const qreal shift = qRound(pen.width) % 2 == 1 && pen.color.alpha != 0 ? 0.5 : 0;
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point point : points)
        polygon.append({point.x + shift, point.y + shift});
    return polygon;
}

QPointF towards(QPointF corner, QPointF neighbour, qreal radius)
{
    const QLineF side(corner, neighbour);
    // Stopping at half the side keeps the curves at its two ends from overlapping: on a side of
    // 10, a radius of 8 gives 5. A side without length would divide by zero.
    return side.length() > 0 ? side.pointAt(std::min(0.5, radius / side.length())) : corner;
}

}  // namespace

Painter::Painter(QPainter& native) : m_native(native)
{
    m_native.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

Painter::Saved::Saved(Painter& painter) : m_painter(painter)
{
    m_painter.m_native.save();
}

Painter::Saved::~Saved()
{
    m_painter.m_native.restore();
}

void Painter::translate(Point by)
{
    m_native.translate(toQt(by));
}

void Painter::scale(double factor)
{
    m_native.scale(factor, factor);
}

void Painter::clipTo(const Rect& rect)
{
    // A further clip can only narrow the one in force; widening it again takes the end of a Saved.
    m_native.setClipRect(toQt(rect), m_native.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

double Painter::scaleFactor() const
{
    const QTransform& transform = m_native.worldTransform();
    // The length of the transformed horizontal unit vector, so a rotation does not change the
    // result: a scale of 2 gives 2 at every angle.
    return std::hypot(transform.m11(), transform.m12());
}

Rect Painter::visibleArea() const
{
    if (m_native.hasClipping())
        return fromQt(m_native.clipBoundingRect().toAlignedRect());
    const QPaintDevice& device = *m_native.device();
    const QRectF surface(0, 0, device.width() / device.devicePixelRatioF(),
                         device.height() / device.devicePixelRatioF());
    // Without a clip, the whole surface is mapped back to the caller's coordinates and rounded
    // outwards, so that partly visible pixels count.
    return fromQt(m_native.worldTransform().inverted().mapRect(surface).toAlignedRect());
}

void Painter::setOpacity(double opacity)
{
    m_native.setOpacity(opacity);
}

void Painter::fillRect(const Rect& rect, const Brush& brush)
{
    m_native.fillRect(toQt(rect), nativeBrush(brush, toQt(rect)));
}

void Painter::drawRect(const Rect& rect, const Pen& pen, const Brush& brush)
{
    m_native.drawRect(prepareShape(m_native, rect, pen, brush));
}

void Painter::drawRoundedRect(const Rect& rect, double radius, const Pen& pen, const Brush& brush)
{
    // The radius belongs to the middle of the stroke: with a radius of 4 and a pen of 2, the outer
    // edge curves at 5.
    m_native.drawRoundedRect(prepareShape(m_native, rect, pen, brush), radius, radius);
}

void Painter::drawEllipse(const Rect& rect, const Pen& pen, const Brush& brush)
{
    m_native.drawEllipse(prepareShape(m_native, rect, pen, brush));
}

void Painter::drawPolygon(std::span<const Point> points, const Pen& pen, const Brush& brush)
{
    const QPolygonF polygon = pixelCentres(points, pen);
    m_native.setPen(nativePen(pen));
    m_native.setBrush(nativeBrush(brush, polygon.boundingRect()));
    m_native.drawPolygon(polygon);
}

void Painter::drawLine(Point from, Point to, const Pen& pen)
{
    const Point ends[] = {from, to};
    drawPolyline(ends, pen);
}

void Painter::drawPolyline(std::span<const Point> points, const Pen& pen, double cornerRadius)
{
    // A line needs two ends, and first() and last() below need a polygon that is not empty.
    if (points.size() < 2)
        return;

    const QPolygonF line = pixelCentres(points, pen);
    QPainterPath path(line.first());
    for (qsizetype i = 1; i + 1 < line.size(); ++i)
    {
        // Each inner point is cut short on both sides, with the point itself as control of the
        // curve between. With a radius of 0, towards() answers the corner itself and the line
        // stays sharp.
        path.lineTo(towards(line[i], line[i - 1], cornerRadius));
        if (cornerRadius > 0)
            path.quadTo(line[i], towards(line[i], line[i + 1], cornerRadius));
    }
    path.lineTo(line.last());
    m_native.strokePath(path, nativePen(pen));
}

void Painter::drawPoints(std::span<const Point> points, const Pen& pen)
{
    m_native.setPen(nativePen(pen));
    m_native.drawPoints(pixelCentres(points, pen));
}

void Painter::drawText(const Rect& rect, TextView text, const Font& font, Color color, TextFormat format)
{
    if (text.empty())
        return;

    const std::shared_ptr<const TextLayout> layout = TextLayout::of(font, text, rect.width(), format.overflow);
    // Puts back both the pen and the clip that may be set below.
    const Saved saved(*this);
    if (layout->size().width() > rect.width() || layout->size().height() > rect.height())
        clipTo(rect);
    m_native.setPen(toQt(color));
    layout->draw(m_native, toQt(rect), format);
}

void Painter::drawImage(Point topLeft, const Image& image)
{
    m_native.drawImage(toQt(topLeft), image.native());
}

void Painter::drawImage(const Rect& target, const Image& image, const Rect& source)
{
    const qreal ratio = image.native().devicePixelRatio();
    // The source is given in the image's logical units: at a ratio of 2, a source of 16 by 16
    // covers 32 by 32 pixels.
    const QRectF pixels(QPointF(toQt(source.topLeft())) * ratio, QSizeF(toQt(source.size())) * ratio);
    if (target.isEmpty() || pixels.isEmpty())
        return;

    // The painter only looks at four pixels for each one it draws: a strong reduction would lose thin lines.
    const QSize drawn = m_native.deviceTransform().mapRect(toQt(target)).size();
    // From 100 pixels to 20, 40 is less than 100 and the part is reduced smoothly first; from 100
    // to 60 the painter scales it itself.
    if (drawn.width() * 2 < pixels.width())
        m_native.drawImage(
            toQt(target),
            image.native().copy(pixels.toRect()).scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    else
        m_native.drawImage(QRectF(toQt(target)), image.native(), pixels);
}

void Painter::drawPicture(const Rect& target, const VectorPicture& picture)
{
    picture.native().render(&m_native, toQt(target));
}

// On a screen or an image, a picture is drawn at the size that it has there, so that the next paint draws it from
// memory; a printer gets the vectors.
void Painter::drawPicture(const Rect& target, TextView name)
{
    const QIcon picture = icon(toQt(name));
    const QTransform& transform = m_native.transform();
    const QRect onDevice = transform.mapRect(QRectF(toQt(target))).toAlignedRect();
    const bool isRaster = m_native.paintEngine() && m_native.paintEngine()->type() == QPaintEngine::Raster;
    // A rotated or sheared picture cannot be copied as an upright pixmap, so it is painted through
    // the transform.
    if (!isRaster || transform.type() > QTransform::TxScale || onDevice.isEmpty())
        return picture.paint(&m_native, toQt(target));

    const qreal ratio = m_native.device()->devicePixelRatioF();
    QPixmap pixmap = picture.pixmap(onDevice.size(), ratio);
    if (pixmap.isNull())
        return;
    // Centred as QIcon::paint centres a picture that is not square.
    const QSizeF shown = QSizeF(pixmap.size()) / pixmap.devicePixelRatio();
    const QRectF inDevice(QPointF(onDevice.x() + (onDevice.width() - shown.width()) / 2,
                                  onDevice.y() + (onDevice.height() - shown.height()) / 2),
                          shown);
    m_native.save();
    // The rectangle is already in device coordinates; the transform would apply a second time.
    m_native.resetTransform();
    m_native.drawPixmap(inDevice, pixmap, QRectF(pixmap.rect()));
    m_native.restore();
}

}  // namespace gui

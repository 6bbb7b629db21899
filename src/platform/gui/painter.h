#pragma once

#include "platform/gui/color.h"
#include "platform/gui/font.h"
#include "platform/gui/geometry.h"

#include <functional>
#include <span>

class QPainter;

namespace gui
{

class Image;
class VectorPicture;

enum class LineStyle
{
    Solid,
    Dash,
    Dot
};

struct Pen
{
    Color color = black;
    double width = 1;
    LineStyle style = LineStyle::Solid;
    double dashOffset = 0;  // in pen widths; moving it makes the dashes flow along the line
};

inline constexpr Pen noPen{transparent};

struct Brush
{
    constexpr Brush(Color plain) : from(plain), to(plain) {}
    // A gradient across the shape that it fills.
    constexpr Brush(Color first, Color last, Orientation along) : from(first), to(last), direction(along) {}

    Color from;
    Color to;
    Orientation direction = Orientation::Vertical;
};

// Draws, antialiased, on a window, an Image or a VectorPicture. It is lent for the time of one drawing.
// The outline of a rectangle or an ellipse lies inside its Rect.
class Painter
{
public:
    explicit Painter(QPainter& native);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // Puts back the origin, scale, clipping and opacity when it goes out of scope.
    class Saved
    {
    public:
        explicit Saved(Painter& painter);
        Saved(const Saved&) = delete;
        Saved& operator=(const Saved&) = delete;
        ~Saved();

    private:
        Painter& m_painter;
    };

    void translate(Point by);
    void scale(double factor);
    void clipTo(const Rect& rect);
    void setOpacity(double opacity);

    // How large a unit is drawn, in units of the surface.
    double scaleFactor() const;
    // Where, in the current units, drawing can still be seen: the clipping, or else the whole surface.
    Rect visibleArea() const;

    void fillRect(const Rect& rect, const Brush& brush);
    void drawRect(const Rect& rect, const Pen& pen, const Brush& brush = transparent);
    void drawRoundedRect(const Rect& rect, double radius, const Pen& pen, const Brush& brush = transparent);
    void drawEllipse(const Rect& rect, const Pen& pen, const Brush& brush = transparent);
    void drawPolygon(std::span<const Point> points, const Pen& pen, const Brush& brush = transparent);

    void drawLine(Point from, Point to, const Pen& pen);
    void drawPolyline(std::span<const Point> points, const Pen& pen, double cornerRadius = 0);
    void drawPoints(std::span<const Point> points, const Pen& pen);

    void drawText(const Rect& rect, TextView text, const Font& font, Color color, TextFormat format = {});

    void drawImage(Point topLeft, const Image& image);
    void drawImage(const Rect& target, const Image& image, const Rect& source);
    void drawPicture(const Rect& target, const VectorPicture& picture);
    // A picture of the resources (see pictures.h), sharp at any scale. An unknown name draws nothing.
    void drawPicture(const Rect& target, TextView name);

private:
    QPainter& m_native;
};

using Drawing = std::function<void(Painter&)>;

}  // namespace gui

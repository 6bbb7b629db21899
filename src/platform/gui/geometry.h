/*
 * Integer points, sizes and rectangles, with the arithmetic for placing and combining them, all
 * usable in constant expressions. Rectangles store edges, and width and height are derived from
 * these, so that emptiness, intersection and union all rest on Size::isEmpty. The operations
 * return new values and leave their operands unchanged.
 */
#pragma once

#include <algorithm>
#include <cstdint>

namespace gui
{

struct Point
{
    int x = 0;
    int y = 0;

    friend constexpr bool operator==(Point, Point) = default;
    friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
    constexpr Point operator-() const { return {-x, -y}; }
};

struct Size
{
    int width = 0;
    int height = 0;

    friend constexpr bool operator==(Size, Size) = default;
    // Negative extents count as empty too, which lets intersected detect rectangles that lie
    // apart.
    constexpr bool isEmpty() const { return width <= 0 || height <= 0; }
};

// The right and bottom edges are not part of the rectangle.
struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static constexpr Rect at(Point corner, Size size)
    {
        return {corner.x, corner.y, corner.x + size.width, corner.y + size.height};
    }
    static constexpr Rect of(Size size) { return at({}, size); }
    static constexpr Rect between(Point a, Point b)
    {
        // The corners may come in any order: (5, 1) and (2, 4) give left 2, top 1, right 5, bottom
        // 4. The larger coordinates become excluded edges, so x = 5 lies outside.
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    friend constexpr bool operator==(const Rect&, const Rect&) = default;

    constexpr int width() const { return right - left; }
    constexpr int height() const { return bottom - top; }
    constexpr Size size() const { return {width(), height()}; }
    constexpr bool isEmpty() const { return size().isEmpty(); }
    constexpr Point topLeft() const { return {left, top}; }
    constexpr Point bottomRight() const { return {right, bottom}; }
    // The half is truncated: from 10 to 15 the width is 5 and the center is 12.
    constexpr Point center() const { return {left + width() / 2, top + height() / 2}; }

    constexpr bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    constexpr bool contains(const Rect& r) const
    {
        // Right and bottom may coincide here, unlike for a point, because both rectangles exclude
        // those edges.
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    // Rectangles that merely touch do not intersect: 0 to 10 and 10 to 20 share a width of 0.
    constexpr bool intersects(const Rect& r) const { return !intersected(r).isEmpty(); }

    constexpr Rect translated(Point by) const { return at(topLeft() + by, size()); }
    // Negative amounts shrink.
    constexpr Rect inflated(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    constexpr Rect intersected(const Rect& r) const
    {
        const Rect common{std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
                          std::min(bottom, r.bottom)};
        // Rectangles that lie apart would leave negative extents; every empty result becomes the
        // same zero rectangle.
        return common.isEmpty() ? Rect{} : common;
    }
    // An empty rectangle adds nothing.
    constexpr Rect united(const Rect& r) const
    {
        // Without this, an empty rectangle at the origin would stretch the result to (0, 0). When
        // both are empty, r is returned.
        if (isEmpty() || r.isEmpty())
            return isEmpty() ? r : *this;
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom)};
    }
};

enum class Orientation
{
    Horizontal,
    Vertical
};

// value * numerator / denominator without overflow, halves rounded away from zero; -1 when the denominator is 0.
constexpr int mulDiv(int value, int numerator, int denominator)
{
    // -1 is also an ordinary result, as for -1 * 1 / 1, so a caller that must tell them apart
    // checks the denominator itself.
    if (denominator == 0)
        return -1;
    const std::int64_t product = std::int64_t{value} * numerator;
    const std::int64_t half = denominator / 2;
    // Division truncates toward zero, so half the denominator is first added away from zero. 7 * 1
    // / 2 becomes (7 + 1) / 2 = 4, and -7 * 1 / 2 becomes (-7 - 1) / 2 = -4. With denominator -2
    // half is -1, so 7 becomes 7 + 1 and gives -4.
    return static_cast<int>(((product < 0) == (denominator < 0) ? product + half : product - half) / denominator);
}

}  // namespace gui

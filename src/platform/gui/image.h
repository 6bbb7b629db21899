#pragma once

#include "platform/gui/painter.h"

#include <memory>
#include <optional>
#include <vector>

class QImage;
class QSvgRenderer;

namespace gui
{

using Bytes = std::vector<std::uint8_t>;

// An off-screen raster of 32 bits per pixel. Copies are cheap and independent.
class Image
{
public:
    Image();
    // With a pixel ratio of 2 the raster holds four pixels for each unit of size: a sharp buffer for a dense screen.
    Image(Size size, Color background, double pixelRatio = 1);
    explicit Image(const QImage& native);
    Image(const Image& other);
    Image& operator=(const Image& other);
    ~Image();

    // Reads a BMP or PNG file held in memory; the image is null when the bytes are neither.
    static Image decode(std::span<const std::uint8_t> file);

    bool isNull() const;
    Size size() const;
    Color pixel(Point at) const;

    void paint(const Drawing& drawing);
    Image copy(const Rect& part) const;
    // The same image, transparent wherever it has that colour.
    Image withoutColor(Color key) const;

    // Whole files; empty for a null image. The BMP has 24 bits per pixel.
    Bytes toBmp() const;
    Bytes toPng() const;

    const QImage& native() const { return *m_native; }

private:
    std::unique_ptr<QImage> m_native;
};

// A recorded drawing that can be replayed at any size. Its file format is SVG.
class VectorPicture
{
public:
    static VectorPicture record(Size size, const Drawing& drawing);
    static std::optional<VectorPicture> decode(Bytes svg);

    Size size() const;
    const Bytes& toSvg() const { return m_svg; }

    QSvgRenderer& native() const { return *m_renderer; }

private:
    explicit VectorPicture(Bytes svg);

    Bytes m_svg;
    std::shared_ptr<QSvgRenderer> m_renderer;
};

}  // namespace gui

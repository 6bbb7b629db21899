/*
 * Holds pixel images and SVG pictures, and lets the same drawing callback fill either.
 * Image::paint and VectorPicture::record both go through drawOn, which opens a native painter,
 * lends it to the callback and closes it. Callers give an Image's sizes and positions in logical
 * units, and the device pixel ratio turns them into stored pixels. Encoders answer no bytes on
 * failure, and decoders a null image or no picture.
 */
#include "platform/gui/image.h"

#include "platform/gui/application.h"
#include "platform/gui/qt/bridge.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgGenerator>
#include <QSvgRenderer>

namespace gui
{
namespace
{

// The constructors bring every non-null image to this format, which is why withoutColor can treat
// a row as 32-bit values.
constexpr QImage::Format pixelFormat = QImage::Format_ARGB32_Premultiplied;

Bytes contentOf(const QBuffer& buffer)
{
    return Bytes(buffer.data().begin(), buffer.data().end());
}

Bytes encode(const QImage& image, const char* format)
{
    QBuffer file;
    return !image.isNull() && image.save(&file, format) ? contentOf(file) : Bytes();
}

void drawOn(QPaintDevice& device, const Drawing& drawing)
{
    ensureApplication();
    // The painter ends its work on the device when it leaves scope, so the result may be read only
    // after drawOn returns.
    QPainter native(&device);
    Painter painter(native);
    drawing(painter);
}

}  // namespace

Image::Image() : m_native(std::make_unique<QImage>()) {}

// The size is logical: 100 by 50 at a ratio of 1.5 stores 150 by 75 pixels. The fill is needed
// because a new QImage's pixels are undefined.
Image::Image(Size size, Color background, double pixelRatio)
    : m_native(std::make_unique<QImage>(toQt(size) * pixelRatio, pixelFormat))
{
    m_native->setDevicePixelRatio(pixelRatio);
    m_native->fill(toQt(background));
}

Image::Image(const QImage& native) : m_native(std::make_unique<QImage>(native.convertToFormat(pixelFormat))) {}

// QImage shares its pixels until one side writes, so copying is cheap and the copies still behave
// as separate images.
Image::Image(const Image& other) : m_native(std::make_unique<QImage>(*other.m_native)) {}

Image& Image::operator=(const Image& other)
{
    *m_native = *other.m_native;
    return *this;
}

Image::~Image() = default;

Image Image::decode(std::span<const std::uint8_t> file)
{
    const QByteArrayView bytes(file.data(), static_cast<qsizetype>(file.size()));
    // Only a leading "BM" selects BMP; anything else is read as PNG. Bytes that do not decode give
    // a null image.
    return Image(QImage::fromData(bytes, bytes.startsWith("BM") ? "BMP" : "PNG"));
}

bool Image::isNull() const
{
    return m_native->isNull();
}

Size Image::size() const
{
    return fromQt(m_native->deviceIndependentSize().toSize());
}

Color Image::pixel(Point at) const
{
    // At a ratio of 1.5 the logical point (2, 4) reads the stored pixel (3, 6).
    return fromQt(m_native->pixelColor(toQt(at) * m_native->devicePixelRatio()));
}

void Image::paint(const Drawing& drawing)
{
    // A null image has no surface to open a painter on, so the drawing is not called.
    if (!isNull())
        drawOn(*m_native, drawing);
}

Image Image::copy(const Rect& part) const
{
    const qreal ratio = m_native->devicePixelRatio();
    // The part is scaled to stored pixels, and QImage::copy carries the ratio over, so the copy
    // keeps its logical size.
    return Image(m_native->copy({toQt(part.topLeft()) * ratio, toQt(part.size()) * ratio}));
}

Image Image::withoutColor(Color key) const
{
    QImage keyed = *m_native;
    for (int y = 0; y < keyed.height(); ++y)
    {
        auto* row = reinterpret_cast<QRgb*>(keyed.scanLine(y));
        // The match is exact and with full alpha: a slightly different shade, or a translucent
        // pixel, stays. Writing to the row detaches the copy, so this image is unchanged.
        std::replace(row, row + keyed.width(), toQt(key).rgb(), QRgb{0});
    }
    return Image(keyed);
}

Bytes Image::toBmp() const
{
    // RGB32 has no alpha channel, so transparency does not survive in a BMP; toPng keeps it.
    return encode(m_native->convertToFormat(QImage::Format_RGB32), "BMP");
}

Bytes Image::toPng() const
{
    return encode(*m_native, "PNG");
}

VectorPicture::VectorPicture(Bytes svg) : m_svg(std::move(svg))
{
    ensureApplication();
    // Bytes that are not valid SVG do not fail here: they leave an invalid renderer, which decode
    // checks for.
    m_renderer = std::make_shared<QSvgRenderer>(
        QByteArray(reinterpret_cast<const char*>(m_svg.data()), static_cast<qsizetype>(m_svg.size())));
}

VectorPicture VectorPicture::record(Size size, const Drawing& drawing)
{
    ensureApplication();
    QBuffer file;
    QSvgGenerator generator;
    generator.setOutputDevice(&file);
    generator.setSize(toQt(size));
    // With a view box equal to the size, one drawing unit is one SVG unit, and size() later reads
    // the same figures back.
    generator.setViewBox(toQt(Rect::of(size)));
    // The screen's resolution makes fonts measured in points come out as large as they do on
    // screen.
    generator.setResolution(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()));
    generator.setTitle({});
    generator.setDescription({});
    drawOn(generator, drawing);
    return VectorPicture(contentOf(file));
}

std::optional<VectorPicture> VectorPicture::decode(Bytes svg)
{
    VectorPicture picture(std::move(svg));
    return picture.m_renderer->isValid() ? std::optional(std::move(picture)) : std::nullopt;
}

Size VectorPicture::size() const
{
    return fromQt(m_renderer->viewBox().size());
}

}  // namespace gui

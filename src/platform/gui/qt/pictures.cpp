/*
 * Finds pictures by name and draws them in the palette's colours. A name goes through icon(),
 * which loads it once and keeps the result for the life of the process; hasPicture and
 * renderPicture build on that lookup. An SVG from the resources gets a PictureEngine, which holds
 * the source text and caches a renderer for each ink and pixmaps for recent sizes and looks. Other
 * names fall back on the icon theme.
 */
#include "platform/gui/pictures.h"

#include "platform/gui/application.h"
#include "platform/gui/qt/bridge.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

#include <map>
#include <tuple>

namespace gui
{
namespace
{

// Draws an SVG file as vectors, with the palette's text colour for "currentColor".
class PictureEngine : public QIconEngine
{
public:
    explicit PictureEngine(QByteArray svg) : m_svg(std::move(svg)) {}

    // The caller owns the copy, which starts with empty caches.
    QIconEngine* clone() const override { return new PictureEngine(m_svg); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        constexpr qreal greyedOpacity = 0.35;
        painter->save();
        // Multiplied, so that a fade already set on the painter still counts: 0.5 becomes 0.175.
        if (mode == QIcon::Disabled)
            painter->setOpacity(painter->opacity() * greyedOpacity);
        if (mode == QIcon::Selected)
            paintOnHighlight(*painter, rect);
        else
            renderer(inkOf(mode)).render(painter, rect);
        painter->restore();
    }

    // Buttons and menus ask again at each repaint: each size and look is drawn once.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QRgb ink = inkOf(mode).rgba();
        // The ink is part of the key, so a new palette does not bring back pixmaps in the old
        // colour. The state is left out because paint() ignores it.
        const auto key = std::tuple(size.width(), size.height(), static_cast<int>(mode), ink);
        if (const auto found = m_pixmaps.find(key); found != m_pixmaps.end())
            return found->second;

        // Zooming and the navigator's scale ask for ever new sizes.
        constexpr std::size_t maxPixmaps = 32;
        // Everything goes at once; what is still in use is drawn again when next asked for.
        if (m_pixmaps.size() >= maxPixmaps)
            m_pixmaps.clear();
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            // The painter must end before the pixmap is copied into the cache, hence the inner
            // block.
            QPainter painter(&pixmap);
            paint(&painter, pixmap.rect(), mode, state);
        }
        return m_pixmaps.emplace(key, pixmap).first->second;
    }

private:
    // A picture keeps its colours on a selected row, where the highlight would swallow those close to it: it stands
    // on an outline of the highlighted text's colour.
    void paintOnHighlight(QPainter& painter, const QRect& rect)
    {
        const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
        // Rendered at the device's resolution, then drawn into the logical rectangle, so it stays
        // sharp on a dense screen.
        QImage picture(rect.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        {
            QPainter drawn(&picture);
            renderer(inkOf(QIcon::Normal)).render(&drawn, picture.rect());
        }
        QImage outline = picture;
        {
            QPainter inked(&outline);
            // SourceIn keeps the transparency of the picture and replaces its colours, which
            // leaves a silhouette.
            inked.setCompositionMode(QPainter::CompositionMode_SourceIn);
            inked.fillRect(outline.rect(), inkOf(QIcon::Selected));
        }
        const QRectF target(rect);
        const qreal step = 1.0;
        // Four silhouettes, each moved by one unit, leave a rim around the picture that is drawn
        // last.
        for (const QPointF offset : {QPointF(-step, 0), QPointF(step, 0), QPointF(0, -step), QPointF(0, step)})
            painter.drawImage(target.translated(offset), outline);
        painter.drawImage(target, picture);
    }

    static QColor inkOf(QIcon::Mode mode)
    {
        return QApplication::palette().color(mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::Text);
    }

    QSvgRenderer& renderer(const QColor& ink)
    {
        // The key leaves out alpha, as does the colour name put into the SVG, so one renderer
        // serves one text.
        std::unique_ptr<QSvgRenderer>& renderer = m_renderers[ink.rgb()];
        if (!renderer)
        {
            renderer = std::make_unique<QSvgRenderer>(QByteArray(m_svg).replace("currentColor", ink.name().toLatin1()));
            renderer->setAspectRatioMode(Qt::KeepAspectRatio);
        }
        return *renderer;
    }

    QByteArray m_svg;
    std::map<QRgb, std::unique_ptr<QSvgRenderer>> m_renderers;
    std::map<std::tuple<int, int, int, QRgb>, QPixmap> m_pixmaps;
};

QIcon load(const QString& name)
{
    // Case and extension do not matter: "Open.PNG" reads ":/pictures/open.svg".
    QFile file(":/pictures/" + name.section('.', 0, 0).toLower() + ".svg");
    if (file.open(QIODevice::ReadOnly))
        return QIcon(new PictureEngine(file.readAll()));
    return QIcon::fromTheme(name, QIcon());
}

}  // namespace

QIcon icon(const QString& name)
{
    if (name.isEmpty())
        return {};

    ensureApplication();
    // Never deleted: an icon cannot be released once the application is gone.
    static auto& loaded = *new QHash<QString, QIcon>;
    // A name without a picture is kept too, as a null icon, so it is not searched for again.
    const auto found = loaded.constFind(name);
    return found != loaded.constEnd() ? *found : *loaded.insert(name, load(name));
}

bool hasPicture(TextView name)
{
    return !icon(toQt(name)).isNull();
}

Image renderPicture(TextView name, Size size)
{
    if (!hasPicture(name))
        return {};
    Image image(size, transparent);
    image.paint([&](Painter& painter) { painter.drawPicture(Rect::of(size), name); });
    return image;
}

}  // namespace gui

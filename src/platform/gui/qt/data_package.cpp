/*
 * Moves a DataPackage through the clipboard and drag and drop by way of QMimeData. Both ways out
 * use toMimeData, and clipboard() comes back through fromMimeData. Text and named blocks make the
 * round trip; the image and the picture are only written, so a package read back has neither.
 */
#include "platform/gui/data_package.h"

#include "platform/gui/application.h"
#include "platform/gui/qt/bridge.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace gui
{
namespace
{

// A block travels under this prefix followed by the name of its format.
constexpr QLatin1String blockType("application/x-tqreq.");

QByteArray toByteArray(const Bytes& bytes)
{
    // The bytes are copied, so the result does not depend on the block staying alive.
    return {reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())};
}

}  // namespace

const Bytes* DataPackage::block(TextView format) const
{
    // The pointer leads into this package and must not outlive it. An empty block still gives a
    // pointer; null means that there is none of that format.
    const auto found = blocks.find(Text(format));
    return found != blocks.end() ? &found->second : nullptr;
}

std::unique_ptr<QMimeData> toMimeData(const DataPackage& data)
{
    auto mime = std::make_unique<QMimeData>();
    if (data.text)
        mime->setText(toQt(*data.text));
    // Percent-encoding fits any format name into a MIME type: "Mes données" travels as
    // "application/x-tqreq.Mes%20donn%C3%A9es". fromMimeData undoes it after cutting off the
    // prefix.
    for (const auto& [format, bytes] : data.blocks)
        mime->setData(blockType + QString::fromLatin1(QUrl::toPercentEncoding(toQt(format))), toByteArray(bytes));
    if (!data.image.isNull())
        mime->setImageData(data.image.native());
    if (data.picture)
        mime->setData("image/svg+xml", toByteArray(data.picture->toSvg()));
    return mime;
}

DataPackage fromMimeData(const QMimeData& mime)
{
    DataPackage data;
    if (mime.hasText())
        data.text = fromQt(mime.text());
    for (const QString& type : mime.formats())
    {
        if (!type.startsWith(blockType))
            continue;
        const QByteArray bytes = mime.data(type);
        const QString format = QUrl::fromPercentEncoding(type.mid(blockType.size()).toLatin1());
        // The entry is made even when there are no bytes, so an empty block stays distinct from an
        // absent one.
        data.blocks[fromQt(format)].assign(bytes.begin(), bytes.end());
    }
    return data;
}

void setClipboard(const DataPackage& data)
{
    ensureApplication();
    // The clipboard takes ownership, hence the release.
    QGuiApplication::clipboard()->setMimeData(toMimeData(data).release());
}

DataPackage clipboard()
{
    ensureApplication();
    // The data belongs to the clipboard and may be null, so it is converted at once and the
    // pointer is not kept.
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    return mime ? fromMimeData(*mime) : DataPackage();
}

DragHandler& dragHandler()
{
    static DragHandler handler;
    return handler;
}

// DropEffect has the values of Qt::DropAction.
DropEffect dragAndDrop(WindowHandle source, const DataPackage& data)
{
    // The handler is copied before the call, so replacing it from inside does not destroy the
    // function that is running.
    if (const DragHandler handler = dragHandler())
        return handler(source, data);

    QWidget* widget = widgetOf(source);
    if (!widget)
        return DropEffect::None;
    // Qt deletes the drag object itself once the drag is over. exec returns only then, with the
    // action that the target took, and proposes a copy by default.
    auto* drag = new QDrag(widget);
    drag->setMimeData(toMimeData(data).release());
    return static_cast<DropEffect>(drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, Qt::CopyAction));
}

}  // namespace gui

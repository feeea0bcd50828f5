#include "editor/selection/ClipboardPictures.h"

#include "app/App.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace ClipboardPictures {

QImage imageOf(const Picture& picture)
{
    QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int y = 0; y < picture.height(); ++y) {
        const uint16_t* from = picture.row(y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            to[x] = App::IntegerToColor(from[x] & 0x7FFF).rgb();
    }
    return image;
}

PicturePtr pictureOf(const QImage& image)
{
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return nullptr;
    // Premultiplied channels over white: c + (255 - alpha).
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto picture = std::make_shared<Picture>(source.width(), source.height(), Picture::Unfilled{});
    if (picture->isEmpty())
        return nullptr;
    for (int y = 0; y < source.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        uint16_t* to = picture->row(y);
        for (int x = 0; x < source.width(); ++x) {
            const QRgb p = from[x];
            const int white = 255 - qAlpha(p);
            to[x] = uint16_t(App::ColorToInteger(QColor(qRed(p) + white, qGreen(p) + white, qBlue(p) + white)));
        }
    }
    picture->transparent = false;
    return picture;
}

bool holdsPicture()
{
    // Asked on every enabling pass: the formats offered tell it, while the
    // picture itself may be large and held by another program, which would
    // have to send it and have it decoded.
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasImage();
}

PicturePtr take()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? pictureOf(clipboard->image()) : nullptr;
}

void put(const Picture& picture)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(imageOf(picture));
}

} // namespace ClipboardPictures

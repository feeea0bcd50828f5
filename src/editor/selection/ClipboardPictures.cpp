#include "editor/selection/ClipboardPictures.h"

#include "app/App.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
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

namespace {

// What the clipboard offers, asked once each time it changes. Another
// program holds what it copied and answers for it: one that stops
// answering keeps the program waiting until the request times out, and a
// request that timed out is not asked again until the clipboard changes.
class ClipboardOffer : public QObject {
public:
    static ClipboardOffer& instance()
    {
        static ClipboardOffer* offer = [] {
            auto* o = new ClipboardOffer();
            o->setParent(qApp);
            return o;
        }();
        return *offer;
    }

    bool holdsPicture()
    {
        if (!known_)
            ask();
        return picture_;
    }

private:
    ClipboardOffer()
    {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            connect(clipboard, &QClipboard::dataChanged, this, &ClipboardOffer::changed);
        // What the clipboard held before is asked for as if it had just
        // changed.
        changed();
    }

    void changed()
    {
        known_ = false;
        // Asked right after the change, from the event loop, so that no key
        // press or menu that follows waits for the program that holds it.
        if (!askPending_) {
            askPending_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    askPending_ = false;
                    if (!known_)
                        ask();
                },
                Qt::QueuedConnection);
        }
    }

    void ask()
    {
        known_ = true;
        picture_ = false;
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
        if (!data)
            return;
        // The list of formats, once: QMimeData::hasImage() asks again for
        // every image format it knows when the list comes back empty.
        const QStringList formats = data->formats();
        if (formats.contains(QStringLiteral("application/x-qt-image"))) {
            picture_ = true;
            return;
        }
        for (const QByteArray& type : QImageReader::supportedMimeTypes())
            if (formats.contains(QString::fromLatin1(type))) {
                picture_ = true;
                return;
            }
    }

    bool known_ = false;
    bool picture_ = false;
    bool askPending_ = false;
};

} // namespace

void watch() { ClipboardOffer::instance(); }

bool holdsPicture()
{
    // Asked on every enabling pass: the formats offered tell it, while the
    // picture itself may be large and held by another program, which would
    // have to send it and have it decoded.
    return ClipboardOffer::instance().holdsPicture();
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

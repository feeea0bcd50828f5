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

const QString QtImage = QStringLiteral("application/x-qt-image");

// The one format of those offered that a paste asks for: a picture file
// format the program reads, a PNG first; else the image of this program's
// own clipboard. Empty when none of them is offered. Another program that
// offers Qt's image offers the same picture as PNG too, and the PNG is
// asked for alone, where asking for Qt's image would try every picture
// format it offers in turn.
QString pictureFormatOf(const QStringList& offered)
{
    if (offered.contains(QStringLiteral("image/png")))
        return QStringLiteral("image/png");
    const QList<QByteArray> readable = QImageReader::supportedMimeTypes();
    for (const QString& format : offered)
        if (readable.contains(format.toLatin1()))
            return format;
    return offered.contains(QtImage) ? QtImage : QString();
}

// A picture file's bytes decoded: by the format they were offered as, else
// by what they hold.
QImage decoded(const QByteArray& bytes, const QString& format)
{
    const QByteArray name = QImageReader::imageFormatsForMimeType(format.toLatin1()).value(0);
    const QImage image = name.isEmpty() ? QImage() : QImage::fromData(bytes, name.constData());
    return image.isNull() ? QImage::fromData(bytes) : image;
}

// What the clipboard offers, asked once each time it changes. Another
// program holds what it copied and answers for it: one that stops
// answering keeps the program waiting until the request times out. Neither
// a request for the formats nor one for a picture that timed out or brought
// no picture is made again until the clipboard changes.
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
        return !format_.isEmpty();
    }

    // The picture, asked for in the one format kept; nothing is asked for
    // when the formats kept offer none.
    PicturePtr take()
    {
        if (!holdsPicture())
            return nullptr;
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
        if (!data)
            return nullptr;
        const PicturePtr picture =
            pictureOf(format_ == QtImage ? qvariant_cast<QImage>(data->imageData()) : decoded(data->data(format_), format_));
        // A clipboard that changed while its owner was waited for is asked
        // for its formats anew all the same.
        if (!picture)
            format_.clear();
        return picture;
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
        format_.clear();
        const QClipboard* clipboard = QGuiApplication::clipboard();
        const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
        // The list of formats, once: QMimeData::hasImage() asks again for
        // every image format it knows when the list comes back empty.
        if (data)
            format_ = pictureFormatOf(data->formats());
    }

    bool known_ = false;
    QString format_;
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

PicturePtr take() { return ClipboardOffer::instance().take(); }

void put(const Picture& picture)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setImage(imageOf(picture));
}

} // namespace ClipboardPictures

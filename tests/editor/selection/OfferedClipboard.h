#pragma once

#include <QBuffer>
#include <QImage>
#include <QMap>
#include <QMimeData>
#include <QStringList>
#include <QVariant>
#include <functional>

// What was asked of a clipboard's owner: how often the list of its formats,
// and the data of which formats, in turn.
struct ClipboardAsks {
    int formats = 0;
    QStringList data;
};

// What another program offers on the clipboard, as Qt hands it over: the
// formats it names and what it sends for each, counting every request in
// asks (which outlives the offer: the clipboard deletes it when it
// changes). One that does not answer names no formats and sends nothing,
// as Qt reports a request that timed out; one that refuses a format sends
// nothing for it.
class OfferedClipboard : public QMimeData {
public:
    OfferedClipboard(QStringList formats, ClipboardAsks* asks, QMap<QString, QVariant> sent = {})
        : formats_(std::move(formats)), sent_(std::move(sent)), asks_(asks)
    {
    }
    QStringList formats() const override
    {
        ++asks_->formats;
        return formats_;
    }
    bool hasFormat(const QString& format) const override { return formats().contains(format); }

    // Runs inside each request for data, while the owner is waited for.
    std::function<void()> whileAsked;

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override
    {
        asks_->data.append(format);
        if (whileAsked)
            whileAsked();
        return sent_.value(format);
    }

private:
    QStringList formats_;
    QMap<QString, QVariant> sent_;
    ClipboardAsks* asks_;
};

// The bytes of an image in a picture file format ("PNG", "BMP").
inline QByteArray imageFileBytes(const QImage& image, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

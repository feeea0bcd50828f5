#include "formats/targa/TargaFile.h"

namespace TargaFile {

namespace {
void putU16(QByteArray& out, int value)
{
    out.append(char(value & 0xFF));
    out.append(char((value >> 8) & 0xFF));
}

// The 18 header bytes for a picture of this size (sides up to MaxSide).
QByteArray header(int width, int height)
{
    QByteArray out;
    out.reserve(HeaderSize);
    out.append(char(0));                   // no image ID
    out.append(char(0));                   // no colour map
    out.append(char(ImageTypeTrueColor));
    out.append(QByteArray(5, '\0'));       // colour-map fields (no colour map)
    putU16(out, 0);                        // x origin
    putU16(out, 0);                        // y origin
    putU16(out, width);
    putU16(out, height);
    out.append(char(PixelDepth));
    out.append(char(ImageDescriptor));
    return out;
}

// Appends the pixel words of one picture row, low byte first.
void appendRow(QByteArray& out, const Picture& picture, int y)
{
    const uint16_t* row = picture.row(y);
    const int width = picture.width();
    const qsizetype start = out.size();
    out.resize(start + 2 * qsizetype(width));
    char* p = out.data() + start;
    for (int x = 0; x < width; ++x) {
        const uint16_t word = pixelWord(row[x]);
        *p++ = char(word & 0xFF);
        *p++ = char(word >> 8);
    }
}
} // namespace

bool fitsSize(int width, int height)
{
    return width >= 1 && height >= 1 && width <= MaxSide && height <= MaxSide;
}

QByteArray encode(const Picture& picture, const std::function<void(int)>& progress)
{
    QByteArray out = header(picture.width(), picture.height());
    out.reserve(HeaderSize + 2 * qsizetype(picture.width()) * picture.height());
    for (int y = 0; y < picture.height(); ++y) {
        if (progress && y % ProgressRowStep == 0)
            progress(y);
        appendRow(out, picture, y);
    }
    return out;
}

QString suggestedFileName(const QString& kind, int index, int hotX, int hotY, bool withHotpoint)
{
    if (!withHotpoint)
        return QStringLiteral("exported ") + kind + QStringLiteral(".tga");
    // Padded to three digits after the sign: -5 gives "-005".
    QString number = QString::number(qAbs(qint64(index))).rightJustified(3, QLatin1Char('0'));
    if (index < 0)
        number.prepend(QLatin1Char('-'));
    return kind + number + QLatin1Char('.') + QString::number(hotX) + QLatin1Char('.')
        + QString::number(hotY) + QStringLiteral(".tga");
}

} // namespace TargaFile

#include "formats/textures/TextureCodec.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <algorithm>
#include <cstdint>

namespace TextureCodec {

namespace {

constexpr uint16_t ColourMask = 0x7FFF;

qint64 pixelBytes(int width, int height)
{
    if (width < 1 || height < 1)
        return 0;
    return qint64(width) * qint64(height) * 2;
}

// Reads a txtf header: tag, two ignored words, then fieldCount int32 values.
// Each field is taken only while the data lasts; a missing one stays 0.
TxtfDecoded decodeTxtf(const QByteArray& bytes, ByteOrder order, int headerSize, int fieldCount)
{
    TxtfDecoded out;
    ByteReader in(bytes, order);
    out.tag = in.readBytes(4);
    out.tagMatches = out.tag.toUpper() == QByteArrayLiteral("TXTF");
    in.readU16();
    in.readU16();
    int fields[4] = {0, 0, 0, 0};
    for (int i = 0; i < fieldCount; ++i)
        fields[i] = in.readS32();
    out.headerCut = !bytes.isEmpty() && bytes.size() < headerSize;
    out.width = fields[0];
    out.height = fields[1];
    out.hotX = fields[2];
    out.hotY = fields[3];
    if (out.width < 1 || out.height < 1)
        return out;
    out.picture = makePictureForData(out.width, out.height, bytes.size());
    if (!out.picture) {
        out.pixelsCut = true;
        return out;
    }
    out.pixelsCut = !readPixels(bytes, headerSize, *out.picture, order);
    return out;
}

void writeHeaderStart(ByteWriter& w, uint16_t word1, uint16_t word2)
{
    w.writeBytes(QByteArrayLiteral("txtf"));
    w.writeU16(word1);
    w.writeU16(word2);
}

} // namespace

void writePixels(QByteArray& out, const Picture& picture, ByteOrder order)
{
    const qint64 start = out.size();
    out.resize(start + pixelBytes(picture.width(), picture.height()));
    auto* p = reinterpret_cast<uint8_t*>(out.data() + start);
    const bool big = order == ByteOrder::BigEndian;
    for (int y = 0; y < picture.height(); ++y) {
        const uint16_t* row = picture.row(y);
        for (int x = 0; x < picture.width(); ++x) {
            const uint16_t v = row[x] & ColourMask;
            *p++ = uint8_t(big ? v >> 8 : v);
            *p++ = uint8_t(big ? v : v >> 8);
        }
    }
}

bool readPixels(const QByteArray& bytes, qint64 start, Picture& picture, ByteOrder order)
{
    const int width = picture.width();
    const int height = picture.height();
    const qint64 need = pixelBytes(width, height);
    const qint64 available =
        start < 0 || start >= bytes.size() ? 0 : std::min<qint64>(need, bytes.size() - start) / 2;
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData() + (available > 0 ? start : 0));
    const bool big = order == ByteOrder::BigEndian;
    // Row by row; what the file does not hold is white.
    qint64 left = available;
    for (int y = 0; y < height; ++y) {
        uint16_t* row = picture.row(y);
        const int n = int(std::min<qint64>(width, left));
        if (big) {
            for (int x = 0; x < n; ++x)
                row[x] = uint16_t(p[2 * x] << 8 | p[2 * x + 1]) & ColourMask;
        } else {
            for (int x = 0; x < n; ++x)
                row[x] = uint16_t(p[2 * x + 1] << 8 | p[2 * x]) & ColourMask;
        }
        std::fill(row + n, row + width, Picture::White);
        p += 2 * n;
        left -= n;
    }
    return available * 2 == need;
}

PicturePtr makePictureForData(int width, int height, qint64 fileLength)
{
    const qint64 need = pixelBytes(width, height);
    if (need == 0 || need > fileLength)
        return nullptr;
    // readPixels writes every pixel.
    auto picture = std::make_shared<Picture>(width, height, Picture::Unfilled{});
    if (picture->isEmpty())
        return nullptr;
    picture->transparent = true;
    return picture;
}

// ---- CC2 txtf ----------------------------------------------------------------

QByteArray encodeCC2Txtf(const Picture& picture)
{
    ByteWriter w(ByteOrder::BigEndian);
    writeHeaderStart(w, 1, 0);
    w.writeS32(picture.width());
    w.writeS32(picture.height());
    QByteArray out = w.take();
    writePixels(out, picture, ByteOrder::BigEndian);
    return out;
}

TxtfDecoded decodeCC2Txtf(const QByteArray& bytes)
{
    return decodeTxtf(bytes, ByteOrder::BigEndian, CC2TxtfHeaderSize, 2);
}

// ---- CC3 txtf ----------------------------------------------------------------

QByteArray encodeCC3Txtf(const Picture* picture, int hotX, int hotY)
{
    const bool has = picture && !picture->isEmpty();
    ByteWriter w(ByteOrder::LittleEndian);
    writeHeaderStart(w, 0, 2);
    w.writeS32(has ? picture->width() : 0);
    w.writeS32(has ? picture->height() : 0);
    w.writeS32(has ? hotX : 0);
    w.writeS32(has ? hotY : 0);
    QByteArray out = w.take();
    if (has)
        writePixels(out, *picture, ByteOrder::LittleEndian);
    return out;
}

TxtfDecoded decodeCC3Txtf(const QByteArray& bytes)
{
    return decodeTxtf(bytes, ByteOrder::LittleEndian, CC3TxtfHeaderSize, 4);
}

// ---- 17-entry texture file -----------------------------------------------------

QByteArray encodeTexture(const TextureFrames& frames)
{
    std::array<qint64, EntryCount> size{};
    std::array<qint64, EntryCount> offset{};
    qint64 total = 0;
    for (int e = 0; e < EntryCount; ++e) {
        const Picture* pic = frames.entries[e].picture.get();
        size[e] = pic ? pixelBytes(pic->width(), pic->height()) : 0;
        // An empty entry from the third on repeats the offset before it; the
        // first two keep the running sum.
        offset[e] = (size[e] == 0 && e >= 2) ? offset[e - 1] : total;
        total += size[e];
    }
    if (total > INT32_MAX)
        return {};  // more than the format's 32-bit offsets can address

    ByteWriter w(ByteOrder::LittleEndian);
    w.reserve(TextureHeaderSize + total);
    w.writeS32(frames.version);
    w.writeS32(int32_t(total));
    auto filled = [&](int e) { return size[e] > 0; };
    for (int e = 0; e < EntryCount; ++e) {
        w.writeS32(filled(e) ? frames.entries[e].hotX : 0);
        w.writeS32(filled(e) ? frames.entries[e].hotY : 0);
    }
    for (int e = 0; e < EntryCount; ++e) {
        w.writeS32(filled(e) ? frames.entries[e].hotA : 0);
        w.writeS32(filled(e) ? frames.entries[e].hotB : 0);
    }
    for (int e = 0; e < EntryCount; ++e) {
        w.writeS32(filled(e) ? frames.entries[e].picture->width() : 0);
        w.writeS32(filled(e) ? frames.entries[e].picture->height() : 0);
    }
    for (int e = 0; e < EntryCount; ++e)
        w.writeS32(int32_t(offset[e]));
    QByteArray out = w.take();
    for (int e = 0; e < EntryCount; ++e)
        if (filled(e))
            writePixels(out, *frames.entries[e].picture, ByteOrder::LittleEndian);
    return out;
}

TextureDecoded decodeTexture(const QByteArray& bytes)
{
    TextureDecoded out;
    ByteReader in(bytes, ByteOrder::LittleEndian);
    out.headerCut = bytes.size() < TextureHeaderSize;
    out.frames.version = in.readS32();
    in.readS32();  // total pixel bytes: not needed, every entry has its own offset
    std::array<int, EntryCount> width{}, height{};
    std::array<qint64, EntryCount> start{};
    for (auto& entry : out.frames.entries) {
        entry.hotX = in.readS32();
        entry.hotY = in.readS32();
    }
    for (auto& entry : out.frames.entries) {
        entry.hotA = in.readS32();
        entry.hotB = in.readS32();
    }
    for (int e = 0; e < EntryCount; ++e) {
        width[e] = in.readS32();
        height[e] = in.readS32();
    }
    for (int e = 0; e < EntryCount; ++e)
        start[e] = TextureHeaderSize + qint64(in.readS32());

    for (int e = 0; e < EntryCount; ++e) {
        TextureEntry& entry = out.frames.entries[e];
        if (width[e] >= 1 && height[e] >= 1) {
            entry.picture = makePictureForData(width[e], height[e], bytes.size());
            if (!entry.picture || !readPixels(bytes, start[e], *entry.picture, ByteOrder::LittleEndian))
                out.cutEntries.push_back(e);
        }
        if (!entry.picture)
            entry = TextureEntry{};  // an entry without a picture carries no hotpoints
    }
    return out;
}

} // namespace TextureCodec

/*
 * Converts vehicle texture pictures to and from three layouts: the big-endian CC2 txtf, the
 * little-endian CC3 txtf with a hotpoint, and a little-endian file of EntryCount entries with
 * hotpoints, sizes and offsets. Encoders write a header through ByteWriter and then append pixels
 * with writePixels. Decoders read the header through ByteReader and pass each size and start to
 * readPicture. readPicture fills any pixels the data lacks with white and reports the picture as
 * incomplete. Bit 15 of every pixel word is cleared on both read and write, and bytes are swapped
 * only when the file's order differs from the machine's.
 */
#include "formats/textures/TextureCodec.h"

#include "platform/ByteReader.h"
#include "platform/ByteWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace TextureCodec {

namespace {

constexpr uint16_t ColourMask = 0x7FFF;

// Two bytes per pixel. The result is 0 when either side is below 1 (for example 0x5 or -3x4), so
// bad sizes read from a file give no picture.
qint64 pixelBytes(int width, int height)
{
    if (width < 1 || height < 1)
        return 0;
    return qint64(width) * qint64(height) * 2;
}

// True when the file's byte order is not the machine's.
bool swapFor(ByteOrder order)
{
    // Example: a big-endian file on a little-endian machine gives true, while a little-endian file
    // on that machine gives false.
    return (order == ByteOrder::BigEndian) != (Q_BYTE_ORDER == Q_BIG_ENDIAN);
}

// Whole rows at a time, in loops the compiler turns into vector code: a
// value loaded as it stands in memory, its bytes swapped where the file's
// order is not the machine's, bit 15 cleared.
template <bool Swap>
void valuesToPixels(const uint8_t* src, uint16_t* dst, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        uint16_t v;
        std::memcpy(&v, src + 2 * i, 2);
        if (Swap)
            v = uint16_t(v << 8 | v >> 8);
        dst[i] = v & ColourMask;
    }
}

template <bool Swap>
void pixelsToValues(const uint16_t* src, uint8_t* dst, qsizetype count)
{
    for (qsizetype i = 0; i < count; ++i) {
        uint16_t v = src[i] & ColourMask;
        if (Swap)
            v = uint16_t(v << 8 | v >> 8);
        std::memcpy(dst + 2 * i, &v, 2);
    }
}

void toPixels(const uint8_t* src, uint16_t* dst, qsizetype count, bool swap)
{
    if (swap)
        valuesToPixels<true>(src, dst, count);
    else
        valuesToPixels<false>(src, dst, count);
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
    // Only a non-empty file shorter than the header is marked cut; an empty file is not.
    out.headerCut = !bytes.isEmpty() && bytes.size() < headerSize;
    out.width = fields[0];
    out.height = fields[1];
    out.hotX = fields[2];
    out.hotY = fields[3];
    bool complete = true;
    // Pixels start right after the header. A size whose pixel bytes exceed the whole file gives no
    // picture and sets pixelsCut. A size that fits the file but runs past its end is read only in
    // part.
    out.picture = readPicture(bytes, headerSize, out.width, out.height, order, complete);
    out.pixelsCut = !complete;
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
    const int width = picture.width();
    const int height = picture.height();
    // The output grows by the full pixel size before the empty check, and for an empty picture
    // that adds nothing.
    out.resize(start + pixelBytes(width, height));
    if (width < 1 || height < 1)
        return;
    auto* p = reinterpret_cast<uint8_t*>(out.data() + start);
    const auto* bits = reinterpret_cast<const uint8_t*>(picture.row(0));
    const qsizetype stride = picture.image().bytesPerLine();
    const qsizetype rowBytes = 2 * qsizetype(width);
    // Rows that lie back to back in the picture go in one run.
    const int runs = stride == rowBytes ? 1 : height;
    const qsizetype runPixels = stride == rowBytes ? qsizetype(width) * height : width;
    const bool swap = swapFor(order);
    for (int r = 0; r < runs; ++r) {
        const auto* src = reinterpret_cast<const uint16_t*>(bits + r * stride);
        // Rows are packed in the output at rowBytes, with none of the image's padding.
        uint8_t* dst = p + r * rowBytes;
        if (swap)
            pixelsToValues<true>(src, dst, runPixels);
        else
            pixelsToValues<false>(src, dst, runPixels);
    }
}

PicturePtr readPicture(const QByteArray& bytes, qint64 start, int width, int height, ByteOrder order,
                       bool& complete)
{
    const qint64 need = pixelBytes(width, height);
    // complete starts true only for a zero-size request, so a size with no room in the file is
    // reported as incomplete.
    complete = need == 0;
    // The size is checked against the whole file, not against what follows start.
    if (need == 0 || need > bytes.size())
        return nullptr;
    // Every pixel is written below: from the data, else white.
    auto picture = std::make_shared<Picture>(width, height, Picture::Unfilled{});
    if (picture->isEmpty())
        return nullptr;
    picture->transparent = true;

    // Counts the whole pixels available after start. Example: if 200 bytes are needed and 150
    // follow start, 75 pixels are read and the other 25 become white. A start outside the file,
    // including a negative one, gives no pixels at all.
    const qint64 available = start >= 0 && start < bytes.size() ? std::min(need, bytes.size() - start) / 2 : 0;
    const auto* src = reinterpret_cast<const uint8_t*>(bytes.constData()) + (available > 0 ? start : 0);
    const bool swap = swapFor(order);
    qint64 left = available;
    // One look-up of the pixels: row() asks the image to detach every time.
    uint8_t* const bits = reinterpret_cast<uint8_t*>(picture->row(0));
    const qsizetype stride = picture->image().bytesPerLine();
    for (int y = 0; y < height; ++y) {
        uint16_t* row = reinterpret_cast<uint16_t*>(bits + y * stride);
        const int taken = int(std::min<qint64>(left, width));
        toPixels(src, row, taken, swap);
        std::fill(row + taken, row + width, Picture::White);
        src += 2 * qsizetype(taken);
        left -= taken;
    }
    // The picture is complete only when every needed byte came from the data.
    complete = available * 2 == need;
    return picture;
}

// ---- CC2 txtf ----------------------------------------------------------------

QByteArray encodeCC2Txtf(const Picture& picture)
{
    ByteWriter w(ByteOrder::BigEndian);
    // After the tag, CC2 writes the words 1 and 0; CC3 writes 0 and 2.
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
    // An absent or empty picture still gives a full header, with zero sizes and hotpoint and no
    // pixels.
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
    // Returns an empty array when the pixels together exceed the format's 32-bit offsets.
    if (total > INT32_MAX)
        return {};  // more than the format's 32-bit offsets can address

    ByteWriter w(ByteOrder::LittleEndian);
    w.reserve(TextureHeaderSize + total);
    w.writeS32(frames.version);
    w.writeS32(int32_t(total));
    // The hotpoints and sizes of an entry without pixels are written as 0.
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
    // Offsets count from the end of the header; the decoder adds TextureHeaderSize back.
    for (int e = 0; e < EntryCount; ++e)
        w.writeS32(int32_t(offset[e]));
    QByteArray out = w.take();
    // Pixel blocks follow in entry order, which matches the offsets because empty entries add no
    // bytes.
    for (int e = 0; e < EntryCount; ++e)
        if (filled(e))
            writePixels(out, *frames.entries[e].picture, ByteOrder::LittleEndian);
    return out;
}

TextureDecoded decodeTexture(const QByteArray& bytes)
{
    TextureDecoded out;
    ByteReader in(bytes, ByteOrder::LittleEndian);
    // A short file is marked cut, but its header fields are still read as far as the data goes.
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
        bool complete = true;
        entry.picture = readPicture(bytes, start[e], width[e], height[e], ByteOrder::LittleEndian, complete);
        // An entry is listed as cut when its pixels are short or do not fit the file; a zero size
        // counts as complete.
        if (!complete)
            out.cutEntries.push_back(e);
        if (!entry.picture)
            entry = TextureEntry{};  // an entry without a picture carries no hotpoints
    }
    return out;
}

} // namespace TextureCodec

/*
 * Encodes sprite pictures into the sprite file format and builds the messages of its reader and
 * writer. encodeSpriteFile checks the pictures against the byte budget, then writes the header,
 * one entry per picture and an optional animation tail. Each entry is a head, a table of row
 * offsets and the coded rows, which SpriteEncoder writes with the byte order and four role colours
 * it holds. In a row, a pixel of a role colour starts a run code up to the next change of value,
 * and any other pixel starts a literal stretch up to the next role pixel.
 */
#include "formats/sprites/SpriteCodec.h"

#include "app/App.h"
#include "formats/sprites/SpriteBytes.h"

#include <algorithm>

namespace SpriteFile {

SpriteColors SpriteColors::fromApp()
{
    const App& app = App::instance();
    return {app.gColorTransparency, app.gColorShadow, app.gColorFillarea, app.gColor2ndShadow};
}

// ---- rows and entries

SpriteEncoder::SpriteEncoder(const SpriteColors& colors, ByteOrder order)
    : order_(order)
{
    // A role colour outside 0..7FFFh becomes FFFFh, which no masked pixel equals, so that role
    // never starts a run; for example -1 gives FFFFh.
    const int values[4] = {colors.transparency, colors.shadow, colors.fillarea, colors.secondShadow};
    for (int i = 0; i < 4; ++i)
        roles_[i] = values[i] >= 0 && values[i] <= 0x7FFF ? uint16_t(values[i]) : uint16_t(0xFFFF);
}

bool SpriteEncoder::encodeRow(const uint16_t* pixels, int width, QByteArray& out) const
{
    // Each call allocates its own change bits; encodeEntry instead keeps one buffer for all the
    // rows of an entry.
    std::vector<uint64_t> changes(size_t(changeWords(width)));
    return encodeRowWith(pixels, width, out, changes.data());
}

bool SpriteEncoder::encodeRowWith(const uint16_t* pixels, int width, QByteArray& out, uint64_t* changes) const
{
    // The byte order is chosen once per row, so the inner loop of encodeRowIn is compiled per
    // order.
    return order_ == ByteOrder::BigEndian ? encodeRowIn<true>(pixels, width, out, changes)
                                          : encodeRowIn<false>(pixels, width, out, changes);
}

template <bool Big>
bool SpriteEncoder::encodeRowIn(const uint16_t* pixels, int width, QByteArray& out, uint64_t* changes) const
{
    // The row's start is kept so that a dropped row, or the unused worst-case room, can be cut off
    // again by resize.
    const qsizetype start = out.size();
    // Worst case: a one-pixel literal (4 bytes) for every pixel, and EDh;
    // and what the literal writer may write past its end.
    uint8_t* const base = growBy(out, 4 * qsizetype(std::max(width, 0)) + 1 + LiteralSlack);
    uint8_t* p = base;
    // Where the pixels change is found for the whole row at once: a run ends
    // at the next change, a literal at the next pixel of a role.
    markChanges(pixels, width, changes);
    // The role values in hand: the bytes written could be anything else.
    const uint16_t r0 = roles_[0], r1 = roles_[1], r2 = roles_[2], r3 = roles_[3];
    // words counts the 64-pixel words of change bits; later starts without bit 0, the mark of
    // pixel 0, where x already stands.
    const int words = (width + 63) >> 6;
    int word = 0;
    uint64_t later = changes[0] & ~uint64_t(1);  // the changes after x still to come
    int x = 0;
    while (x < width) {
        const int code = runCodeOf(roleHits(pixels[x] & 0x7FFF, r0, r1, r2, r3));
        if (code >= 0) {
            // A run: the same value of one role, up to the next change.
            while (later == 0 && ++word < words)
                later = changes[word];
            // The run ends at the next change, or at the row's end; for width 10, x 0 and a change
            // at pixel 4, n is 4.
            int n = (later != 0 ? std::min(width, word * 64 + __builtin_ctzll(later)) : width) - x;
            // The lowest set bit is consumed: that change is where the next code begins.
            later &= later - 1;
            if (Big && code == SpriteCodeTransparency && x + n == width) {
                // A big-endian row leaves its closing transparent run to EDh,
                // and a row of transparent pixels out altogether.
                if (x == 0) {
                    // The row leaves nothing in out and returns false, so encodeEntry gives it
                    // EmptyRowOffset in the table.
                    out.resize(start);
                    return false;
                }
                break;
            }
            x += n;
            // A run longer than MaxCount becomes several codes: for 2 * MaxCount + 3 pixels, two
            // codes of MaxCount and one of 3.
            for (; n > MaxCount; n -= MaxCount) {
                *p++ = uint8_t(code);
                *p++ = uint8_t(MaxCount);
            }
            *p++ = uint8_t(code);
            *p++ = uint8_t(n);
        } else {
            // A literal: every pixel up to the next pixel of a role.
            int n = noRoleLength(pixels + x, width - x, roles_);
            const uint16_t* values = pixels + x;
            x += n;
            // The changes after the literal's end, which is a change itself.
            word = (x + 1) >> 6;
            later = word < words ? changes[word] & (~uint64_t(0) << ((x + 1) & 63)) : 0;
            while (n > 0) {
                const int k = std::min(n, MaxCount);
                *p++ = SpriteCodeLiteral;
                *p++ = uint8_t(k);
                // readable is what remains of the row from values on, so putLiteral reads whole
                // blocks only where the row's pixels go on.
                p = putLiteral<Big>(p, values, k, int(pixels + width - values));
                values += k;
                n -= k;
            }
        }
    }
    *p++ = SpriteCodeEndOfRow;
    // The worst-case room is trimmed to the bytes actually written.
    out.resize(start + (p - base));
    return true;
}

bool SpriteEncoder::encodeEntry(const EntryToWrite& entry, QByteArray& out) const
{
    // A missing or empty picture is written as a 0 by 0 entry with no table and no rows.
    const Picture* picture = entry.picture && !entry.picture->isEmpty() ? entry.picture : nullptr;
    const int width = picture ? picture->width() : 0;
    const int height = picture ? picture->height() : 0;
    if (width > MaxSide || height > MaxSide)
        return false;

    const qsizetype start = out.size();
    // The head and a table of two bytes per row are reserved now; each table slot is filled after
    // its row is coded.
    uint8_t* p = growBy(out, EntryHeadSize + 2 * qsizetype(height));
    p = put16(p, uint16_t(width), order_);
    p = put16(p, uint16_t(height), order_);
    p = put16(p, uint16_t(entry.hotX), order_);
    p = put16(p, uint16_t(entry.hotY), order_);
    // The length field follows the four 16-bit words of the head and is written last, when the
    // entry's size is known.
    const qsizetype lengthAt = start + 8;
    const qsizetype tableAt = start + EntryHeadSize;
    const qsizetype rowsAt = tableAt + 2 * qsizetype(height);

    std::vector<uint64_t> changes(size_t(changeWords(width)));
    for (int y = 0; y < height; ++y) {
        const qsizetype rowStart = out.size();
        uint16_t offset = EmptyRowOffset;
        if (encodeRowWith(picture->row(y), width, out, changes.data())) {
            const qsizetype rowOffset = rowStart - rowsAt;
            // Offsets count from the first row, and EmptyRowOffset marks a row without data, so an
            // offset at or above it cannot be stored and the whole entry is removed from out.
            if (rowOffset >= EmptyRowOffset) {
                // The table cannot point at this row.
                out.resize(start);
                return false;
            }
            offset = uint16_t(rowOffset);
        }
        put16(bytesAt(out, tableAt + 2 * y), offset, order_);
    }
    // Only little-endian entries carry this closing zero byte.
    if (order_ == ByteOrder::LittleEndian)
        *growBy(out, 1) = 0;  // entry end
    // The length counts from the row table to the entry's end, not from the head.
    put32(bytesAt(out, lengthAt), uint32_t(out.size() - tableAt), order_);
    return true;
}

// ---- header and tail

void writeHeader(const SpriteHeaderWords& header, int entryCount, ByteOrder order, QByteArray& out)
{
    // The little-endian magic is the big-endian one reversed.
    out.append(order == ByteOrder::BigEndian ? "SPRI" : "IRPS", 4);
    uint8_t* p = growBy(out, HeaderSize - 4);
    p = put32(p, uint32_t(header.version), order);
    for (const int word : {SpriteHeaderBegin, entryCount, header.staticAmount, header.directionAmount,
                           header.colorDepth, SpriteHeaderEnd})
        p = put16(p, uint16_t(word), order);
}

void writeTail(SpriteTail tail, const std::array<DirectionToWrite, 2>& directions, ByteOrder order,
               QByteArray& out)
{
    if (tail == SpriteTail::None)
        return;
    // The tail is a static section followed by a direction section, all in 16-bit words of the
    // file's order.
    std::vector<int> words{SpriteSectionStatic};
    const auto staticRecord = [&](int a, int b, int c, int frame) {
        // A static record is a count of 1, three words and one frame number.
        words.insert(words.end(), {1, a, b, c, frame});
    };
    const auto directionRecord = [&](const DirectionToWrite& d, int a, int b) {
        // A direction record is its frame count, two words, then that many frame numbers.
        words.insert(words.end(), {d.count, a, b});
        for (int k = 0; k < d.count; ++k)
            words.push_back(d.frames[k]);
    };
    switch (tail) {
    // Only this tail writes two direction records, from both entries of directions; the others use
    // directions[0] alone.
    case SpriteTail::CC2Turret:
        staticRecord(0x2200, 0, 0, 0);
        staticRecord(0x2200, 0, 0, 1);
        staticRecord(0x2220, 0, 0, 0);
        words.push_back(SpriteSectionDirection);
        directionRecord(directions[0], 0, 0);
        directionRecord(directions[1], 0, 0);
        break;
    case SpriteTail::CC2:
        staticRecord(0x2200, 0, 0, 0);
        staticRecord(0x2220, 0, 0, 0);
        words.push_back(SpriteSectionDirection);
        directionRecord(directions[0], 0, 0);
        break;
    case SpriteTail::CC3:
        staticRecord(0x2200, 0, 0, 0);
        words.push_back(SpriteSectionDirection);
        directionRecord(directions[0], 0, 0);
        break;
    case SpriteTail::SPR:
        staticRecord(0xFFF2, 0xF51C, 0x0068, 0);
        words.push_back(SpriteSectionDirection);
        directionRecord(directions[0], 0xFFF2, 0xF51C);
        break;
    case SpriteTail::None:
        break;
    }
    uint8_t* p = growBy(out, 2 * qsizetype(words.size()));
    for (const int word : words)
        p = put16(p, uint16_t(word), order);
}

qint64 pictureBytesOf(const std::vector<EntryToWrite>& entries)
{
    qint64 total = 0;
    for (const EntryToWrite& entry : entries)
        if (entry.picture && !entry.picture->isEmpty())
            total += pictureBytes(entry.picture->width(), entry.picture->height());
    return total;
}

EncodeResult encodeSpriteFile(const SpriteFileToWrite& file, const SpriteColors& colors, QByteArray& out,
                              const std::function<void(int)>& progress)
{
    // The third field reports the budget overrun; nothing has been written to out then.
    if (pictureBytesOf(file.entries) > MaxPictureBytesPerFile)
        return {false, -1, true};
    const SpriteEncoder encoder(colors, file.order);
    writeHeader(file.header, int(file.entries.size()), file.order, out);
    for (size_t i = 0; i < file.entries.size(); ++i) {
        if (progress)
            progress(int(i));
        if (!encoder.encodeEntry(file.entries[i], out))
            return {false, int(i)};
    }
    if (progress)
        progress(-1);
    writeTail(file.tail, file.directions, file.order, out);
    return {true, -1};
}

// ---- messages

QString messageWrongMagic(const QByteArray& found)
{
    return QStringLiteral("Sprite file format may be wrong, header found: ") + QString::fromLatin1(found);
}

QString messageHeaderEnd() { return QStringLiteral("unexpected end of file after header"); }

QString messageTooManyEntries()
{
    return QStringLiteral("Cannot process more than %1 shadow entries. Further readings stopped.").arg(MaxEntries);
}

QString messageOutOfMemory(int entry)
{
    return QStringLiteral("Out of memory when creating shadow pict #") + QString::number(entry);
}

QString messageTruncatedEntry(int entry)
{
    return QStringLiteral("unexpected end of shadow entry #%1, further readings stopped.").arg(entry);
}

QString messageEntrySize(int entry)
{
    return QStringLiteral("shadow entry #%1 is larger than the file can hold, its picture was left out.").arg(entry);
}

QString messageOverBudget(const std::vector<int>& entries)
{
    QStringList numbers;
    for (const int entry : entries)
        numbers << QStringLiteral("#") + QString::number(entry);
    // The wording follows the count: one entry reads "its picture was", several read "their
    // pictures were".
    const bool one = entries.size() == 1;
    return QStringLiteral("shadow %1 %2 would take the pictures of the file past %3, %4 left out.")
        .arg(one ? QStringLiteral("entry") : QStringLiteral("entries"), numbers.join(QStringLiteral(", ")),
             QLatin1String(MaxPictureBytesText),
             one ? QStringLiteral("its picture was") : QStringLiteral("their pictures were"));
}

QString messageWriteOverBudget()
{
    return QStringLiteral("the shadow pictures take more than %1, more than a sprite file may hold, nothing saved!")
        .arg(QLatin1String(MaxPictureBytesText));
}

QString messageTruncatedTail() { return QStringLiteral("unexpected end of file in the animation tail"); }

} // namespace SpriteFile

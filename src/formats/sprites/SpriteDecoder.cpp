#include "formats/sprites/SpriteBytes.h"
#include "formats/sprites/SpriteCodec.h"

#include "platform/ByteReader.h"

#include <algorithm>

namespace SpriteFile {

namespace {

// Copies a literal's values into a row. Returns how many of them equal the
// transparency colour when countTransparent is set.
template <bool Big>
int copyLiteral(uint16_t* dst, const uint8_t* src, int count, bool countTransparent, int transparency)
{
    int matches = 0;
    for (int i = 0; i < count; ++i) {
        const uint16_t value = Big ? get16BE(src + 2 * i) : get16LE(src + 2 * i);
        dst[i] = value & 0x7FFF;
        matches += (countTransparent && value == transparency) ? 1 : 0;
    }
    return matches;
}

template <bool Big>
bool decodeRowsIn(const uint8_t* table, const uint8_t* p, const uint8_t* end, const SpriteColors& colors,
                  Picture& picture, int& tooMuch, int& transparentColored)
{
    const int width = picture.width();
    const int height = picture.height();
    const uint16_t shadow = uint16_t(colors.shadow & 0x7FFF);
    const uint16_t fillarea = uint16_t(colors.fillarea & 0x7FFF);
    const uint16_t secondShadow = uint16_t(colors.secondShadow & 0x7FFF);

    for (int m = 0; m < height; ++m) {
        const uint16_t offset = Big ? get16BE(table + 2 * m) : get16LE(table + 2 * m);
        if (offset == EmptyRowOffset)
            continue;  // nothing stored: the row stays white
        // Rows follow each other back to back; only EDh ends a row.
        uint16_t* row = picture.row(m);
        int x = 0;
        for (;;) {
            if (p >= end)
                return false;
            const uint8_t code = *p++;
            if (code == SpriteCodeEndOfRow)
                break;
            uint16_t color;
            switch (code) {
            case SpriteCodeTransparency:
            case SpriteCodeShadow:
            case SpriteCodeFillarea:
            case SpriteCode2ndShadow: {
                if (p >= end)
                    return false;
                const int n = std::min<int>(*p++, width - x);
                if (code != SpriteCodeTransparency) {
                    color = code == SpriteCodeShadow ? shadow : code == SpriteCodeFillarea ? fillarea : secondShadow;
                    std::fill_n(row + x, n, color);
                }
                x += n;
                break;
            }
            default:
                if (code == SpriteCodeLiteral || (code >= SpriteCodePlainLiteralFirst && code <= SpriteCodePlainLiteralLast)) {
                    if (p >= end)
                        return false;
                    const int n = *p++;
                    if (end - p < 2 * n)
                        return false;
                    const int painted = std::min(n, width - x);
                    transparentColored += copyLiteral<Big>(row + x, p, painted, code == SpriteCodeLiteral,
                                                           colors.transparency);
                    tooMuch += n - painted;
                    x += painted;
                    p += 2 * n;
                }
                // Any other byte is no code and is skipped.
                break;
            }
        }
    }
    return true;
}

QString countItem(int entry, int count, const char* what)
{
    return QStringLiteral("sprite #%1 has %2 %3").arg(entry).arg(count).arg(QLatin1String(what));
}

void appendItem(QString& list, const QString& item)
{
    if (!list.isEmpty())
        list += QStringLiteral(", ");
    list += item;
}

} // namespace

bool decodeRows(const uint8_t* table, const uint8_t* rows, const uint8_t* end, ByteOrder order,
                const SpriteColors& colors, Picture& picture, int& tooMuch, int& transparentColored)
{
    return order == ByteOrder::BigEndian
        ? decodeRowsIn<true>(table, rows, end, colors, picture, tooMuch, transparentColored)
        : decodeRowsIn<false>(table, rows, end, colors, picture, tooMuch, transparentColored);
}

SpriteFileContents decodeSpriteFile(const QByteArray& bytes, const SpriteColors& colors)
{
    SpriteFileContents file;
    ByteReader in(bytes, ByteOrder::BigEndian);
    const uint8_t* const data = in.data();
    const qint64 size = in.length();

    // ---- header
    file.magicBytes = in.readBytes(4);
    if (file.magicBytes.compare("SPRI", Qt::CaseInsensitive) == 0) {
        file.magic = SpriteMagic::SPRI;
    } else if (file.magicBytes.compare("IRPS", Qt::CaseInsensitive) == 0) {
        file.magic = SpriteMagic::IRPS;
        in.setOrder(ByteOrder::LittleEndian);
    } else {
        file.messages << messageWrongMagic(file.magicBytes);
    }
    const ByteOrder order = in.order();
    // A header field past the end of the file reads as 0.
    file.version = in.readS32();
    file.headerRead = true;
    in.readU16();  // header begin
    const int entryCount = in.readU16();
    in.readU16();  // static-animation amount
    in.readU16();  // direction-animation amount
    in.readU16();  // colour depth
    const int headerEnd = in.readU16();
    if (headerEnd != SpriteHeaderEnd || in.atEnd()) {
        file.messages << messageHeaderEnd();
        return file;
    }
    file.entriesRead = true;

    QString tooMuchList, transparentList;
    const auto finish = [&]() {
        if (!tooMuchList.isEmpty())
            file.messages << QStringLiteral("Found: ") + tooMuchList + QStringLiteral(" too much. These pixels were ignored.");
        if (!transparentList.isEmpty())
            file.messages << QStringLiteral("Found: ") + transparentList
                    + QStringLiteral(" coded as color pixels, which were written as transparent pixels.");
    };

    // ---- entries
    qint64 pos = HeaderSize;
    for (int j = 0; j < entryCount; ++j) {
        if (j == MaxEntries) {
            // The set is full: step over the remaining entries to the tail.
            file.messages << messageTooManyEntries();
            for (int k = j; k < entryCount; ++k) {
                const qint64 length = size - pos >= EntryHeadSize ? in.peekU32At(pos + 8) : -1;
                if (length < 0 || length > size - pos - EntryHeadSize) {
                    file.messages << messageTruncatedEntry(k);
                    finish();
                    return file;
                }
                pos += EntryHeadSize + length;
            }
            break;
        }

        const qint64 start = pos;
        if (size - start < EntryHeadSize) {
            file.messages << messageTruncatedEntry(j);
            finish();
            return file;
        }
        in.seek(start);
        const int width = in.readS16();
        const int height = in.readS16();
        DecodedEntry entry;
        entry.hotX = in.readS16();
        entry.hotY = in.readS16();
        const qint64 length = in.readU32();
        if (length > size - start - EntryHeadSize) {
            file.messages << messageTruncatedEntry(j);
            finish();
            return file;
        }
        const qint64 end = start + EntryHeadSize + length;
        const qint64 tableBytes = 2 * qint64(std::max(height, 0));
        if (width < 0 || height < 0 || tableBytes > length
            || qint64(width) * height > PixelAllowance + PixelsPerEntryByte * (EntryHeadSize + length)) {
            file.messages << messageEntrySize(j);
            finish();
            return file;
        }

        if (width > 0 && height > 0) {
            auto picture = std::make_shared<Picture>(width, height);
            if (picture->isEmpty()) {
                file.messages << messageOutOfMemory(j);
            } else {
                int tooMuch = 0, transparentColored = 0;
                const uint8_t* table = data + start + EntryHeadSize;
                if (!decodeRows(table, table + tableBytes, data + end, order, colors, *picture, tooMuch,
                                transparentColored)) {
                    file.messages << messageTruncatedEntry(j);
                    finish();
                    return file;
                }
                if (tooMuch > 0)
                    appendItem(tooMuchList, countItem(j, tooMuch, "pixels"));
                if (transparentColored > 0)
                    appendItem(transparentList, countItem(j, transparentColored, "transparent pixels"));
                entry.picture = std::move(picture);
            }
        }
        file.entries.push_back(std::move(entry));
        pos = end;
    }

    // ---- animation tail
    file.tailRead = true;
    in.seek(pos);
    int section = 0;
    int recordIndex = -1;
    while (in.remaining() >= 2) {
        const int word = in.readS16();
        if (word == SpriteSectionStatic || word == SpriteSectionDirection) {
            section = word;
            recordIndex = -1;
            continue;
        }
        const int frameCount = word;
        const int parameters = section == SpriteSectionStatic ? 3 : 2;
        const qint64 frames = std::max(frameCount, 0);
        if (in.remaining() < 2 * (parameters + frames)) {
            file.messages << messageTruncatedTail();
            file.lastRecordIndex = recordIndex;
            finish();
            return file;
        }
        ++recordIndex;
        in.skip(2 * parameters);
        if (section == SpriteSectionDirection && recordIndex <= 1) {
            DirectionRecord record;
            record.part = recordIndex;
            record.frameCount = std::clamp(frameCount, 0, MaxFrames);
            record.frames.reserve(size_t(frames));
            for (qint64 k = 0; k < frames; ++k)
                record.frames.push_back(in.readS16());
            file.largestFrameCount = std::max(file.largestFrameCount, record.frameCount);
            file.directions.push_back(std::move(record));
        } else {
            in.skip(2 * frames);
        }
    }
    file.lastRecordIndex = recordIndex;
    file.complete = true;
    finish();
    return file;
}

} // namespace SpriteFile

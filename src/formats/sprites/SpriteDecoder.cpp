#include "formats/sprites/SpriteBytes.h"
#include "formats/sprites/SpriteCodec.h"

#include "platform/ByteReader.h"

#include <algorithm>

namespace SpriteFile {

namespace {

// The kinds that end or skip a code come last: one test sets them apart.
enum CodeKind : uint8_t { Run, Literal, PlainLiteral, EndOfRow, NoCode };

struct CodeTable {
    CodeKind kind[256];
    uint8_t role[256];  // colour role of a run code: 0..3
};

constexpr CodeTable makeCodeTable()
{
    CodeTable t{};
    for (int c = 0; c < 256; ++c) {
        t.kind[c] = NoCode;
        t.role[c] = 0;
    }
    t.kind[SpriteCodeTransparency] = Run;
    t.kind[SpriteCodeShadow] = Run;
    t.role[SpriteCodeShadow] = 1;
    t.kind[SpriteCodeFillarea] = Run;
    t.role[SpriteCodeFillarea] = 2;
    t.kind[SpriteCode2ndShadow] = Run;
    t.role[SpriteCode2ndShadow] = 3;
    t.kind[SpriteCodeLiteral] = Literal;
    for (int c = SpriteCodePlainLiteralFirst; c <= SpriteCodePlainLiteralLast; ++c)
        t.kind[c] = PlainLiteral;
    t.kind[SpriteCodeEndOfRow] = EndOfRow;
    return t;
}

constexpr CodeTable Codes = makeCodeTable();

template <bool Big>
bool decodeRowsIn(const uint8_t* table, const uint8_t* p, const uint8_t* end, const SpriteColors& colors,
                  Picture& picture, int& tooMuchTotal, int& transparentColoredTotal)
{
    int tooMuch = 0;
    int transparentColored = 0;
    const int width = picture.width();
    const int height = picture.height();
    uint8_t* const bits = reinterpret_cast<uint8_t*>(picture.row(0));
    const qsizetype stride = picture.image().bytesPerLine();
    const uint16_t* const pictureEnd = reinterpret_cast<const uint16_t*>(bits + height * stride);

    // Transparent runs leave white, whatever the transparency colour is.
    const uint16_t runColor[4] = {Picture::White, uint16_t(colors.shadow & 0x7FFF),
                                  uint16_t(colors.fillarea & 0x7FFF), uint16_t(colors.secondShadow & 0x7FFF)};
    // FFh literal values of the transparency colour (0..FFFFh; any other
    // value counts nothing) are counted.
    const bool compare = colors.transparency >= 0 && colors.transparency <= 0xFFFF;
    const uint16_t transparency = uint16_t(compare ? colors.transparency : 0);
#ifdef UMBRAK_SPRITE_SSE2
    const __m128i runVector[4] = {_mm_set1_epi16(short(runColor[0])), _mm_set1_epi16(short(runColor[1])),
                                  _mm_set1_epi16(short(runColor[2])), _mm_set1_epi16(short(runColor[3]))};
    const __m128i t = _mm_set1_epi16(short(transparency));
#endif

    for (int m = 0; m < height; ++m) {
        uint16_t* row = reinterpret_cast<uint16_t*>(bits + m * stride);
        const uint16_t offset = Big ? get16BE(table + 2 * m) : get16LE(table + 2 * m);
        if (offset == EmptyRowOffset) {
            paintWhite(row, width);  // nothing stored for this row
            continue;
        }
#ifdef UMBRAK_SPRITE_SSE2
        __m128i found = _mm_setzero_si128();
#endif
        // Rows follow each other back to back; only EDh ends a row.
        int x = 0;
        for (;;) {
            if (p >= end)
                return false;
            const uint8_t code = *p;
            const CodeKind kind = Codes.kind[code];
            if (kind >= EndOfRow) {
                ++p;
                if (kind == EndOfRow) {
                    // The rest of the row is white.
                    const int rest = width - x;
#ifdef UMBRAK_SPRITE_SSE2
                    if (pictureEnd - (row + x) >= roundUpTo<PaintBlock>(rest))
                        paintInBlocks(row + x, rest, runVector[0]);
                    else
#endif
                        paintWhite(row + x, rest);
                    break;
                }
                continue;  // any other byte is no code and is skipped
            }
            // A run (code, count) or a literal (code, count, count values).
            if (end - p < 2)
                return false;
            const int count = p[1];
            const int painted = std::min(count, width - x);
            // Whole blocks are written where the picture leaves room: the
            // values past the painted ones are written over by the codes
            // that follow, or by the rows below, as every row is painted whole.
            const qsizetype room = pictureEnd - (row + x);
#ifndef UMBRAK_SPRITE_SSE2
            (void)room;
#endif
            if (kind == Run) {
#ifdef UMBRAK_SPRITE_SSE2
                if (room >= roundUpTo<PaintBlock>(painted))
                    paintInBlocks(row + x, painted, runVector[Codes.role[code]]);
                else
#endif
                    std::fill_n(row + x, painted, runColor[Codes.role[code]]);
                p += 2;
            } else {
                if (end - p < 2 + 2 * qsizetype(count))
                    return false;
                const uint8_t* src = p + 2;
                const int compared = kind == Literal && compare ? painted : 0;
#ifdef UMBRAK_SPRITE_SSE2
                // The blocks read as far past the values as they write.
                const int blocked = roundUpTo<CopyBlock>(painted);
                if (room >= blocked && end - src >= 2 * qsizetype(blocked)) {
                    if (compared == 0)
                        copyValuesInBlocks<Big>(row + x, src, painted);
                    else
                        copyAndCountInBlocks<Big>(row + x, src, painted, t, _mm_set1_epi16(short(compared)), found);
                } else
#endif
                    transparentColored += copyValuesExactly<Big>(row + x, src, painted, transparency, compared);
                tooMuch += count - painted;
                p += 2 + 2 * qsizetype(count);
            }
            x += painted;
        }
#ifdef UMBRAK_SPRITE_SSE2
        transparentColored += sumOfMatches(found);
#endif
    }
    tooMuchTotal += tooMuch;
    transparentColoredTotal += transparentColored;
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

// The pool memory the pictures of the entries will take: the tests the
// entries loop makes before it makes a picture, on the entries' heads alone.
// An entry whose rows turn out damaged stops the loop early; the pool then
// keeps room it does not hand out, never more than the budget allows.
qint64 poolBytesOf(const ByteReader& in, int entryCount)
{
    const qint64 size = in.length();
    qint64 budgetLeft = MaxPictureBytesPerFile;
    qint64 total = 0;
    qint64 pos = HeaderSize;
    for (int j = 0; j < std::min(entryCount, MaxEntries) && size - pos >= EntryHeadSize; ++j) {
        const int width = int16_t(in.peekU16At(pos));
        const int height = int16_t(in.peekU16At(pos + 2));
        const qint64 length = in.peekU32At(pos + 8);
        if (length > size - pos - EntryHeadSize)
            break;
        if (width > 0 && height > 0 && 2 * qint64(height) <= length && pictureBytes(width, height) <= budgetLeft) {
            budgetLeft -= pictureBytes(width, height);
            total += PicturePool::bytesFor(width, height);
        }
        pos += EntryHeadSize + length;
    }
    return total;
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
        // A file that is no sprite file at all has said so already.
        if (file.magic != SpriteMagic::Other)
            file.messages << messageHeaderEnd();
        return file;
    }
    file.entriesRead = true;

    QString tooMuchList, transparentList;
    // The pictures of the file share one allocation.
    PicturePool pool(poolBytesOf(in, entryCount));
    // Pictures are made only while the file's budget lasts.
    qint64 budgetLeft = MaxPictureBytesPerFile;
    std::vector<int> overBudget;
    const auto finish = [&]() {
        if (!overBudget.empty())
            file.messages << messageOverBudget(overBudget);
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
        // From here on the next entry's place is known: an entry whose
        // picture cannot be made keeps its slot (without picture) and its
        // hotpoints, and the entries after it are read all the same.
        const qint64 end = start + EntryHeadSize + length;
        const qint64 tableBytes = 2 * qint64(std::max(height, 0));
        if (width < 0 || height < 0) {
            file.messages << messageOutOfMemory(j);
        } else if (tableBytes > length) {
            file.messages << messageEntrySize(j);
        } else if (width > 0 && height > 0 && pictureBytes(width, height) > budgetLeft) {
            overBudget.push_back(j);
        } else if (width > 0 && height > 0) {
            budgetLeft -= pictureBytes(width, height);
            PicturePtr picture = pool.makeUnfilled(width, height);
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

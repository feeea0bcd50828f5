// Shadow sprite files: the decoder over any bytes, then a round trip of what
// it decoded: encode, decode again, compare.

#include "formats/sprites/SpriteCodec.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>

using namespace SpriteFile;

namespace {

// The colour roles an input is read with, picked by its length: the defaults,
// and settings a user can make (a black transparency, two roles of one
// colour, values with bit 15 set or out of range).
SpriteColors colorsFor(size_t size)
{
    SpriteColors colors;
    switch (size % 4) {
    case 1:
        colors.transparency = 0x0000;
        colors.shadow = 0x0421;
        break;
    case 2:
        colors.fillarea = colors.shadow;
        break;
    case 3:
        colors.transparency = -1;
        colors.secondShadow = 0x8123;
        break;
    default:
        break;
    }
    return colors;
}

void checkContents(const SpriteFileContents& file)
{
    FUZZ_CHECK(file.entries.size() <= size_t(MaxEntries));
    FUZZ_CHECK(file.entriesRead || file.entries.empty());
    // A read that stopped early says why.
    FUZZ_CHECK(file.complete || !file.messages.isEmpty());
    qint64 budget = 0;
    for (const DecodedEntry& entry : file.entries) {
        if (!entry.picture)
            continue;
        const Picture& picture = *entry.picture;
        FUZZ_CHECK(!picture.isEmpty());
        FUZZ_CHECK(picture.width() <= MaxSide && picture.height() <= MaxSide);
        FUZZ_CHECK(Fuzz::everyPixelWritten(picture));
        budget += pictureBytes(picture.width(), picture.height());
    }
    FUZZ_CHECK(budget <= MaxPictureBytesPerFile);
    int largest = 0;
    for (const DirectionRecord& record : file.directions) {
        FUZZ_CHECK(record.part == 0 || record.part == 1);
        FUZZ_CHECK(record.frameCount >= 0 && record.frameCount <= MaxFrames);
        FUZZ_CHECK(size_t(record.frameCount) <= record.frames.size());
        largest = std::max(largest, record.frameCount);
    }
    FUZZ_CHECK(file.largestFrameCount == largest);
}

// The row offsets an entry's rows would take: true when one of them is past
// what the 16-bit row table can hold, the one reason the encoder may refuse a
// picture the decoder made.
bool rowsPastTheTable(const Picture& picture, const SpriteEncoder& encoder)
{
    QByteArray rows;
    for (int y = 0; y < picture.height(); ++y) {
        if (rows.size() >= EmptyRowOffset)
            return true;
        encoder.encodeRow(picture.row(y), picture.width(), rows);
    }
    return false;
}

// The pixel the second decode gives for a pixel of the first: a literal of
// the transparency colour is written as a transparent run, which reads white.
uint16_t afterRoundTrip(uint16_t pixel, const SpriteColors& colors)
{
    return pixel == colors.transparency ? Picture::White : pixel;
}

bool sameAfterRoundTrip(const Picture& first, const Picture& second, const SpriteColors& colors)
{
    if (first.width() != second.width() || first.height() != second.height())
        return false;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            if (afterRoundTrip(first.at(x, y), colors) != second.at(x, y))
                return false;
    return true;
}

void roundTrip(const SpriteFileContents& first, const SpriteColors& colors)
{
    const ByteOrder order = first.magic == SpriteMagic::IRPS ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
    SpriteFileToWrite file;
    file.order = order;
    file.header.version = first.version;
    for (const DecodedEntry& entry : first.entries)
        file.entries.push_back({entry.picture.get(), entry.hotX, entry.hotY});
    // The direction records a vehicle set takes: the first of each part, as
    // many frames as the slots hold.
    const DirectionRecord* records[2] = {nullptr, nullptr};
    for (const DirectionRecord& record : first.directions)
        if (!records[record.part])
            records[record.part] = &record;
    if (records[0])
        file.directions[0] = {records[0]->frameCount, records[0]->frames.data()};
    if (records[1])
        file.directions[1] = {records[1]->frameCount, records[1]->frames.data()};
    file.tail = records[1] ? SpriteTail::CC2Turret : records[0] ? SpriteTail::CC3 : SpriteTail::None;

    QByteArray bytes;
    const EncodeResult result = encodeSpriteFile(file, colors, bytes);
    if (!result.ok) {
        FUZZ_CHECK(!result.overBudget);
        FUZZ_CHECK(result.refusedEntry >= 0 && size_t(result.refusedEntry) < first.entries.size());
        const Picture* refused = file.entries[size_t(result.refusedEntry)].picture;
        FUZZ_CHECK(refused && rowsPastTheTable(*refused, SpriteEncoder(colors, order)));
        return;
    }

    const SpriteFileContents second = decodeSpriteFile(bytes, colors);
    checkContents(second);
    if (file.entries.empty() && file.tail == SpriteTail::None) {
        // Nothing follows the header: the reader takes that for a cut file.
        FUZZ_CHECK(second.messages == QStringList{messageHeaderEnd()});
        return;
    }
    FUZZ_CHECK(second.complete);
    FUZZ_CHECK(second.messages.isEmpty());
    FUZZ_CHECK(second.version == first.version);
    FUZZ_CHECK(second.entries.size() == first.entries.size());
    for (size_t i = 0; i < first.entries.size(); ++i) {
        const DecodedEntry& a = first.entries[i];
        const DecodedEntry& b = second.entries[i];
        FUZZ_CHECK(a.hotX == b.hotX && a.hotY == b.hotY);
        FUZZ_CHECK(bool(a.picture) == bool(b.picture));
        if (a.picture)
            FUZZ_CHECK(sameAfterRoundTrip(*a.picture, *b.picture, colors));
    }
    FUZZ_CHECK(second.directions.size() == size_t(records[1] ? 2 : records[0] ? 1 : 0));
    for (const DirectionRecord& record : second.directions) {
        const DirectionRecord& source = *records[record.part];
        FUZZ_CHECK(record.frameCount == source.frameCount);
        FUZZ_CHECK(std::equal(record.frames.begin(), record.frames.end(), source.frames.begin(),
                              source.frames.begin() + source.frameCount));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const SpriteColors colors = colorsFor(size);
    const SpriteFileContents first = decodeSpriteFile(Fuzz::inputBytes(data, size), colors);
    checkContents(first);
    if (first.entriesRead)
        roundTrip(first, colors);
    return 0;
}

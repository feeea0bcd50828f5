/*
 * Tests of the sprite reader. decodeRows turns a sprite's coded rows into pixels, counting values
 * that fall past the width and transparency values written as colour. decodeSpriteFile reads a
 * whole file: its magic and version, up to 128 entries with hot points and pictures, the tail of
 * direction records, and summary messages. SpriteBytes builds the input in either byte order, and
 * most cases run in both orders, with the SPRI magic going with big-endian and IRPS with
 * little-endian.
 */
#include "formats/sprites/SpriteCodec.h"
#include "formats/sprites/SpriteTestSupport.h"

#include <functional>
#include <gtest/gtest.h>

using namespace SpriteFile;

namespace {

constexpr uint16_t W = Picture::White;

// Appends b to a copy of a, used to build the expected row of the wide-row case.
std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One row case: the row's width, a builder that writes its coded bytes, the pixels expected, and
// the counts decodeRows should report for values past the width and for transparency values in
// literals. The colour settings default to empty.
struct RowDecodeCase {
    const char* name;
    int width;
    std::function<void(SpriteBytes&)> row;
    std::vector<uint16_t> pixels;  // expected
    int tooMuch = 0;
    int transparentColored = 0;
    SpriteColors colors = {};
};

std::vector<RowDecodeCase> rowDecodeCases()
{
    // Two non-default settings: a transparency colour of 0x0000, and a shadow colour of its own.
    // They are used by the last two cases.
    SpriteColors black;
    black.transparency = 0x0000;
    SpriteColors ownShadow;
    ownShadow.shadow = 0x0421;
    // Traced examples. In "literal runs past the width", a 4-wide row takes two white pixels, then
    // a literal of 5 values of which only 1 and 2 fit, so 3 count as too much. In the wide row,
    // the codes fill 8 pixels and the other 32 stay white. Bit 15 is dropped in literals, so
    // 0x8007 reads as 7.
    return {
        {"run ends at the edge", 10, [](SpriteBytes& b) { b.raw({0x00, 6, 0xF5, 4, 0xED}); },
         {W, W, W, W, W, W, S, S, S, S}},
        {"run clipped at the edge", 10, [](SpriteBytes& b) { b.raw({0x00, 6, 0xF5, 9, 0xED}); },
         {W, W, W, W, W, W, S, S, S, S}},
        {"literal after the edge is too much", 10,
         [](SpriteBytes& b) { b.raw({0x00, 6, 0xF5, 9, 0xFF, 2}).w16s({1, 2}).raw({0xED}); },
         {W, W, W, W, W, W, S, S, S, S}, 2},
        {"literal runs past the width", 4, [](SpriteBytes& b) { b.raw({0x00, 2, 0xFF, 5}).w16s({1, 2, 3, 4, 5}).raw({0xED}); },
         {W, W, 1, 2}, 3},
        {"bytes that are no code are skipped", 4, [](SpriteBytes& b) { b.raw({0x01, 0x80, 0xFE, 0xF7, 2, 0xF9, 1, 0xED}); },
         {F, F, S2, W}},
        {"FFh values of the transparency colour are counted", 4,
         [](SpriteBytes& b) { b.raw({0xFF, 3}).w16s({T, 0x0010, T}).raw({0xED}); }, {T, 0x0010, T, W}, 0, 2},
        {"C0h values are not compared", 3, [](SpriteBytes& b) { b.raw({0xC0, 2}).w16s({T, T}).raw({0xC9, 1}).w16(7).raw({0xED}); },
         {T, T, 7}},
        {"codes side by side in a wide row", 40,
         [](SpriteBytes& b) { b.raw({0xF5, 2, 0x00, 3, 0xF7, 1, 0xFF, 2}).w16s({1, 2}).raw({0xED}); },
         std::vector<uint16_t>{S, S, W, W, W, F, 1, 2} + std::vector<uint16_t>(32, W)},
        {"long literal with transparency values", 10,
         [](SpriteBytes& b) { b.raw({0xFF, 10}).w16s({T, 1, 2, 3, 4, 5, 6, 0x8007, T, T}).raw({0xED}); },
         {T, 1, 2, 3, 4, 5, 6, 7, T, T}, 0, 3},
        {"bit 15 of a literal is dropped", 1, [](SpriteBytes& b) { b.raw({0xFF, 1}).w16(0x8123).raw({0xED}); }, {0x0123}},
        {"transparent runs stay white under another colour", 3, [](SpriteBytes& b) { b.raw({0x00, 2, 0xF5, 1, 0xED}); },
         {W, W, S}, 0, 0, black},
        {"roles take the colours of the settings", 2, [](SpriteBytes& b) { b.raw({0xF5, 2, 0xED}); }, {0x0421, 0x0421}, 0, 0,
         ownShadow},
    };
}

// The table holds one 16-bit zero entry, which reads the same in either byte order, so row 0
// starts at the first byte of rowBytes. width is not passed on: the picture's own width bounds the
// row.
bool decodeOneRow(const QByteArray& rowBytes, int width, ByteOrder order, const SpriteColors& colors,
                  Picture& picture, int& tooMuch, int& transparentColored)
{
    const uint8_t table[2] = {0, 0};
    const auto* rows = reinterpret_cast<const uint8_t*>(rowBytes.constData());
    return decodeRows(table, rows, rows + rowBytes.size(), order, colors, picture, tooMuch, transparentColored);
}

} // namespace

TEST(SpriteRowDecoder, DecodesEveryCodeInBothOrders)
{
    for (const RowDecodeCase& c : rowDecodeCases()) {
        // Each case is built in both byte orders and must decode to the same pixels and counts.
        for (ByteOrder order : {Big, Little}) {
            SCOPED_TRACE(std::string(c.name) + (order == Big ? " SPRI" : " IRPS"));
            SpriteBytes row(order);
            c.row(row);
            Picture picture(c.width, 1);
            int tooMuch = 0, transparentColored = 0;
            ASSERT_TRUE(decodeOneRow(row, c.width, order, c.colors, picture, tooMuch, transparentColored));
            std::vector<uint16_t> pixels;
            for (int x = 0; x < c.width; ++x)
                pixels.push_back(picture.at(x, 0));
            EXPECT_EQ(pixels, c.pixels);
            EXPECT_EQ(tooMuch, c.tooMuch);
            EXPECT_EQ(transparentColored, c.transparentColored);
        }
    }
}

TEST(SpriteRowDecoder, EmptyRowsReadNothingAndCutRowsFail)
{
    // Row 0 is marked empty; row 1's bytes come first in the data.
    const QByteArray table = SpriteBytes(Big).w16s({0xFFFF, 0});
    const QByteArray rows = SpriteBytes(Big).raw({0xF5, 1, 0xED});
    Picture picture(2, 2);
    int tooMuch = 0, transparentColored = 0;
    const auto* t = reinterpret_cast<const uint8_t*>(table.constData());
    const auto* r = reinterpret_cast<const uint8_t*>(rows.constData());
    // The row table here has two entries. 0xFFFF marks row 0 empty, and row 1 starts at offset 0
    // of the row bytes.
    ASSERT_TRUE(decodeRows(t, r, r + rows.size(), Big, {}, picture, tooMuch, transparentColored));
    EXPECT_EQ(picture.at(0, 0), W);
    EXPECT_EQ(picture.at(0, 1), S);

    // Each of these rows stops before its codes are complete, or has no bytes at all, so
    // decodeRows returns false rather than reading past the end.
    for (const QByteArray& cut : {QByteArray::fromHex("f502"), QByteArray::fromHex("f5"), QByteArray::fromHex("ff030001"),
                                  QByteArray()}) {
        Picture p(4, 1);
        EXPECT_FALSE(decodeOneRow(cut, 4, Big, {}, p, tooMuch, transparentColored)) << cut.toHex().constData();
    }
}

TEST(SpriteFileDecoder, ReadsHeaderEntriesAndSummaries)
{
    for (ByteOrder order : {Big, Little}) {
        const QByteArray literalTransparent = SpriteBytes(order).raw({0xFF, 2}).w16s({T, T}).raw({0xED});
        SpriteBytes file(order);
        // header takes the entry count and the version, and each entry its width, height, hot
        // point, row table and rows. Entry 0 is 2 wide with two transparency values, entry 1 is 1
        // wide with four values, so 3 are too much, and entry 2 ends in one transparency value.
        file.header(3, -5)
            .entry(2, 1, -1, 4, {0}, literalTransparent)
            .entry(1, 1, 0, 0, {0}, SpriteBytes(order).raw({0xFF, 4}).w16s({1, 2, 3, 4}).raw({0xED}))
            .entry(3, 1, 0, 0, {0}, SpriteBytes(order).raw({0xF5, 1}).raw({0xFF, 1}).w16(T).raw({0xED}));
        // Problems are summed per file into one message per kind. The too-much message comes
        // first, then the transparency counts listed by sprite number.
        const SpriteFileContents contents = decodeSpriteFile(file, {});
        EXPECT_EQ(contents.magic, order == Big ? SpriteMagic::SPRI : SpriteMagic::IRPS);
        EXPECT_EQ(contents.version, -5);
        ASSERT_EQ(contents.entries.size(), 3u);
        EXPECT_EQ(contents.entries[0].hotX, -1);
        EXPECT_EQ(contents.entries[0].hotY, 4);
        EXPECT_EQ(contents.entries[1].picture->at(0, 0), 1);
        EXPECT_EQ(contents.entries[2].picture->at(0, 0), S);
        EXPECT_TRUE(contents.tailRead);
        EXPECT_EQ(contents.messages,
                  QStringList({"Found: sprite #1 has 3 pixels too much. These pixels were ignored.",
                               "Found: sprite #0 has 2 transparent pixels, sprite #2 has 1 transparent pixels coded "
                               "as color pixels, which were written as transparent pixels."}));
    }
}

TEST(SpriteFileDecoder, RecognisesTheMagicInAnyCase)
{
    // The same body follows different magics. The magic is matched without regard to letter case,
    // as "spri" and "IrPs" show.
    const QByteArray body = SpriteBytes(Big).w32(9).w16s({1000, 0, 2, 1, 8, 1001, 1003, 1, 0, 0, 0});
    EXPECT_EQ(decodeSpriteFile(QByteArray("spri") + body, {}).magic, SpriteMagic::SPRI);
    const QByteArray little = SpriteBytes(Little).w32(9).w16s({1000, 0, 2, 1, 8, 1001, 1003, 1, 0, 0, 0});
    const SpriteFileContents irps = decodeSpriteFile(QByteArray("IrPs") + little, {});
    EXPECT_EQ(irps.magic, SpriteMagic::IRPS);
    EXPECT_EQ(irps.version, 9);
    EXPECT_TRUE(irps.messages.isEmpty());

    // Another magic: said once, then read big-endian.
    const SpriteFileContents other = decodeSpriteFile(QByteArray("ABCD") + body, {});
    EXPECT_EQ(other.magic, SpriteMagic::Other);
    EXPECT_EQ(other.version, 9);
    EXPECT_EQ(other.messages, QStringList{"Sprite file format may be wrong, header found: ABCD"});
    // The rest of the file is still read after an unknown magic, down to its one direction record.
    ASSERT_EQ(other.directions.size(), 1u);
}

TEST(SpriteFileDecoder, ReadsDirectionRecordsOfTheTail)
{
    SpriteBytes file(Big);
    file.header(0)
        .w16s({7, 0, 0, 5})                              // a record before any marker: dropped
        .w16s({1002, 1, 0x2200, 0, 0, 0})                 // static records: dropped
        .w16s({1003, 3, 0, 0, 2, 200, -1})                // part 0
        .w16s({2, 0, 0, 0, 1})                            // part 1
        .w16s({1, 0, 0, 9})                               // record 2: dropped
        .w16s({1003, 1, 0, 0, 4});                        // part 0 again
    const SpriteFileContents contents = decodeSpriteFile(file, {});
    // After each 1003 marker, records are numbered from 0. A record holds its frame count, two
    // values, then that many frame numbers. Only parts 0 and 1 become directions.
    // largestFrameCount is the highest count seen (3 of 3, 2, 1), and lastRecordIndex is the
    // number of the last record after the last marker.
    ASSERT_EQ(contents.directions.size(), 3u);
    EXPECT_EQ(contents.directions[0].part, 0);
    EXPECT_EQ(contents.directions[0].frames, (std::vector<int>{2, 200, -1}));
    EXPECT_EQ(contents.directions[1].part, 1);
    EXPECT_EQ(contents.directions[1].frameCount, 2);
    EXPECT_EQ(contents.directions[2].part, 0);
    EXPECT_EQ(contents.directions[2].frames, (std::vector<int>{4}));
    EXPECT_EQ(contents.largestFrameCount, 3);
    EXPECT_EQ(contents.lastRecordIndex, 0);
    EXPECT_TRUE(contents.messages.isEmpty());
}

TEST(SpriteFileDecoder, KeepsFrameCountsWithinTheSlots)
{
    SpriteBytes file(Little);
    // frameCount is clamped to MaxFrames, yet all 300 frame numbers are read, so the second record
    // is found where it starts.
    file.header(0).w16s({1003, 300, 0xFFF2, 0xF51C});
    for (int k = 0; k < 300; ++k)
        file.w16(k % 64);
    file.w16s({-4, 0, 0});  // a negative count carries no frames
    const SpriteFileContents contents = decodeSpriteFile(file, {});
    ASSERT_EQ(contents.directions.size(), 2u);
    EXPECT_EQ(contents.directions[0].frameCount, MaxFrames);
    EXPECT_EQ(contents.directions[0].frames.size(), 300u);
    EXPECT_EQ(contents.directions[1].frameCount, 0);
    EXPECT_EQ(contents.largestFrameCount, MaxFrames);
    EXPECT_EQ(contents.lastRecordIndex, 1);
}

TEST(SpriteFileDecoder, StepsOverEntriesBeyondTheLimitToTheTail)
{
    // Only the first 128 entries are kept. Entries past that are stepped over, so the tail is
    // still reached, and one message reports them. Exactly 128 entries give no message.
    for (int count : {128, 129, 130}) {
        for (ByteOrder order : {Big, Little}) {
            SpriteBytes file(order);
            file.header(count);
            for (int j = 0; j < count; ++j)
                file.entry(1, 1, j, 0, {0}, SpriteBytes(order).raw({0xFF, 1}).w16(j).raw({0xED}));
            file.w16s({1003, 2, 0, 0, 5, 6});
            const SpriteFileContents contents = decodeSpriteFile(file, {});
            ASSERT_EQ(contents.entries.size(), 128u);
            EXPECT_EQ(contents.entries[127].picture->at(0, 0), 127);
            EXPECT_EQ(contents.entries[127].hotX, 127);
            EXPECT_EQ(contents.messages, count > 128 ? QStringList{messageTooManyEntries()} : QStringList{});
            ASSERT_EQ(contents.directions.size(), 1u);
            EXPECT_EQ(contents.directions[0].frames, (std::vector<int>{5, 6}));
        }
    }
}

TEST(SpriteFileDecoder, EntriesWithoutPixelsHoldNoPicture)
{
    SpriteBytes file(Big);
    // An entry with zero width or height has no row table or rows. It yields no picture and no
    // message, though its hot point is kept.
    file.header(3)
        .entry(0, 0, 4, 5, {}, {})
        .entry(5, 0, 1, 1, {}, {})
        .entry(1, 1, 0, 0, {0}, SpriteBytes(Big).raw({0xF5, 1, 0xED}));
    const SpriteFileContents contents = decodeSpriteFile(file, {});
    ASSERT_EQ(contents.entries.size(), 3u);
    EXPECT_FALSE(contents.entries[0].picture);
    EXPECT_EQ(contents.entries[0].hotX, 4);
    EXPECT_FALSE(contents.entries[1].picture);
    ASSERT_TRUE(contents.entries[2].picture);
    EXPECT_TRUE(contents.messages.isEmpty());
}

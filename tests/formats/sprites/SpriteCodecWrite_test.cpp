/*
 * Checks the sprite writer against byte sequences built by hand with SpriteBytes in the file's
 * byte order, so most tests run once for big-endian ("SPRI") and once for little-endian ("IRPS")
 * files. Row tests compare SpriteEncoder::encodeRow with tokens that expectedRow turns into bytes,
 * then decode each round-tripping row again with decodeRows. Entry tests follow encodeEntry's
 * head, offset table and row data. File tests cover writeHeader, writeTail and encodeSpriteFile,
 * which writes header, entries and tail in that order.
 */
#include "formats/sprites/SpriteCodec.h"
#include "formats/sprites/SpriteTestSupport.h"

#include <gtest/gtest.h>

using namespace SpriteFile;

namespace {

// One token of an expected row: a run, a literal, or a closing transparent
// run (written only in little-endian files).
struct Token {
    // kind picks how expectedRow treats the token; code and count are each written as one byte, so
    // a count must stay within 0 to 255, and values holds pixels only for a Literal.
    enum Kind { Run, Literal, Trailing } kind;
    int code = 0;
    int count = 0;
    std::vector<uint16_t> values;
};
Token run(int code, int count) { return {Token::Run, code, count, {}}; }
// A literal always takes code 0xFF and counts its own values, so lit({a, b}) becomes FF 02
// followed by the two words.
Token lit(std::vector<uint16_t> values) { return {Token::Literal, 0xFF, int(values.size()), std::move(values)}; }
Token trailing(int count) { return {Token::Trailing, 0x00, count, {}}; }

// The row as the file must hold it; empty for a row that a big-endian file
// leaves out.
QByteArray expectedRow(const std::vector<Token>& tokens, ByteOrder order)
{
    // A row made only of trailing tokens, the empty list included, is one a big-endian file leaves
    // out, so not even the end byte is written for it.
    bool onlyTrailing = true;
    for (const Token& t : tokens)
        onlyTrailing = onlyTrailing && t.kind == Token::Trailing;
    if (onlyTrailing && order == Big)
        return {};
    SpriteBytes b(order);
    for (const Token& t : tokens) {
        // Big-endian rows stop at their last non-transparent pixel: the trailing runs are skipped,
        // but the 0xED end byte is still written.
        if (t.kind == Token::Trailing && order == Big)
            continue;
        b.raw({t.code, t.count});
        for (uint16_t v : t.values)
            b.w16(v);
    }
    b.raw({0xED});
    return b;
}

std::vector<uint16_t> repeat(uint16_t value, int count) { return std::vector<uint16_t>(size_t(count), value); }
// literalValues(1, 3) gives 1, 2, 3, so the split point of a long literal shows in the values.
std::vector<uint16_t> literalValues(int first, int count)
{
    std::vector<uint16_t> v;
    for (int i = 0; i < count; ++i)
        v.push_back(uint16_t(first + i));
    return v;
}
// Concatenates pixel lists so a row reads left to right, as in repeat(S, 2) + repeat(T, 2).
std::vector<uint16_t> operator+(std::vector<uint16_t> a, const std::vector<uint16_t>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct RowCase {
    const char* name;
    std::vector<uint16_t> pixels;
    std::vector<Token> expected;
    SpriteColors colors = {};
    // A case marked false codes some pixel into a role whose colour differs from the pixel, so
    // decoding cannot give the input back.
    bool roundTrips = true;  // decoding gives the pixels back
};

std::vector<RowCase> rowCases()
{
    // Shadow and fill area share 0x1111 and the second shadow takes the transparency value, to pin
    // which role wins when values collide.
    SpriteColors sharedValues;
    sharedValues.shadow = sharedValues.fillarea = 0x1111;  // coded as shadow, not fill area
    sharedValues.secondShadow = T;                          // coded as transparency
    SpriteColors blackTransparency;
    blackTransparency.transparency = 0x0000;

    // Counts above 255 split: 300 shadow pixels become runs of 255 and 45. A tail of 260
    // transparent pixels becomes trailing 255 and 5 and vanishes from big-endian rows. 256 leading
    // transparent pixels stay as 0x00 runs of 255 and 1 in both orders, because a pixel follows
    // them.
    return {
        {"all transparent", repeat(T, 5), {trailing(5)}},
        {"shadow then transparent", repeat(S, 3) + repeat(T, 2), {run(0xF5, 3), trailing(2)}},
        {"starts transparent", repeat(T, 2) + repeat(S, 1), {run(0x00, 2), run(0xF5, 1)}},
        {"literal between shadow runs", repeat(S, 2) + std::vector<uint16_t>{0x1234, 0x0001, 0x7C00} + repeat(S, 1),
         {run(0xF5, 2), lit({0x1234, 0x0001, 0x7C00}), run(0xF5, 1)}},
        {"adjacent roles", repeat(S, 2) + repeat(F, 3) + repeat(S2, 1), {run(0xF5, 2), run(0xF7, 3), run(0xF9, 1)}},
        {"literal closes the row", repeat(S, 1) + std::vector<uint16_t>{0x0123, 0x0456},
         {run(0xF5, 1), lit({0x0123, 0x0456})}},
        {"literal then transparent", std::vector<uint16_t>{0x0123} + repeat(T, 3), {lit({0x0123}), trailing(3)}},
        {"long run split", repeat(S, 300), {run(0xF5, 255), run(0xF5, 45)}},
        {"long literal split", literalValues(1, 300), {lit(literalValues(1, 255)), lit(literalValues(256, 45))}},
        {"wide transparent row", repeat(T, 300), {trailing(255), trailing(45)}},
        {"long transparent tail", repeat(S, 1) + repeat(T, 260), {run(0xF5, 1), trailing(255), trailing(5)}},
        {"long inner transparent run", repeat(T, 256) + repeat(F, 1), {run(0x00, 255), run(0x00, 1), run(0xF7, 1)}},
        {"bit 15 is ignored", std::vector<uint16_t>{uint16_t(0x8000 | S), S, uint16_t(0x8000 | 0x0042)},
         {run(0xF5, 2), lit({0x0042})}, {}, false},
        {"shared values take the first role", repeat(0x1111, 2) + repeat(T, 2), {run(0xF5, 2), trailing(2)}, sharedValues,
         false},
        {"other transparency colour", repeat(T, 2) + repeat(0x0000, 1), {lit({T, T}), trailing(1)}, blackTransparency,
         false},
    };
}

} // namespace

TEST(SpriteRowCoder, WritesEveryRowCaseInBothOrders)
{
    for (const RowCase& c : rowCases()) {
        for (ByteOrder order : {Big, Little}) {
            // Names the case and the order's magic, so a failure shows which of the 30 runs broke.
            SCOPED_TRACE(std::string(c.name) + (order == Big ? " SPRI" : " IRPS"));
            const SpriteEncoder encoder(c.colors, order);
            // Six bytes of other data come first to prove encodeRow appends and keeps them; mid(6)
            // is the row alone.
            QByteArray out("prefix");
            const bool written = encoder.encodeRow(c.pixels.data(), int(c.pixels.size()), out);
            const QByteArray expected = expectedRow(c.expected, order);
            // encodeRow returns false exactly when the expected row is empty, that is, for an
            // all-transparent row in a big-endian file.
            EXPECT_EQ(written, !expected.isEmpty());
            EXPECT_EQ(out.mid(6).toHex(' '), expected.toHex(' '));
            EXPECT_TRUE(out.startsWith("prefix"));

            if (!c.roundTrips)
                continue;
            // The row decodes back into the same pixels.
            auto picture = makePicture(int(c.pixels.size()), 1);
            // A one-word offset table for the single row: 0 when the row was written, 0xFFFF, the
            // empty-row mark, when it was left out.
            SpriteBytes table(order);
            table.w16(written ? 0 : 0xFFFF);
            const QByteArray rowBytes = out.mid(6);
            // Both are outputs of decodeRows; tooMuch must come back 0 for every round-tripping
            // case.
            int tooMuch = 0, transparentColored = 0;
            const auto* rows = reinterpret_cast<const uint8_t*>(rowBytes.constData());
            ASSERT_TRUE(decodeRows(reinterpret_cast<const uint8_t*>(table.data().constData()), rows,
                                   rows + rowBytes.size(), order, c.colors, *picture, tooMuch, transparentColored));
            for (size_t x = 0; x < c.pixels.size(); ++x)
                ASSERT_EQ(picture->at(int(x), 0), c.pixels[x]) << "x " << x;
            EXPECT_EQ(tooMuch, 0);
        }
    }
}

TEST(SpriteEntryCoder, WritesTransparentRowsAndEmptySlotsByOrder)
{
    auto transparentRow = pictureFromRows({repeat(T, 4)});
    for (ByteOrder order : {Big, Little}) {
        const SpriteEncoder encoder({}, order);
        QByteArray out;
        // A 4 by 1 transparent picture with hotspot 3, -2. Big-endian: data length 2 covers only
        // the table word 0xFFFF, since the row is dropped. Little-endian: length 6 is the table
        // word 0, the row 00 04 ED and one extra 0x00 byte that little-endian entries carry after
        // their data.
        ASSERT_TRUE(encoder.encodeEntry({transparentRow.get(), 3, -2}, out));
        SpriteBytes expected(order);
        if (order == Big)
            expected.w16s({4, 1, 3, -2}).w32(2).w16(0xFFFF);
        else
            expected.w16s({4, 1, 3, -2}).w32(6).w16(0).raw({0x00, 0x04, 0xED, 0x00});
        EXPECT_EQ(out.toHex(' '), expected.data().toHex(' '));

        QByteArray empty;
        // An entry without picture writes zero width and height but keeps its hotspot. Data length
        // 0 gives 12 bytes in big-endian; the extra byte and a length of 1 give 13 in
        // little-endian.
        ASSERT_TRUE(encoder.encodeEntry({nullptr, 7, -8}, empty));
        SpriteBytes expectedEmpty(order);
        expectedEmpty.w16s({0, 0, 7, -8}).w32(order == Big ? 0 : 1);
        if (order == Little)
            expectedEmpty.raw({0x00});
        EXPECT_EQ(empty.toHex(' '), expectedEmpty.data().toHex(' '));
        EXPECT_EQ(empty.size(), order == Big ? 12 : 13);
    }
}

TEST(SpriteEntryCoder, TableOffsetsCountFromTheFirstRow)
{
    // Offsets count from the first row byte, not from the table. Big: row 0 is all transparent, so
    // its word is 0xFFFF; row 1 (F5 02 ED) starts at 0 and row 2 at 3; 6 table bytes plus 8 row
    // bytes make 14. Little: rows start at 0, 3 and 8, since transparent rows and runs are kept; 6
    // + 15 + the extra byte make 22.
    auto picture = pictureFromRows({{T, T, T}, {S, S, T}, {0x0123, T, T}});
    QByteArray big;
    ASSERT_TRUE(SpriteEncoder({}, Big).encodeEntry({picture.get(), 1, 2}, big));
    EXPECT_EQ(big.toHex(' '),
              SpriteBytes(Big).w16s({3, 3, 1, 2}).w32(14).w16s({0xFFFF, 0, 3})
                  .raw({0xF5, 2, 0xED}).raw({0xFF, 1}).w16(0x0123).raw({0xED}).data().toHex(' '));

    QByteArray little;
    ASSERT_TRUE(SpriteEncoder({}, Little).encodeEntry({picture.get(), 1, 2}, little));
    EXPECT_EQ(little.toHex(' '),
              SpriteBytes(Little).w16s({3, 3, 1, 2}).w32(22).w16s({0, 3, 8})
                  .raw({0x00, 3, 0xED}).raw({0xF5, 2, 0x00, 1, 0xED}).raw({0xFF, 1}).w16(0x0123)
                  .raw({0x00, 2, 0xED, 0x00}).data().toHex(' '));
}

TEST(SpriteEntryCoder, RefusesRowsTheTableCannotReach)
{
    // A picture of one ordinary colour, at most 255 wide, is written as rows
    // of literal pixels: code, count, two bytes a pixel and the row's end,
    // 2 w + 3 bytes. Its last row starts (h - 1) (2 w + 3) bytes into the row
    // data; a table word holds up to 65534, as 65535 marks an empty row.
    struct Case {
        int width, height;
        int lastRowStart;
        bool fits;
    };
    // Worked values: 255 by 128 gives 127 × 513 = 65151, and 127 by 255 gives 254 × 257 = 65278,
    // both within 65534. 127 by 256 gives 255 × 257 = 65535, the empty-row mark, and 255 by 129
    // gives 128 × 513 = 65664, past the word.
    const Case cases[] = {
        {255, 128, 65151, true},
        {127, 255, 65278, true},
        {127, 256, 65535, false},
        {255, 129, 65664, false},
    };
    for (ByteOrder order : {Big, Little}) {
        const SpriteEncoder encoder({}, order);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << (order == Big ? " big" : " little"));
            // A one-row picture of the same width measures what a row costs, so the row size the
            // cases assume is checked against the encoder.
            auto oneRow = makePicture(c.width, 1);
            oneRow->fill(0x0001);
            QByteArray row;
            ASSERT_TRUE(encoder.encodeEntry({oneRow.get(), 0, 0}, row));
            // Entry size less the head, the one table word and, in little-endian files, the extra
            // byte.
            const int rowBytes = int(row.size()) - EntryHeadSize - 2 - (order == Little ? 1 : 0);
            EXPECT_EQ(rowBytes, 2 * c.width + 3);
            EXPECT_EQ((c.height - 1) * rowBytes, c.lastRowStart);

            auto picture = makePicture(c.width, c.height);
            picture->fill(0x0001);
            QByteArray out("x");
            // A refused entry leaves out as it was: the leading "x" stays its only byte.
            EXPECT_EQ(encoder.encodeEntry({picture.get(), 0, 0}, out), c.fits);
            if (c.fits) {
                // Position of the last table word: one byte for "x", the entry head, then two
                // bytes for each earlier row.
                const qsizetype lastWord = 1 + EntryHeadSize + 2 * qsizetype(c.height - 1);
                EXPECT_EQ(out.mid(lastWord, 2).toHex(), QByteArray(SpriteBytes(order).w16(c.lastRowStart)).toHex());
            } else {
                EXPECT_EQ(out, QByteArray("x"));
            }
        }
    }
}

TEST(SpriteFileCoder, WritesTheHeaderWordsInTheFileOrder)
{
    QByteArray big;
    // Version 0x01020304, fields 3, 2, 8 and entry count 40: the count appears as 0028 after the
    // version and a fixed word, the three fields follow, and a second fixed word closes the
    // header. Little-endian swaps the bytes of every word and of the version, so -2 becomes
    // feffffff.
    writeHeader({0x01020304, 3, 2, 8}, 40, Big, big);
    EXPECT_EQ(big.toHex(' '), QByteArray("SPRI").append(QByteArray::fromHex("01020304 03e8 0028 0003 0002 0008 03e9"))
                                  .toHex(' '));
    QByteArray little;
    writeHeader({-2, 1, 1, 63}, 5, Little, little);
    EXPECT_EQ(little.toHex(' '), QByteArray("IRPS").append(QByteArray::fromHex("feffffff e803 0500 0100 0100 3f00 e903"))
                                     .toHex(' '));
}

TEST(SpriteFileCoder, WritesEachTailWordByWord)
{
    const int hull[] = {0, 1, 2};
    const int turret[] = {3, 4};
    const std::array<DirectionToWrite, 2> directions{{{3, hull}, {2, turret}}};
    struct Case {
        SpriteTail tail;
        ByteOrder order;
        std::vector<int> words;
    };
    // The hull record is the word 1003, the frame count, two parameter words and the frames; a
    // turret record follows it directly as count, parameters and frames. CC2Turret writes both
    // records, CC2, CC3 and SPR only the hull (SPR with its own parameter words), and None
    // nothing. The words before 1003 differ by tail kind.
    const Case cases[] = {
        {SpriteTail::CC2Turret, Big, {1002, 1, 0x2200, 0, 0, 0, 1, 0x2200, 0, 0, 1, 1, 0x2220, 0, 0, 0, 1003,
                                      3, 0, 0, 0, 1, 2, 2, 0, 0, 3, 4}},
        {SpriteTail::CC2, Big, {1002, 1, 0x2200, 0, 0, 0, 1, 0x2220, 0, 0, 0, 1003, 3, 0, 0, 0, 1, 2}},
        {SpriteTail::CC3, Big, {1002, 1, 0x2200, 0, 0, 0, 1003, 3, 0, 0, 0, 1, 2}},
        {SpriteTail::SPR, Little, {1002, 1, 0xFFF2, 0xF51C, 0x0068, 0, 1003, 3, 0xFFF2, 0xF51C, 0, 1, 2}},
        {SpriteTail::None, Big, {}},
    };
    for (const Case& c : cases) {
        QByteArray out;
        writeTail(c.tail, directions, c.order, out);
        SpriteBytes expected(c.order);
        for (int w : c.words)
            expected.w16(w);
        EXPECT_EQ(out.toHex(' '), expected.data().toHex(' ')) << int(c.tail);
    }

    // A direction record without frames ends with its two parameter words.
    QByteArray none;
    // A hull of zero frames with a null frame list: the output ends with 03eb (1003), the zero
    // count and the two zero parameter words, and no frame word follows.
    writeTail(SpriteTail::CC3, {{{0, nullptr}, {0, nullptr}}}, Big, none);
    EXPECT_TRUE(none.endsWith(QByteArray::fromHex("03eb 0000 0000 0000")));
}

TEST(SpriteFileCoder, WholeFileIsHeaderEntriesThenTail)
{
    auto a = pictureFromRows({{S, T}});
    const int frames[] = {1, 0};
    SpriteFileToWrite file;
    file.header = {7, 1, 1, 64};
    file.entries = {{a.get(), 5, 6}, {nullptr, 0, 0}};
    file.tail = SpriteTail::CC3;
    file.directions = {{{2, frames}, {0, nullptr}}};
    std::vector<int> progress;
    QByteArray out;
    // Progress comes for entries 0 and 1, then as -1. The big-endian bytes are the header with
    // count 2, the 2 by 1 entry whose trailing transparent pixel is dropped (length 5 = table word
    // 0 plus F5 01 ED), the empty entry as zeros, and the CC3 tail with frames 1, 0.
    ASSERT_TRUE(encodeSpriteFile(file, {}, out, [&](int i) { progress.push_back(i); }).ok);
    const QByteArray expected = SpriteBytes(Big).header(2, 7, 1, 1, 64)
                                    .w16s({2, 1, 5, 6}).w32(5).w16(0).raw({0xF5, 1, 0xED})
                                    .w16s({0, 0, 0, 0}).w32(0)
                                    .w16s({1002, 1, 0x2200, 0, 0, 0, 1003, 2, 0, 0, 1, 0});
    EXPECT_EQ(out.toHex(' '), expected.toHex(' '));
    EXPECT_EQ(progress, (std::vector<int>{0, 1, -1}));

    // Pictures past the budget of a file: refused before a byte is written.
    const PicturePtr twoMiB = makePicture(1024, 1024);
    // 129 pictures of 1024 × 1024 at two bytes a pixel are 258 MiB, above the 256 MiB budget, so
    // encodeSpriteFile refuses up front: ok false, overBudget true, output and progress untouched.
    file.entries.assign(129, {twoMiB.get(), 0, 0});
    QByteArray overBudget("x");
    progress.clear();
    const EncodeResult budget = encodeSpriteFile(file, {}, overBudget, [&](int i) { progress.push_back(i); });
    EXPECT_FALSE(budget.ok);
    EXPECT_TRUE(budget.overBudget);
    EXPECT_EQ(overBudget, QByteArray("x"));
    EXPECT_TRUE(progress.empty());

    // A 255 by 200 picture of one colour would put its last row at 199 × 513 bytes, beyond a table
    // word, so entry 1 is refused and its index is reported.
    auto tooBig = makePicture(255, 200);
    tooBig->fill(0x0001);
    file.entries = {{a.get(), 0, 0}, {tooBig.get(), 0, 0}};
    QByteArray refused;
    const EncodeResult result = encodeSpriteFile(file, {}, refused);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.refusedEntry, 1);
}

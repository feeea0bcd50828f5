/*
 * Tests the TextureCodec encoders and decoders directly on byte arrays, with no files or UI. It
 * covers the big-endian CC2 txtf, the little-endian CC3 txtf with its hotpoint, and a 17-entry
 * texture file. The decoders return flags such as tagMatches, headerCut, pixelsCut and cutEntries
 * rather than messages. For the texture file, expectedHeader from TextureTestBytes takes the
 * version, the pixel-data size and seven values per entry: four hotpoint values, width, height and
 * a byte offset into the pixel data. This lets each test state offsets and sizes directly.
 */
#include "formats/textures/TextureCodec.h"
#include "formats/textures/TextureTestBytes.h"

#include <gtest/gtest.h>

using namespace TextureCodec;

namespace {

// ---- CC2 txtf ---------------------------------------------------------------

TEST(CC2TxtfCodec, WritesHeaderAndBigEndianPixels)
{
    auto pic = patternPicture(64, 48);
    const QByteArray file = encodeCC2Txtf(*pic);
    // 6160 = 16 + 64 * 48 * 2.
    ASSERT_EQ(file.size(), 6160);
    EXPECT_EQ(file.left(16), Bytes(true).u8({0x74, 0x78, 0x74, 0x66, 0x00, 0x01, 0x00, 0x00,
                                              0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0x30}).bytes());
    EXPECT_EQ(file, Bytes(true).raw("txtf").i16(1).i16(0).i32(64).i32(48).pixels(*pic).bytes());

    auto white = makePicture(1, 1);
    white->set(0, 0, 0xFFFF);  // bit 15 is never written
    // 0x7FFF is written big-endian as 7F FF.
    EXPECT_EQ(encodeCC2Txtf(*white).mid(16), Bytes(true).u8({0x7F, 0xFF}).bytes());
}

TEST(CC2TxtfCodec, RoundTripKeepsSizeAndColours)
{
    auto pic = patternPicture(5, 3);
    const TxtfDecoded back = decodeCC2Txtf(encodeCC2Txtf(*pic));
    ASSERT_TRUE(back.picture);
    // A clean round trip sets no warning flag.
    EXPECT_TRUE(back.tagMatches);
    EXPECT_FALSE(back.headerCut);
    EXPECT_FALSE(back.pixelsCut);
    EXPECT_TRUE(back.picture->transparent);
    EXPECT_TRUE(samePixelsIgnoringBit15(*back.picture, *pic));
}

TEST(CC2TxtfCodec, ReadsTagsPixelsAndExtraBytes)
{
    // Bit 15 is ignored, 7C00 stays red, extra bytes after the pixels are ignored.
    const QByteArray file = Bytes(true).raw("Txtf").i16(1).i16(0).i32(2).i32(1)
                                .i16(0xFC00).i16(0x7FFF).raw("tail");
    // The tag "Txtf" matches despite its case. 0xFC00 loses bit 15 and reads as 0x7C00, and the
    // trailing "tail" is ignored.
    const TxtfDecoded d = decodeCC2Txtf(file);
    ASSERT_TRUE(d.picture);
    EXPECT_TRUE(d.tagMatches);
    EXPECT_EQ(d.picture->at(0, 0), 0x7C00);
    EXPECT_EQ(d.picture->at(1, 0), 0x7FFF);
    EXPECT_FALSE(d.pixelsCut);

    // A foreign tag is reported through tagMatches and tag, but the picture is still decoded.
    const TxtfDecoded spri = decodeCC2Txtf(Bytes(true).raw("SPRI").i16(1).i16(0).i32(1).i32(1).i16(5));
    EXPECT_FALSE(spri.tagMatches);
    EXPECT_EQ(spri.tag, QByteArray("SPRI"));
    ASSERT_TRUE(spri.picture);
    EXPECT_EQ(spri.picture->at(0, 0), 5);
}

TEST(CC2TxtfCodec, PartialPixelsAreKeptAndReported)
{
    // Only the first two pixels of a 3 x 2 picture are in the file.
    const TxtfDecoded d = decodeCC2Txtf(Bytes(true).raw("txtf").i16(1).i16(0).i32(3).i32(2).i16(1).i16(2));
    ASSERT_TRUE(d.picture);
    EXPECT_TRUE(d.pixelsCut);
    EXPECT_EQ(d.picture->at(0, 0), 1);
    EXPECT_EQ(d.picture->at(1, 0), 2);
    // Pixels past the data read as Picture::White.
    EXPECT_EQ(d.picture->at(2, 0), Picture::White);
    EXPECT_EQ(d.picture->at(0, 1), Picture::White);
}

// ---- broken single-picture files --------------------------------------------

class BrokenTxtfFiles : public ::testing::TestWithParam<BrokenTxtf> {};

TEST_P(BrokenTxtfFiles, GivesTheExpectedOutcome)
{
    const BrokenTxtf& c = GetParam();
    // Each row of brokenTxtfFiles picks its decoder through cc3.
    const TxtfDecoded d = c.cc3 ? decodeCC3Txtf(c.bytes) : decodeCC2Txtf(c.bytes);
    EXPECT_EQ(bool(d.picture), c.picture);
    EXPECT_EQ(d.headerCut, c.headerCut);
    EXPECT_EQ(d.pixelsCut, c.pixelsCut);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BrokenTxtfFiles,
    ::testing::ValuesIn(brokenTxtfFiles()),
    [](const ::testing::TestParamInfo<BrokenTxtf>& info) { return std::string(info.param.name); });

// ---- CC3 txtf -----------------------------------------------------------------

TEST(CC3TxtfCodec, WritesHeaderHotpointAndLittleEndianPixels)
{
    auto pic = patternPicture(3, 2);
    // 36 = 24 header bytes + 6 pixels * 2, with the hotpoint 7, -2 stored after the sides.
    const QByteArray file = encodeCC3Txtf(pic.get(), 7, -2);
    ASSERT_EQ(file.size(), 36);
    Bytes expected(false);
    expected.raw("txtf").u8({0x00, 0x00, 0x02, 0x00}).i32s({3, 2, 7, -2});
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}})
        expected.i16(pic->at(x, y) & 0x7FFF);
    EXPECT_EQ(file, expected.bytes());

    // Without a picture, the 16 bytes of sides and hotpoint are all zero, and the hotpoint passed
    // in is not written.
    EXPECT_EQ(encodeCC3Txtf(nullptr, 7, 8), Bytes(false).raw("txtf").i16(0).i16(2).zeros(16).bytes());
}

TEST(CC3TxtfCodec, RoundTripKeepsPictureAndHotpoint)
{
    auto pic = patternPicture(4, 5);
    const TxtfDecoded d = decodeCC3Txtf(encodeCC3Txtf(pic.get(), -3, 9));
    ASSERT_TRUE(d.picture);
    EXPECT_TRUE(d.tagMatches);
    EXPECT_EQ(d.hotX, -3);
    EXPECT_EQ(d.hotY, 9);
    EXPECT_TRUE(d.picture->transparent);
    EXPECT_TRUE(samePixelsIgnoringBit15(*d.picture, *pic));
}

TEST(CC3TxtfCodec, KeepsTheHotpointOfAFileWithoutPicture)
{
    // Width zero gives no picture, but the hotpoint is still read, and "TxTf" matches regardless
    // of case.
    const TxtfDecoded d = decodeCC3Txtf(Bytes(false).raw("TxTf").i16(0).i16(2).i32s({0, 4, 11, 12}));
    EXPECT_TRUE(d.tagMatches);
    EXPECT_FALSE(d.picture);
    EXPECT_EQ(d.hotX, 11);
    EXPECT_EQ(d.hotY, 12);
}

// ---- 17-entry texture file ---------------------------------------------------

TextureFrames framesOf(std::initializer_list<PicturePtr> pictures, int version = 3)
{
    TextureFrames f;
    f.version = version;
    // Fills slots from 0 in order; slot e gets 10+e, 20+e, 30+e and 40+e as its hotpoint values,
    // so each is recognisable in the header. A nullptr leaves its slot without a picture but still
    // sets those values.
    int e = 0;
    for (const auto& pic : pictures) {
        f.entries[e] = {pic, 10 + e, 20 + e, 30 + e, 40 + e};
        ++e;
    }
    return f;
}

TEST(TextureCodec, OffsetsFollowTheSizesAndRepeatAfterTheLastFrame)
{
    auto p0 = patternPicture(5, 1, 1), p1 = patternPicture(5, 2, 2), p2 = patternPicture(5, 3, 3), p3 = patternPicture(5, 4, 4);
    const QByteArray file = encodeTexture(framesOf({p0, p1, p2, p3}));
    // 584 = 484-byte header (4 + 480, as in the bare-header test) + 100 pixel bytes, since 5 x
    // (1+2+3+4) pixels at two bytes each make 100.
    ASSERT_EQ(file.size(), 584);
    std::array<ExpectedEntry, EntryCount> e{};
    // Offsets count bytes into the pixel data. The first three frames take 10, 20 and 30 bytes,
    // giving 0, 10, 30 and 60.
    const int offsets[4] = {0, 10, 30, 60};
    for (int i = 0; i < 4; ++i)
        e[i] = {10 + i, 20 + i, 30 + i, 40 + i, 5, i + 1, offsets[i]};
    // Entries after the last frame repeat its start offset, 60, not its end at 100.
    for (int i = 4; i < EntryCount; ++i)
        e[i].offset = 60;
    EXPECT_EQ(file, expectedHeader(3, 100, e)
                        + Bytes(false).pixels(*p0).pixels(*p1).pixels(*p2).pixels(*p3).bytes());
}

TEST(TextureCodec, SinglePictureInEveryEntry)
{
    auto pic = patternPicture(3, 2);
    TextureFrames f;
    f.version = 1;
    for (auto& entry : f.entries)
        entry = {pic, 1, 2, 3, 4};
    const QByteArray file = encodeTexture(f);
    // 688 = 484 + 17 * 12: the same picture is written once per entry, not shared.
    ASSERT_EQ(file.size(), 688);
    std::array<ExpectedEntry, EntryCount> e{};
    Bytes pixels(false);
    for (int i = 0; i < EntryCount; ++i) {
        // Entry i starts at 12 * i.
        e[i] = {1, 2, 3, 4, 3, 2, 12 * i};
        pixels.pixels(*pic);
    }
    EXPECT_EQ(file, expectedHeader(1, 204, e) + pixels.bytes());
}

TEST(TextureCodec, NoPictureGivesTheBareHeader)
{
    TextureFrames f;
    f.version = 9;
    // Only the version is set; every other header byte is zero and no pixel data follows.
    EXPECT_EQ(encodeTexture(f), Bytes(false).i32(9).zeros(480).bytes());
}

TEST(TextureCodec, EmptyEntriesBetweenFrames)
{
    // Slots 0 and 2 filled: entry 1 keeps the running sum (the size of entry
    // 0), entry 2 starts at that same offset, entries 3..16 repeat it.
    auto p0 = patternPicture(2, 2), p2 = patternPicture(1, 3);
    TextureFrames f = framesOf({p0, nullptr, p2}, 0);
    const QByteArray file = encodeTexture(f);
    std::array<ExpectedEntry, EntryCount> e{};
    e[0] = {10, 20, 30, 40, 2, 2, 0};
    // Entry 1 has no picture, so its hotpoint and sides are written as zero although framesOf gave
    // it 11, 21, 31, 41. Its offset is the running sum, 8.
    e[1] = {0, 0, 0, 0, 0, 0, 8};
    e[2] = {12, 22, 32, 42, 1, 3, 8};
    // Trailing entries repeat entry 2's start, 8, not its end at 14.
    for (int i = 3; i < EntryCount; ++i)
        e[i].offset = 8;
    // 14 = 8 bytes for 2 x 2 + 6 bytes for 1 x 3.
    EXPECT_EQ(file, expectedHeader(0, 14, e) + Bytes(false).pixels(*p0).pixels(*p2).bytes());
}

TEST(TextureCodec, RoundTripKeepsFramesSlotsAndHotpoints)
{
    auto p0 = patternPicture(4, 3, 5), p3 = patternPicture(2, 6, 9), p16 = patternPicture(7, 1, 2);
    TextureFrames f;
    f.version = 6;
    f.entries[0] = {p0, 1, 2, 3, 4};
    f.entries[3] = {p3, -5, 6, -7, 8};
    f.entries[16] = {p16, 100, 200, 300, 400};
    const TextureDecoded d = decodeTexture(encodeTexture(f));
    EXPECT_FALSE(d.headerCut);
    EXPECT_TRUE(d.cutEntries.empty());
    EXPECT_EQ(d.frames.version, 6);
    // Every slot, empty or not, must come back with the same hotpoint and the same presence of a
    // picture.
    for (int e = 0; e < EntryCount; ++e) {
        const TextureEntry& want = f.entries[e];
        const TextureEntry& got = d.frames.entries[e];
        ASSERT_EQ(bool(got.picture), bool(want.picture)) << e;
        EXPECT_EQ(got.hotX, want.hotX);
        EXPECT_EQ(got.hotY, want.hotY);
        EXPECT_EQ(got.hotA, want.hotA);
        EXPECT_EQ(got.hotB, want.hotB);
        if (want.picture) {
            EXPECT_TRUE(got.picture->transparent);
            EXPECT_TRUE(samePixelsIgnoringBit15(*got.picture, *want.picture)) << e;
        }
    }
}

TEST(TextureCodec, ReadsEntriesInAnyOrderAndSharedData)
{
    // Entry 0 lies behind entry 1, entry 2 shares entry 1's data.
    std::array<ExpectedEntry, EntryCount> e{};
    e[0] = {1, 1, 1, 1, 1, 1, 4};
    e[1] = {2, 2, 2, 2, 2, 1, 0};
    e[2] = {3, 3, 3, 3, 2, 1, 0};
    // The data holds 0x11, 0x22 and 0x33 at byte offsets 0, 2 and 4. Entry 0 (1 x 1) at offset 4
    // reads 0x33, and entries 1 and 2 (2 x 1) both read from 0.
    const QByteArray file = expectedHeader(7, 6, e) + Bytes(false).i16(0x11).i16(0x22).i16(0x33).bytes();
    const TextureDecoded d = decodeTexture(file);
    EXPECT_TRUE(d.cutEntries.empty());
    ASSERT_TRUE(d.frames.entries[0].picture && d.frames.entries[1].picture && d.frames.entries[2].picture);
    EXPECT_EQ(d.frames.entries[0].picture->at(0, 0), 0x33);
    EXPECT_EQ(d.frames.entries[1].picture->at(1, 0), 0x22);
    EXPECT_EQ(d.frames.entries[2].picture->at(0, 0), 0x11);
    EXPECT_NE(d.frames.entries[1].picture, d.frames.entries[2].picture);  // own pictures
    EXPECT_EQ(d.frames.version, 7);
}

TEST(TextureCodec, BrokenEntriesAreReportedAndTheRestIsRead)
{
    // The decoder lists the entries it found cut, in order, and still fills the rest.
    const TextureDecoded d = decodeTexture(textureWithBrokenEntries());
    EXPECT_EQ(d.cutEntries, (std::vector<int>{0, 1, 3, 4}));
    const auto& en = d.frames.entries;
    ASSERT_TRUE(en[0].picture);
    // A cut entry can still yield a picture, here all White, and it keeps its hotpoint.
    EXPECT_TRUE(allWhite(*en[0].picture));
    EXPECT_EQ(en[0].hotA, 3);
    EXPECT_FALSE(en[1].picture);
    EXPECT_EQ(en[1].hotX, 0);  // an entry without a picture carries no hotpoint
    ASSERT_TRUE(en[2].picture);
    EXPECT_EQ(en[2].picture->at(0, 0), 0x1234);
    ASSERT_TRUE(en[3].picture);
    EXPECT_TRUE(allWhite(*en[3].picture));
    ASSERT_TRUE(en[4].picture);
    EXPECT_EQ(en[4].picture->at(0, 0), 0x55);
    EXPECT_EQ(en[4].picture->at(1, 0), 0x66);
    // Entry 4 keeps the two pixels present; the third reads as White.
    EXPECT_EQ(en[4].picture->at(2, 0), Picture::White);
    EXPECT_FALSE(en[5].picture);
    EXPECT_EQ(en[5].hotX, 0);
}

TEST(TextureCodec, ShortHeaderReadsAsZerosAndIsReported)
{
    // Only 16 bytes: the version 5 is read, the rest of the header counts as zeros, so no entry
    // gets a picture.
    const TextureDecoded d = decodeTexture(Bytes(false).i32s({5, 0, 1, 2}));
    EXPECT_TRUE(d.headerCut);
    EXPECT_EQ(d.frames.version, 5);
    for (const auto& entry : d.frames.entries)
        EXPECT_FALSE(entry.picture);
}

} // namespace

/*
 * Checks the layout conversions of a shadow set, and NormalizeShadows, which brings every picture
 * to one common size. NormalizeShadows redraws each picture on that size with its hotpoint at the
 * centre and white around it. TransformShadowCC4toCC2style keeps 32 hull directions on an 80 x 80
 * size here, and adds a white turret row on request. TransformShadowCC2toCC4style shows each of 32
 * directions twice and drops the turret row. The conversions read the direction tables as they
 * were before the call, refuse sizes past the limits before touching the set, and leave no table
 * entry or picture past the new counts.
 */
#include "model/ModelTestSets.h"
#include "support/PixelCells.h"
#include "transforms/ShadowSetFixture.h"

#include <vector>

// Layout conversions between the CC2 and the CC3/CC4 direction rows, and the
// common size of a set's pictures.

namespace {

using VG = VehicleGraphicClass;
constexpr int Hull = VG::AnimPartHull;
constexpr int Turret = VG::AnimPartTurret;

// Every pixel of p is old's pixel where old lands at (dx, dy), white elsewhere.
void expectDrawnAt(const Picture& p, const Picture& old, int dx, int dy)
{
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const bool inside = x >= dx && y >= dy && x < dx + old.width() && y < dy + old.height();
            ASSERT_EQ(p.at(x, y), inside ? old.at(x - dx, y - dy) : Picture::White) << "at " << x << "," << y;
        }
}

// After a layout change no table entry past its row's count names a slot,
// and no slot from PicCount on holds a picture.
void expectNothingPastTheCounts(const VG& g)
{
    for (int part = 0; part < VG::AnimPartCount; ++part)
        for (int d = g.AnimCount[size_t(part)]; d < VG::SlotCount; ++d)
            EXPECT_EQ(g.AnimSeq[size_t(part)][size_t(d)], -1) << "part " << part << " entry " << d;
    for (int i = g.PicCount; i < VG::SlotCount; ++i)
        EXPECT_EQ(g.Pic[size_t(i)], nullptr) << "slot " << i;
}

struct PicSpec {
    int w, h, hotX, hotY;  // w 0: an empty slot
};

struct NormalizeCase {
    const char* name;
    std::vector<PicSpec> pictures;
    int minWidth, minHeight;
    int commonMinWidth, commonMinHeight;  // GetCommonMin* before the call
    int width, height;                    // the common size
    std::vector<std::pair<int, int>> drawnAt;
};

void PrintTo(const NormalizeCase& c, std::ostream* os) { *os << c.name; }

// The common side is twice the larger distance from the hotpoint to an edge, and never less than
// the given minimum. A 10 x 10 picture with hotpoint (2, 3) needs 2 * 8 = 16 by 2 * 7 = 14, so 80
// x 80 wins and the picture lands at (40 - 2, 40 - 3) = (38, 37). A hotpoint at x -4 of a 10-wide
// picture is 14 from the right edge, which gives a width of 28 and draws the picture at 14 + 4 =
// 18.
const NormalizeCase NormalizeCases[] = {
    {"OnePicture", {{10, 10, 2, 3}}, 80, 80, 16, 14, 80, 80, {{38, 37}}},
    {"TwoPicturesAroundAGap", {{10, 10, 2, 3}, {0, 0, 0, 0}, {100, 60, 70, 10}}, 80, 80, 140, 100, 140, 100,
     {{68, 47}, {0, 0}, {0, 40}}},
    {"OddMinimum", {{10, 10, 2, 3}}, 81, 81, 16, 14, 81, 81, {{38, 37}}},
    {"HotpointLeftOfThePicture", {{10, 4, -4, 2}}, 1, 1, 28, 4, 28, 4, {{18, 0}}},
};

class NormalizeShadows : public ShadowSetTest, public ::testing::WithParamInterface<NormalizeCase> {
protected:
    void fill(const std::vector<PicSpec>& pictures)
    {
        for (size_t i = 0; i < pictures.size(); ++i) {
            const PicSpec& s = pictures[i];
            // A width of 0 leaves the slot empty. The tag from tagOf(i) marks each picture, and
            // HotA 7 lets the test check that normalizing keeps that field.
            g.Pic[i] = s.w ? picture(s.w, s.h, 0x0000, 0, 0, tagOf(int(i))) : nullptr;
            g.HotX[i] = s.hotX;
            g.HotY[i] = s.hotY;
            g.HotA[i] = 7;
        }
        g.PicCount = int(pictures.size());
    }
};

} // namespace

TEST_P(NormalizeShadows, CentresEveryHotpointOnOneCommonSize)
{
    const NormalizeCase& c = GetParam();
    fill(c.pictures);
    const auto before = g.Pic;
    EXPECT_EQ(g.GetCommonMinWidth(), c.commonMinWidth);
    EXPECT_EQ(g.GetCommonMinHeight(), c.commonMinHeight);

    ASSERT_TRUE(g.NormalizeShadows(c.minWidth, c.minHeight));

    const int n = int(c.pictures.size());
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const size_t s = size_t(i);
        if (!before[s]) {
            EXPECT_EQ(g.Pic[s], nullptr);
            continue;
        }
        ASSERT_NE(g.Pic[s], before[s]);
        EXPECT_EQ(g.Pic[s]->width(), c.width);
        EXPECT_EQ(g.Pic[s]->height(), c.height);
        // The hotpoint sits at half the common size, rounded down, so a side of 81 puts it at 40.
        EXPECT_EQ(g.HotX[s], c.width / 2);
        EXPECT_EQ(g.HotY[s], c.height / 2);
        EXPECT_EQ(g.HotA[s], 7);
        expectDrawnAt(*g.Pic[s], *before[s], c.drawnAt[s].first, c.drawnAt[s].second);
    }
    EXPECT_EQ(g.PicCount, n);
    // One progress window covers the whole set, empty slots included.
    EXPECT_EQ(progressLog(), progressOf("Enlarging to same size...", n, 0, n - 1));
}

INSTANTIATE_TEST_SUITE_P(Sets, NormalizeShadows, ::testing::ValuesIn(NormalizeCases),
                         [](const ::testing::TestParamInfo<NormalizeCase>& i) { return std::string(i.param.name); });

TEST_F(ShadowSetTest, NormalizingASetWithoutPicturesChangesNothing)
{
    // With no pictures the common minimum is 0. The call still succeeds and opens a progress
    // window whose last step is -1.
    g.PicCount = 0;
    EXPECT_EQ(g.GetCommonMinWidth(), 0);
    EXPECT_EQ(g.GetCommonMinHeight(), 0);
    EXPECT_TRUE(g.NormalizeShadows(80, 80));
    EXPECT_EQ(progressLog(), progressOf("Enlarging to same size...", 0, 0, -1));
}

// A common side past what a sprite file holds, or pictures past the memory
// budget, would cost gigabytes: the set is left as it is.
TEST_F(ShadowSetTest, NormalizingRefusesASizeNoFileHoldsAndChangesNothing)
{
    struct Case {
        const char* name;
        int count, hotX, minWidth, minHeight;
        bool accepted;
    };
    // A hotpoint of 30000 or -20000 alone needs a side of at least 60000 or 40000. 128 pictures of
    // 20000 x 20000 pass the memory budget. 32767 is the largest side accepted, with its hotpoint
    // at 32767 / 2 = 16383.
    const Case cases[] = {
        {"hotpoint of 30000", 1, 30000, 80, 80, false},
        {"hotpoint of -20000", 1, -20000, 80, 80, false},
        {"typed width of 60000", 1, 2, 60000, 80, false},
        {"many pictures of 20000 x 20000", 128, 0, 20000, 20000, false},
        {"the largest side", 1, 0, 32767, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.InitNormalView();
        ui->progress.clear();
        for (int i = 0; i < c.count; ++i) {
            g.Pic[size_t(i)] = picture(10, 10, 0x0000);
            g.HotX[size_t(i)] = c.hotX;
            g.HotY[size_t(i)] = 5;
        }
        g.PicCount = c.count;
        const VG before = g;

        // canNormalizeShadows must give the same answer as NormalizeShadows in every case.
        EXPECT_EQ(g.canNormalizeShadows(c.minWidth, c.minHeight), c.accepted);
        EXPECT_EQ(g.NormalizeShadows(c.minWidth, c.minHeight), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(g.Pic[0]->width(), 32767);
            EXPECT_EQ(g.HotX[0], 16383);
            continue;
        }
        // A refusal leaves every field of the set untouched and opens no progress window.
        modeltest::expectSameSet(g, before);
        EXPECT_TRUE(ui->progress.empty());
    }
}

// ---- CC3/CC4 to CC2

namespace {

struct ToCC2Case {
    const char* name;
    int pictures;
    bool turretRow;
    int step;  // direction i shows old picture step * i
    // The PicCount expected afterwards: 32, or 64 with the turret row.
    int picCount;
};

void PrintTo(const ToCC2Case& c, std::ostream* os) { *os << c.name; }

class ToCC2 : public ShadowSetTest, public ::testing::WithParamInterface<ToCC2Case> {};

} // namespace

TEST_P(ToCC2, KeepsThirtyTwoDirectionsOnACommonSize)
{
    const ToCC2Case& c = GetParam();
    fillDirections(c.pictures);
    ASSERT_TRUE(g.TransformShadowCC4toCC2style(c.turretRow));

    EXPECT_EQ(g.PicCount, c.picCount);
    EXPECT_EQ(g.AnimCount[Hull], 32);
    EXPECT_EQ(g.AnimCount[Turret], c.turretRow ? 32 : 0);
    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        const size_t hull = size_t(i);
        EXPECT_EQ(g.AnimSeq[Hull][hull], i);
        // The tag under the new hotpoint identifies which old picture was kept. HotA and HotB,
        // expected at 1000 and 2000 plus that picture's index, show that these fields travel with
        // the picture.
        EXPECT_EQ(tagUnderHotpoint(i), tagOf(c.step * i));
        ASSERT_TRUE(g.Pic[hull]);
        EXPECT_EQ(g.Pic[hull]->width(), 80);
        EXPECT_EQ(g.Pic[hull]->height(), 80);
        EXPECT_EQ(g.HotX[hull], 40);
        EXPECT_EQ(g.HotA[hull], 1000 + c.step * i);
        EXPECT_EQ(g.HotB[hull], 2000 + c.step * i);
        if (!c.turretRow)
            continue;
        // Turret pictures follow the 32 hull pictures in slots 32 to 63. Each is a white 80 x 80
        // block centred on the same hotpoint and carries the HotA of the kept direction.
        const size_t turret = size_t(32 + i);
        EXPECT_EQ(g.AnimSeq[Turret][hull], 32 + i);
        ASSERT_TRUE(g.Pic[turret]);
        EXPECT_EQ(PixelCells::cellsOf(*g.Pic[turret], Picture::White), PixelCells::block(0, 0, 79, 79));
        EXPECT_EQ(g.HotX[turret], 40);
        EXPECT_EQ(g.HotY[turret], 40);
        EXPECT_EQ(g.HotA[turret], 1000 + c.step * i);
    }
    expectNothingPastTheCounts(g);
    // The conversion shows the normalizing progress window over the new PicCount slots.
    EXPECT_EQ(progressLog(), progressOf("Enlarging to same size...", c.picCount, 0, c.picCount - 1));
}

// In this table the step equals the picture count divided by 32 and truncated: 64 gives 2, 128
// gives 4 and 63 gives 1.
INSTANTIATE_TEST_SUITE_P(Sets, ToCC2,
                         ::testing::Values(ToCC2Case{"Of64", 64, false, 2, 32},
                                           ToCC2Case{"Of64WithTurret", 64, true, 2, 64},
                                           ToCC2Case{"Of128", 128, false, 4, 32},
                                           ToCC2Case{"Of63", 63, false, 1, 32}),
                         [](const ::testing::TestParamInfo<ToCC2Case>& i) { return std::string(i.param.name); });

TEST_F(ShadowSetTest, ToCC2ReadsEveryDirectionFromTheSetAsItWas)
{
    // A reversed direction table: direction d shows slot 63 - d.
    fillDirections(64);
    for (int d = 0; d < 64; ++d)
        g.AnimSeq[Hull][size_t(d)] = 63 - d;
    ASSERT_TRUE(g.TransformShadowCC4toCC2style(false));
    // Direction i of the result takes old direction 2i and therefore slot 63 - 2i. This shows the
    // conversion reads through the table rather than taking slot 2i directly.
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(tagUnderHotpoint(i), tagOf(63 - 2 * i)) << "direction " << i;
}

TEST_F(ShadowSetTest, ToCC2LeavesTheSlotsOfADirectionWithoutPictureEmpty)
{
    fillDirections(64);
    g.AnimSeq[Hull][10] = -1;           // direction 5 names no slot
    g.Pic[20] = nullptr;                // direction 10 names an empty slot
    g.Pic[30] = makePicture(0, 0);      // direction 15 names a picture without pixels
    ASSERT_TRUE(g.TransformShadowCC4toCC2style(true));

    for (int i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        // Old directions 10, 20 and 30 become directions 5, 10 and 15. Each keeps its table
        // entries, but both its hull slot and its turret slot stay empty.
        const bool gap = i == 5 || i == 10 || i == 15;
        EXPECT_EQ(g.AnimSeq[Hull][size_t(i)], i);
        EXPECT_EQ(g.AnimSeq[Turret][size_t(i)], 32 + i);
        EXPECT_EQ(g.Pic[size_t(i)] == nullptr, gap);
        EXPECT_EQ(g.Pic[size_t(32 + i)] == nullptr, gap);
        if (!gap) {
            EXPECT_EQ(tagUnderHotpoint(i), tagOf(2 * i));
        }
    }
    EXPECT_EQ(g.PicCount, 64);
    expectNothingPastTheCounts(g);

    // Directions missing at the end leave the set counting only what it holds.
    g.InitNormalView();
    fillDirections(20);
    for (int d = 20; d < 64; ++d)
        g.AnimSeq[Hull][size_t(d)] = d;
    ASSERT_TRUE(g.TransformShadowCC4toCC2style(false));
    EXPECT_EQ(g.PicCount, 20);
    EXPECT_EQ(g.AnimSeq[Hull][31], 31);
    expectNothingPastTheCounts(g);
}

TEST_F(ShadowSetTest, ToCC2RefusesAFarHotpointBeforeTouchingTheSet)
{
    fillDirections(64);
    g.HotX[40] = 30000;  // kept as direction 20
    const VG before = g;
    // The check fails with or without the turret row, since direction 20 is kept either way. The
    // failing conversion changes nothing, not even the progress log.
    EXPECT_FALSE(g.canTransformShadowCC4toCC2style(false));
    EXPECT_FALSE(g.TransformShadowCC4toCC2style(true));
    modeltest::expectSameSet(g, before);
    EXPECT_TRUE(ui->progress.empty());

    // 32 pictures of 4096 x 4096 fill the budget; their white turret row
    // would pass it.
    for (int i = 0; i < 64; ++i) {
        g.HotX[size_t(i)] = 2048;
        g.HotY[size_t(i)] = 2048;
    }
    const VG large = g;
    EXPECT_TRUE(g.canTransformShadowCC4toCC2style(false));
    // Without the turret row the size fits; adding the white row fails the check, and the set
    // stays unchanged.
    EXPECT_FALSE(g.canTransformShadowCC4toCC2style(true));
    EXPECT_FALSE(g.TransformShadowCC4toCC2style(true));
    modeltest::expectSameSet(g, large);

    // A far hotpoint on a direction that is dropped does not matter.
    g = before;
    // Old direction 41 is odd, so it is not among the directions kept, unlike direction 40.
    g.HotX[40] = 1;
    g.HotX[41] = 30000;
    EXPECT_TRUE(g.canTransformShadowCC4toCC2style(true));
    EXPECT_TRUE(g.TransformShadowCC4toCC2style(true));
}

// ---- CC2 to CC3/CC4

TEST_F(ShadowSetTest, ToCC4RepeatsEveryDirectionWithTheSamePicture)
{
    fillDirections(32);
    for (int i = 0; i < 32; ++i) {  // a turret row, given up by the conversion
        g.Pic[size_t(32 + i)] = picture(2, 2, 0x0000);
        g.AnimSeq[Turret][size_t(i)] = 32 + i;
    }
    g.AnimCount[Turret] = 32;
    g.PicCount = 64;
    const VG before = g;

    g.TransformShadowCC2toCC4style();

    EXPECT_EQ(g.AnimCount[Hull], 64);
    EXPECT_EQ(g.AnimCount[Turret], 0);
    EXPECT_EQ(g.PicCount, 64);
    // New direction n shows old slot n / 2, so directions 2k and 2k + 1 share one picture object,
    // one hotpoint and one HotA and HotB.
    for (int n = 0; n < 64; ++n) {
        SCOPED_TRACE(n);
        const size_t s = size_t(n), old = size_t(n / 2);
        EXPECT_EQ(g.AnimSeq[Hull][s], n);
        EXPECT_EQ(g.Pic[s], before.Pic[old]);  // the same object, not resized
        EXPECT_EQ(g.HotX[s], before.HotX[old]);
        EXPECT_EQ(g.HotA[s], before.HotA[old]);
        EXPECT_EQ(g.HotB[s], before.HotB[old]);
    }
    expectNothingPastTheCounts(g);
    // This window runs from 1 to 64, unlike the normalizing windows, which start at 0.
    EXPECT_EQ(progressLog(), progressOf("Converting CC2 -> CC4...", 64, 1, 64));
}

TEST_F(ShadowSetTest, ToCC4ReadsEveryDirectionFromTheSetAsItWas)
{
    fillDirections(32);
    for (int d = 0; d < 32; ++d)
        g.AnimSeq[Hull][size_t(d)] = 31 - d;
    g.Pic[4] = nullptr;  // shown by direction 27
    const VG before = g;
    g.TransformShadowCC2toCC4style();
    // New direction n reads old direction n / 2, which names slot 31 - n / 2. The empty slot 4
    // therefore empties directions 54 and 55.
    for (int n = 0; n < 64; ++n) {
        const int old = 31 - n / 2;
        EXPECT_EQ(g.Pic[size_t(n)], before.Pic[size_t(old)]) << "direction " << n;
    }
    EXPECT_EQ(g.Pic[54], nullptr);
    EXPECT_EQ(g.Pic[55], nullptr);
    EXPECT_EQ(g.PicCount, 64);
}

// A ZOOMED view read without a file holds no pictures; the conversions give
// it the layout and no picture.
TEST_F(ShadowSetTest, ConversionsOfASetWithoutPicturesGiveOnlyTheLayout)
{
    struct Case {
        const char* name;
        void (*convert)(VG&);
        std::array<int, 2> counts;
        int turretEntry0;  // -1 for none
    };
    const Case cases[] = {
        {"CC4 to CC2 with turret", [](VG& g) { EXPECT_TRUE(g.TransformShadowCC4toCC2style(true)); }, {32, 32}, 32},
        {"CC4 to CC2", [](VG& g) { EXPECT_TRUE(g.TransformShadowCC4toCC2style(false)); }, {32, 0}, -1},
        {"CC2 to CC4", [](VG& g) { g.TransformShadowCC2toCC4style(); }, {64, 0}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.InitZoomedView();
        c.convert(g);
        EXPECT_EQ(g.PicCount, 0);
        EXPECT_EQ(g.AnimCount, c.counts);
        for (int d = 0; d < c.counts[0]; ++d)
            EXPECT_EQ(g.AnimSeq[Hull][size_t(d)], d);
        for (int d = 0; d < c.counts[1]; ++d)
            EXPECT_EQ(g.AnimSeq[Turret][size_t(d)], c.turretEntry0 + d);
        // Without a turret row the first turret entry must be -1, like every entry past the count.
        EXPECT_EQ(g.AnimSeq[Turret][0], c.turretEntry0);
        expectNothingPastTheCounts(g);
    }
}

TEST_F(ShadowSetTest, CC2WithTurretThroughCC4BackToCC2ShowsTheHullOnAWhiteTurret)
{
    fillDirections(32);
    for (int i = 0; i < 32; ++i) {
        g.Pic[size_t(32 + i)] = picture(2, 2, 0x0000);
        g.AnimSeq[Turret][size_t(i)] = 32 + i;
    }
    g.PicCount = 64;
    g.AnimCount = {32, 32};
    // The turret pictures are given up on the way to CC4, so asking for a turret on the way back
    // gives a white row. Old direction 2i of the doubled table shows original picture i, so the 32
    // hull pictures come back in order.
    g.TransformShadowCC2toCC4style();
    ASSERT_TRUE(g.TransformShadowCC4toCC2style(true));
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(tagUnderHotpoint(i), tagOf(i)) << i;
        EXPECT_EQ(tagUnderHotpoint(32 + i), Picture::White) << i;
    }
    EXPECT_EQ(g.PicCount, 64);
}

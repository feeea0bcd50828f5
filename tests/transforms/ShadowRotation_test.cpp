/*
 * Checks VehicleGraphicClass::Rotate for each of its seven operations. A table gives, per
 * operation, the size a 3 x 2 picture turns to, where its pixel (0, 0) lands, and where a hotpoint
 * outside a 1 x 1 picture goes. The parameterized tests check three things: fresh pictures, moved
 * hotpoints and the "Rotating..." progress over a slot range; hotpoints left alone when correction
 * is off; and every pixel of a large picture against a per-operation formula. Two further tests
 * check that inverse sequences restore pixels and hotpoints exactly, and that an unknown operation
 * replaces no picture and reports a progress run without stages.
 */
#include "transforms/ShadowSetFixture.h"

// Quarter turns, half turns and mirrors.

namespace {

using VG = VehicleGraphicClass;

// One operation and what it must yield. LargePicturesFollowTheTable also reads the width: a width
// of 2 marks the quarter turns, which swap the sides.
struct RotateCase {
    const char* name;
    int operation;
    int width, height;                 // of a 3 x 2 picture after the operation
    std::pair<int, int> topLeftLands;  // where its pixel (0, 0) lands
    std::pair<int, int> farHotpoint;   // what (5, 7) of a 1 x 1 picture becomes
};

// Lets gtest show a parameter by its name instead of dumping its bytes.
void PrintTo(const RotateCase& c, std::ostream* os) { *os << c.name; }

// Each row follows from the pixel maps in LargePicturesFollowTheTable. For example, Cw90 sends old
// (x, y) to (h - 1 - y, x), so on the 3 x 2 picture (0, 0) lands at (1, 0). On the 1 x 1 picture
// the hotpoint (5, 7) goes to (0 - 7, 5) = (-7, 5).
const RotateCase RotateCases[] = {
    {"Cw90", VG::RotateOpCw90, 2, 3, {1, 0}, {-7, 5}},
    {"Half", VG::RotateOp180, 3, 2, {2, 1}, {-5, -7}},
    {"Ccw90", VG::RotateOpCcw90, 2, 3, {0, 2}, {7, -5}},
    {"Transpose", VG::RotateOpCw90FlipH, 2, 3, {0, 0}, {7, 5}},
    {"Cw90FlipV", VG::RotateOpCw90FlipV, 2, 3, {1, 2}, {-7, -5}},
    {"FlipH", VG::RotateOpFlipH, 3, 2, {2, 0}, {-5, 7}},
    {"FlipV", VG::RotateOpFlipV, 3, 2, {0, 1}, {5, -7}},
};

class Rotate : public ShadowSetTest, public ::testing::WithParamInterface<RotateCase> {
protected:
    // A w x h picture whose pixel (x, y) holds 16 * y + x + 1.
    static PicturePtr numbered(int w, int h)
    {
        auto p = makePicture(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p->set(x, y, uint16_t(16 * y + x + 1));
        return p;
    }
};

} // namespace

TEST_P(Rotate, MovesEveryPixelAndTheHotpointAlong)
{
    const RotateCase& c = GetParam();
    // Slot k shows the same 3 x 2 picture with its hotpoint on pixel k.
    const PicturePtr old = numbered(3, 2);
    // The flag is set so the EXPECT_FALSE below shows that the rotated pictures do not inherit it.
    old->transparent = true;
    // All six slots share one picture object and differ only in the hotpoint. Slot k puts it on (k
    // % 3, k / 3), so each of the six pixels is followed once.
    for (int k = 0; k < 6; ++k) {
        g.Pic[size_t(k)] = old;
        g.HotX[size_t(k)] = k % 3;
        g.HotY[size_t(k)] = k / 3;
    }
    // Slot 6's hotpoint lies outside its 1 x 1 picture, so the hotpoint formula is tested past the
    // picture's edges, where no pixel exists.
    g.Pic[6] = makePicture(1, 1);
    g.HotX[6] = 5;
    g.HotY[6] = 7;
    g.PicCount = 7;

    // The range 0..6 is inclusive and hotpoints are corrected, which is why the expected progress
    // has maximum 6 and stages 0 through 6.
    g.Rotate(0, 6, true, c.operation);

    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const PicturePtr& p = g.Pic[size_t(k)];
        // Each slot must hold a new picture object. old must stay as it was, since the checks
        // below read it as the reference.
        ASSERT_NE(p, old);
        EXPECT_FALSE(p->transparent);
        EXPECT_EQ(p->width(), c.width);
        EXPECT_EQ(p->height(), c.height);
        // The corrected hotpoint must still sit on the pixel that was under it. Slot 4 had (1, 1)
        // holding 18, so after any operation its hotpoint must lie on 18 again.
        EXPECT_EQ(tagUnderHotpoint(k), old->at(k % 3, k / 3));
    }
    EXPECT_EQ(g.HotX[0], c.topLeftLands.first);
    EXPECT_EQ(g.HotY[0], c.topLeftLands.second);
    // topLeftLands is checked twice: as slot 0's new hotpoint, and as the place that now holds old
    // pixel (0, 0), value 1.
    EXPECT_EQ(g.Pic[0]->at(c.topLeftLands.first, c.topLeftLands.second), old->at(0, 0));
    EXPECT_EQ(std::make_pair(g.HotX[6], g.HotY[6]), c.farHotpoint);
    EXPECT_EQ(progressLog(), progressOf("Rotating...", 6, 0, 6));
}

TEST_P(Rotate, WithoutCorrectionTheHotpointsStay)
{
    g.Pic[0] = numbered(3, 2);
    g.HotX[0] = 2;
    g.HotY[0] = 1;
    g.PicCount = 1;
    // With correction off only the picture turns. Hotpoint (2, 1) keeps its numbers even where the
    // new picture is only 2 wide, and this call reports no progress.
    g.Rotate(0, 0, false, GetParam().operation);
    EXPECT_EQ(g.Pic[0]->width(), GetParam().width);
    EXPECT_EQ(g.HotX[0], 2);
    EXPECT_EQ(g.HotY[0], 1);
    EXPECT_TRUE(ui->progress.empty());
}

// Pictures larger than the blocks and bands the turns work in, with
// leftovers on every side: each new pixel is the old pixel the table names.
TEST_P(Rotate, LargePicturesFollowTheTable)
{
    // Pixel value y * w + x reaches at most 69 * 301 + 300 = 21369, so every value fits uint16_t
    // and is unique.
    const int w = 301, h = 70;
    const PicturePtr old = makePicture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            old->set(x, y, uint16_t(y * w + x));
    g.Pic[0] = old;
    g.PicCount = 1;
    const int operation = GetParam().operation;
    g.Rotate(0, 0, true, operation);

    const Picture& p = *g.Pic[0];
    // Width 2 in the table marks the operations that swap width and height, so the new width is
    // then the old height.
    ASSERT_EQ(p.width(), GetParam().width == 2 ? h : w);
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            std::pair<int, int> source;
            // Each case names the old pixel that new pixel (x, y) comes from. The default covers
            // RotateOpFlipV, the one operation not listed.
            switch (operation) {
            case VG::RotateOpCw90: source = {y, h - 1 - x}; break;
            case VG::RotateOp180: source = {w - 1 - x, h - 1 - y}; break;
            case VG::RotateOpCcw90: source = {w - 1 - y, x}; break;
            case VG::RotateOpCw90FlipH: source = {y, x}; break;
            case VG::RotateOpCw90FlipV: source = {w - 1 - y, h - 1 - x}; break;
            case VG::RotateOpFlipH: source = {w - 1 - x, y}; break;
            default: source = {x, h - 1 - y}; break;
            }
            ASSERT_EQ(p.at(x, y), old->at(source.first, source.second)) << "new pixel " << x << "," << y;
        }
}

// Each row's name becomes the test suffix, e.g.
// Operations/Rotate.LargePicturesFollowTheTable/Cw90.
INSTANTIATE_TEST_SUITE_P(Operations, Rotate, ::testing::ValuesIn(RotateCases),
                         [](const ::testing::TestParamInfo<RotateCase>& i) { return std::string(i.param.name); });

TEST_F(ShadowSetTest, RotationsComeBackToWhereTheyStarted)
{
    struct Case {
        const char* name;
        std::vector<int> operations;
    };
    const Case cases[] = {
        {"clockwise and back", {VG::RotateOpCw90, VG::RotateOpCcw90}},
        {"four quarter turns", {VG::RotateOpCw90, VG::RotateOpCw90, VG::RotateOpCw90, VG::RotateOpCw90}},
        {"half turn twice", {VG::RotateOp180, VG::RotateOp180}},
        {"transposition twice", {VG::RotateOpCw90FlipH, VG::RotateOpCw90FlipH}},
        {"clockwise and flip twice", {VG::RotateOpCw90FlipV, VG::RotateOpCw90FlipV}},
        {"left-right twice", {VG::RotateOpFlipH, VG::RotateOpFlipH}},
        {"top-bottom twice", {VG::RotateOpFlipV, VG::RotateOpFlipV}},
    };
    // Larger than one tile of the quarter turns, and not square.
    auto start = makePicture(301, 70);
    for (int y = 0; y < start->height(); ++y)
        for (int x = 0; x < start->width(); ++x)
            start->set(x, y, uint16_t((y * 151 + x * 7) & 0x7FFF));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a freshly initialized set holding start, so no case sees what an
        // earlier one left.
        g.InitNormalView();
        g.Pic[0] = start;
        // The hotpoint lies outside the picture, left of it and below its 70 rows, and must come
        // back to these exact numbers after the round trip.
        g.HotX[0] = -2;
        g.HotY[0] = 90;
        g.PicCount = 1;
        for (int op : c.operations)
            g.Rotate(0, 0, true, op);
        // Pixels are compared, not pointers, since each turn leaves a new picture object in the
        // slot.
        EXPECT_TRUE(g.Pic[0]->samePixels(*start));
        EXPECT_EQ(g.HotX[0], -2);
        EXPECT_EQ(g.HotY[0], 90);
    }
}

TEST_F(ShadowSetTest, AnUnknownRotationChangesNothing)
{
    for (int i = 0; i < 10; ++i)
        g.Pic[size_t(i)] = makePicture(3, 2);
    g.HotX[0] = 1;
    g.PicCount = 10;
    const VG before = g;
    // -1 and 7 lie outside the seven operations; both calls run over slots 0..9.
    for (int op : {-1, 7})
        g.Rotate(0, 9, true, op);
    // Comparing the arrays compares picture pointers, so no slot may get even an equal copy.
    EXPECT_EQ(g.Pic, before.Pic);
    EXPECT_EQ(g.HotX, before.HotX);
    // Each unknown operation still opens and closes a progress run with maximum 9, but reports no
    // stage.
    EXPECT_EQ(progressLog(), progressOf("Rotating...", 9, 0, -1) + progressOf("Rotating...", 9, 0, -1));
}

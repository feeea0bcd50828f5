/*
 * Checks the scale-step rule of ourScalingRoutine and how ChangePicSize applies it. Each new side
 * comes from that routine, and each new pixel is sampled nearest-neighbour from the old picture.
 * Hotpoints scale by the ratio of the new side to the old one, but only when that is asked for.
 * Pictures come from numbered, so each sampled value names its source pixel. A case that cannot
 * scale must leave the pictures and hotpoints as they were.
 */
#include "transforms/ShadowSetFixture.h"

// Rescaling pictures by a scale step, nearest neighbour.

namespace {

using VG = VehicleGraphicClass;

struct ScaleCase {
    int step;
    int of100;
    int w80, h60;  // what 80 x 60 becomes
    int w81, h61;  // what 81 x 61 becomes
};

void PrintTo(const ScaleCase& c, std::ostream* os) { *os << "step " << c.step; }

class ScalingRoutine : public ::testing::TestWithParam<ScaleCase> {};

// A w x h picture whose pixel (x, y) holds 64 * y + x.
PicturePtr numbered(int w, int h)
{
    // The value 64 * y + x is unique for every pixel while x < 64, so a wrong sample shows which
    // source pixel it came from.
    auto p = makePicture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->set(x, y, uint16_t(64 * y + x));
    return p;
}

} // namespace

TEST_P(ScalingRoutine, GivesTheSideOfEveryStep)
{
    const ScaleCase& c = GetParam();
    // The table follows side * (n - 1) / n for step -n and side * n / (n - 1) for a step n above
    // 1, truncated: step -7 gives 80 * 6 / 7 = 68, and step 10 gives 81 * 10 / 9 = 90. Steps -1, 0
    // and 1 leave the side as it is.
    EXPECT_EQ(VG::ourScalingRoutine(100, c.step), c.of100);
    EXPECT_EQ(VG::ourScalingRoutine(80, c.step), c.w80);
    EXPECT_EQ(VG::ourScalingRoutine(60, c.step), c.h60);
    EXPECT_EQ(VG::ourScalingRoutine(81, c.step), c.w81);
    EXPECT_EQ(VG::ourScalingRoutine(61, c.step), c.h61);
    // A one-pixel side drops to 0 at any step below -1 and doubles at step 2. At a larger step, 1
    // * n / (n - 1) truncates back to 1.
    EXPECT_EQ(VG::ourScalingRoutine(1, c.step), c.step < -1 ? 0 : c.step == 2 ? 2 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ScalingRoutine,
    ::testing::Values(ScaleCase{-2, 50, 40, 30, 40, 30}, ScaleCase{-3, 66, 53, 40, 54, 40},
                      ScaleCase{-4, 75, 60, 45, 60, 45}, ScaleCase{-5, 80, 64, 48, 64, 48},
                      ScaleCase{-6, 83, 66, 50, 67, 50}, ScaleCase{-7, 85, 68, 51, 69, 52},
                      ScaleCase{-8, 87, 70, 52, 70, 53}, ScaleCase{-9, 88, 71, 53, 72, 54},
                      ScaleCase{-1, 100, 80, 60, 81, 61}, ScaleCase{0, 100, 80, 60, 81, 61},
                      ScaleCase{1, 100, 80, 60, 81, 61}, ScaleCase{10, 111, 88, 66, 90, 67},
                      ScaleCase{9, 112, 90, 67, 91, 68}, ScaleCase{8, 114, 91, 68, 92, 69},
                      ScaleCase{7, 116, 93, 70, 94, 71}, ScaleCase{6, 120, 96, 72, 97, 73},
                      ScaleCase{5, 125, 100, 75, 101, 76}, ScaleCase{4, 133, 106, 80, 108, 81},
                      ScaleCase{3, 150, 120, 90, 121, 91}, ScaleCase{2, 200, 160, 120, 162, 122}),
    [](const ::testing::TestParamInfo<ScaleCase>& i) {
        return (i.param.step < 0 ? "Minus" : "Plus") + std::to_string(std::abs(i.param.step));
    });

TEST(ScalingRoutineLimits, ProductsAreTakenWide)
{
    // 2000000000 * 2 does not fit in 32 bits, and a result past the int range must clamp to
    // INT32_MAX. A negative side truncates toward zero, so -7 at -2 gives -3. INT32_MIN as the
    // step still yields 100 * (2^31 - 1) / 2^31, which truncates to 99.
    EXPECT_EQ(VG::ourScalingRoutine(2000000000, -2), 1000000000);
    EXPECT_EQ(VG::ourScalingRoutine(2000000000, 2), INT32_MAX);
    EXPECT_EQ(VG::ourScalingRoutine(-7, -2), -3);
    EXPECT_EQ(VG::ourScalingRoutine(100, INT32_MIN), 99);
}

TEST_F(ShadowSetTest, RescalingSamplesTheNearestPixelAndScalesTheHotpoint)
{
    struct Case {
        const char* name;
        int w, h, step, hotX, hotY;
        int nw, nh, newHotX, newHotY;
    };
    // Hotpoints scale by the new side over the old one. 7 x 5 at -2 becomes 3 x 2, so HotX is 3 *
    // 3 / 7 = 1 and HotY is 4 * 2 / 5 = 1, and a HotY of -4 gives -8 / 5, which truncates to -1.
    const Case cases[] = {
        {"7 x 5 at -2", 7, 5, -2, 3, 4, 3, 2, 1, 1},
        {"7 x 5 at 2", 7, 5, 2, 3, 4, 14, 10, 6, 8},
        {"negative hotpoint truncated toward zero", 7, 5, -2, -3, -4, 3, 2, -1, -1},
        {"4 x 2 at -2", 4, 2, -2, 3, 1, 2, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.InitNormalView();
        const PicturePtr old = numbered(c.w, c.h);
        old->transparent = true;
        g.Pic[0] = old;
        g.HotX[0] = c.hotX;
        g.HotY[0] = c.hotY;
        g.PicCount = 1;

        g.ChangePicSize(c.step, 0, 0, true, true);

        const PicturePtr& p = g.Pic[0];
        ASSERT_NE(p, old);
        ASSERT_EQ(p->width(), c.nw);
        ASSERT_EQ(p->height(), c.nh);
        EXPECT_FALSE(p->transparent);
        EXPECT_EQ(g.HotX[0], c.newHotX);
        EXPECT_EQ(g.HotY[0], c.newHotY);
        // Each new pixel (x, y) samples old pixel (x * w / nw, y * h / nh), truncated.
        for (int y = 0; y < c.nh; ++y)
            for (int x = 0; x < c.nw; ++x)
                EXPECT_EQ(p->at(x, y), old->at(x * c.w / c.nw, y * c.h / c.nh)) << x << "," << y;
    }
    EXPECT_TRUE(ui->progress.empty());
}

TEST_F(ShadowSetTest, RescalingKeepsTheSourceColumnsOfTheRule)
{
    struct Case {
        int w, step;
        std::vector<int> columns;
    };
    // Width 3 at step 3 becomes 4 columns, which sample 0 * 3 / 4, 1 * 3 / 4, 2 * 3 / 4 and 3 * 3
    // / 4, that is 0, 0, 1 and 2.
    const Case cases[] = {{4, -2, {0, 2}}, {2, 2, {0, 0, 1, 1}}, {3, 3, {0, 0, 1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " at " << c.step);
        g.Pic[0] = numbered(c.w, 2);
        g.PicCount = 1;
        g.ChangePicSize(c.step, 0, 0, false, false);
        std::vector<int> columns;
        for (int x = 0; x < g.Pic[0]->width(); ++x)
            columns.push_back(g.Pic[0]->at(x, 0));
        EXPECT_EQ(columns, c.columns);
    }
}

TEST_F(ShadowSetTest, RescalingLeavesWhatItCannotScale)
{
    struct Case {
        const char* name;
        int w, h, step;
        bool correct;
    };
    // Shrinking a one-pixel side gives 0, doubling 20000 gives 40000, and steps -1 to 1 change no
    // size. Each of these cases must leave the set as it was.
    const Case cases[] = {
        {"a side of one pixel shrinks to nothing", 1, 5, -2, true},
        {"a side past what a sprite file holds", 20000, 1, 2, true},
        {"step 1", 7, 5, 1, true},
        {"step 0", 7, 5, 0, true},
        {"step -1", 7, 5, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.InitNormalView();
        g.Pic[0] = numbered(c.w, c.h);
        g.Pic[1] = numbered(c.w, c.h);
        g.HotX[0] = 9;
        g.HotY[1] = 9;
        g.PicCount = 2;
        const VG before = g;
        // A first and a last of -1 select the whole set under the range rule.
        g.ChangePicSize(c.step, -1, -1, c.correct, c.correct);
        EXPECT_EQ(g.Pic, before.Pic);
        EXPECT_EQ(g.HotX, before.HotX);
        EXPECT_EQ(g.HotY, before.HotY);
    }
}

TEST_F(ShadowSetTest, RescalingWithoutCorrectionKeepsTheHotpoints)
{
    g.Pic[0] = numbered(7, 5);
    g.Pic[2] = numbered(7, 5);
    g.HotX = {3, 5, 3};
    g.HotY = {4, 6, 4};
    g.PicCount = 3;
    // With the fourth argument false and the fifth true, only HotY scales: it goes from 4 to 8
    // while HotX stays 3.
    g.ChangePicSize(2, -1, -1, false, true);
    EXPECT_EQ(g.Pic[0]->width(), 14);
    EXPECT_EQ(g.Pic[1], nullptr);
    EXPECT_EQ(g.HotX[0], 3);
    EXPECT_EQ(g.HotY[0], 8);
    EXPECT_EQ(g.HotX[1], 5);  // an empty slot keeps its hotpoint
    EXPECT_EQ(g.HotY[1], 6);
}

/*
 * Checks the per-pixel operations on a shadow set. SetSolidColorToShadow turns near-white and
 * transparency-coloured pixels into the transparency colour and every other pixel into the shadow
 * colour. ClearPic fills each picture with the transparency colour, and MinimizeShadows crops each
 * picture around its pixels that are not transparent. Each writes new picture objects, and the
 * colours come from the app settings.
 */
#include "app/App.h"
#include "support/PixelCells.h"
#include "transforms/ShadowSetFixture.h"

// Solid colours to shadow, clearing and minimizing.

namespace {

using VG = VehicleGraphicClass;

// Converts an RGB triple into the 16-bit colour value that pictures and settings use, through
// App::ColorToInteger.
uint16_t value(int r, int g, int b) { return uint16_t(App::ColorToInteger(QColor(r, g, b))); }

} // namespace

TEST_F(ShadowSetTest, SolidColoursBecomeShadowAndNearWhiteTransparency)
{
    struct Case {
        const char* name;
        uint16_t pixel;
        bool light;
    };
    // (240, 240, 240) becomes the transparency colour, but a 239 in the blue or the red channel
    // sends the pixel to the shadow colour. A pixel in the default shadow colour counts as solid
    // once the settings name another colour.
    const Case cases[] = {
        {"(240, 240, 240)", value(240, 240, 240), true},
        {"(255, 255, 239)", value(255, 255, 239), false},
        {"(239, 255, 255)", value(239, 255, 255), false},
        {"black", 0x0000, false},
        {"the transparency colour", 0x7FFF, true},
        {"the shadow colour", 0x4EE0, false},
    };
    // Colours of the settings, not the defaults.
    app().gColorTransparency = 0x03E0;
    app().gColorShadow = 0x001F;
    auto old = makePicture(int(std::size(cases)), 1);
    for (size_t x = 0; x < std::size(cases); ++x)
        old->set(int(x), 0, cases[x].pixel);
    old->transparent = true;
    g.Pic[0] = old;
    g.HotX[0] = 4;
    g.PicCount = 1;

    // A last of PicCount still covers only slot 0 here, since the range rule never goes past the
    // last slot.
    g.SetSolidColorToShadow(0, g.PicCount);

    ASSERT_NE(g.Pic[0], old);
    EXPECT_FALSE(g.Pic[0]->transparent);
    for (size_t x = 0; x < std::size(cases); ++x)
        EXPECT_EQ(g.Pic[0]->at(int(x), 0), cases[x].light ? 0x03E0 : 0x001F) << cases[x].name;
    EXPECT_EQ(g.HotX[0], 4);
}

TEST_F(ShadowSetTest, SolidColoursTwiceChangeNoPixelWithTheDefaultColours)
{
    g.Pic[0] = picture(4, 3, 0x1234, 2, 1, 0x7FFF);
    g.PicCount = 1;
    g.SetSolidColorToShadow(0, 1);
    const PicturePtr once = g.Pic[0];
    g.SetSolidColorToShadow(0, 1);
    // The second pass must map the output of the first pass onto itself, so the transparency pixel
    // at (2, 1) stays and every other pixel stays shadow.
    EXPECT_TRUE(g.Pic[0]->samePixels(*once));
    EXPECT_EQ(PixelCells::cellsOf(*once, 0x7FFF), (PixelCells::Cells{{2, 1}}));
}

TEST_F(ShadowSetTest, ClearingKeepsSizesAndHotpoints)
{
    app().gColorTransparency = 0x0421;
    g.Pic[0] = picture(4, 3, 0x1234);
    g.Pic[2] = picture(1, 5, 0x0000);
    g.HotX = {1, 2, 3};
    g.HotY = {4, 5, 6};
    g.PicCount = 3;
    const VG before = g;

    // Each held picture is refilled at its own size, the empty slot stays empty and no hotpoint
    // moves.
    g.ClearPic(0, g.PicCount);

    for (int i : {0, 2}) {
        const size_t s = size_t(i);
        ASSERT_NE(g.Pic[s], before.Pic[s]);
        EXPECT_EQ(g.Pic[s]->width(), before.Pic[s]->width());
        EXPECT_EQ(g.Pic[s]->height(), before.Pic[s]->height());
        EXPECT_EQ(PixelCells::cellsOf(*g.Pic[s], 0x0421).size(), size_t(g.Pic[s]->width() * g.Pic[s]->height()));
    }
    EXPECT_EQ(g.Pic[1], nullptr);
    EXPECT_EQ(g.HotX, before.HotX);
    EXPECT_EQ(g.HotY, before.HotY);
}

namespace {

struct MinimizeCase {
    const char* name;
    int w, h;
    std::vector<std::pair<int, int>> content;  // pixels that are not transparent
    bool emptied;
    int left, top, width, height;  // the crop box
};

void PrintTo(const MinimizeCase& c, std::ostream* os) { *os << c.name; }

class Minimize : public ShadowSetTest, public ::testing::WithParamInterface<MinimizeCase> {};

} // namespace

TEST_P(Minimize, CropsToTheBoxAndMovesTheHotpointByTheCut)
{
    const MinimizeCase& c = GetParam();
    auto old = makePicture(c.w, c.h);  // white: the default transparency colour
    for (auto [x, y] : c.content)
        old->set(x, y, uint16_t(0x0100 + 16 * y + x));
    g.Pic[1] = old;
    g.HotX[1] = 40;
    g.HotY[1] = -3;
    g.PicCount = 3;  // slots 0 and 2 are empty

    g.MinimizeShadows();

    EXPECT_EQ(g.PicCount, 3);
    EXPECT_EQ(progressLog(), progressOf("Minimizing...", 3, 0, 2));
    // A picture with no kept pixel empties its slot, and its expected hotpoint is negated: 40
    // becomes -40 and -3 becomes 3.
    if (c.emptied) {
        EXPECT_EQ(g.Pic[1], nullptr);
        EXPECT_EQ(g.HotX[1], -40);
        EXPECT_EQ(g.HotY[1], 3);
        return;
    }
    const PicturePtr& p = g.Pic[1];
    ASSERT_NE(p, old);
    ASSERT_EQ(p->width(), c.width);
    ASSERT_EQ(p->height(), c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            EXPECT_EQ(p->at(x, y), old->at(c.left + x, c.top + y));
    // The hotpoint moves by the cut. AroundTheMiddle crops from (4, 1), so HotX goes from 40 to 36
    // and HotY from -3 to -4.
    EXPECT_EQ(g.HotX[1], 40 - c.left);
    EXPECT_EQ(g.HotY[1], -3 - c.top);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Minimize,
    ::testing::Values(MinimizeCase{"PixelAtTheRightEdge", 10, 4, {{9, 2}}, false, 7, 2, 3, 1},
                      MinimizeCase{"PixelAtTheLeftEdge", 10, 4, {{0, 1}}, false, 0, 1, 6, 1},
                      MinimizeCase{"AroundTheMiddle", 10, 6, {{4, 1}, {7, 4}, {5, 2}}, false, 4, 1, 4, 4},
                      MinimizeCase{"OnePixel", 1, 1, {{0, 0}}, false, 0, 0, 1, 1},
                      MinimizeCase{"TouchingAllEdges", 6, 5, {{0, 2}, {5, 3}, {3, 0}, {2, 4}}, false, 0, 0, 6, 5},
                      MinimizeCase{"AllTransparent", 10, 4, {}, true, 0, 0, 0, 0},
                      MinimizeCase{"OnePixelTransparent", 1, 1, {}, true, 0, 0, 0, 0}),
    [](const ::testing::TestParamInfo<MinimizeCase>& i) { return std::string(i.param.name); });

TEST_F(ShadowSetTest, MinimizingASetWithoutPicturesOnlyShowsProgress)
{
    g.MinimizeShadows();
    // An empty set still opens a progress window whose last step is -1.
    EXPECT_EQ(progressLog(), progressOf("Minimizing...", 0, 0, -1));
}

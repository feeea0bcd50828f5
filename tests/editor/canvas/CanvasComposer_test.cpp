/*
 * Checks CanvasComposer, which builds one editor canvas picture from a CanvasScene. The scene
 * holds a frame zoomed into square blocks inside a border, optional hull and turret textures
 * turned about the shadow hotpoint, and an optional cutout over the frame. Each test builds a
 * scene with frameScene, sets the texture or cutout fields it needs, calls compose and reads
 * canvas pixels. Expected positions come from the zoom and from b, half the border.
 */
#include "editor/canvas/CanvasComposer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Distinct frame and border colours, so each canvas pixel shows which of the two it came from.
constexpr uint16_t Frame = 0x1234;
constexpr uint16_t Border = 0x0000;

PicturePtr filled(int w, int h, uint16_t value)
{
    auto p = makePicture(w, h);
    p->fill(value);
    return p;
}

// A texture whose every pixel tells where it came from (never white).
PicturePtr coordinateTexture(int w, int h)
{
    // The value differs for every pixel while w is at most 32, so a texture pixel landing on the
    // wrong block reads as a wrong value.
    auto p = makePicture(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            p->set(x, y, uint16_t(0x0400 + y * 32 + x));
    return p;
}

// Builds a scene showing only the frame, with the canvas sized by canvasExtent so that frame and
// border fit exactly; tests then add a hotpoint, textures or a cutout, or override the size.
CanvasScene frameScene(const Picture& frame, int scale, int border)
{
    CanvasScene s;
    s.frame = &frame;
    s.scale = scale;
    s.border = border;
    s.borderColor = Border;
    s.width = CanvasComposer::canvasExtent(frame.width(), scale, border);
    s.height = CanvasComposer::canvasExtent(frame.height(), scale, border);
    return s;
}

}  // namespace

// One frame size, zoom and border with the canvas size and covered rectangle they must give; the
// cases show the extent is size * zoom + border + 1 and the frame starts at border / 2, e.g. 40 *
// 2 + 20 + 1 = 101 wide, starting at 10.
struct LayoutCase {
    int fw, fh, scale, border;
    int canvasW, canvasH;
    int firstX, firstY, lastX, lastY;  // canvas pixels the frame covers
};

// Lets gtest print a case as its sizes in failure messages.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << "frame " << c.fw << "x" << c.fh << " zoom " << c.scale << " border " << c.border;
}

class CanvasLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(CanvasLayout, FrameFillsItsBlocksInsideTheBorder)
{
    const LayoutCase c = GetParam();
    auto frame = filled(c.fw, c.fh, Frame);
    const auto canvas = CanvasComposer::compose(frameScene(*frame, c.scale, c.border));
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->width(), c.canvasW);
    EXPECT_EQ(canvas->height(), c.canvasH);
    for (int y = 0; y < c.canvasH; ++y) {
        for (int x = 0; x < c.canvasW; ++x) {
            // Bounds are inclusive; every other pixel, including the extra column and row past
            // lastX and lastY, must be border colour.
            const bool inFrame = x >= c.firstX && x <= c.lastX && y >= c.firstY && y <= c.lastY;
            ASSERT_EQ(canvas->at(x, y), inFrame ? Frame : Border) << x << "," << y;
        }
    }
}

// Third case: 5 * 8 + 100 + 1 = 141 wide, frame from 50 to 50 + 40 - 1 = 89; the lambda names each
// case by its sizes, e.g. Frame40x30Zoom2Border20.
INSTANTIATE_TEST_SUITE_P(Layouts, CanvasLayout,
                         ::testing::Values(LayoutCase{40, 30, 2, 20, 101, 81, 10, 10, 89, 69},
                                           LayoutCase{40, 30, 1, 0, 41, 31, 0, 0, 39, 29},
                                           LayoutCase{5, 3, 8, 100, 141, 125, 50, 50, 89, 73}),
                         [](const ::testing::TestParamInfo<LayoutCase>& i) {
                             const LayoutCase& c = i.param;
                             return "Frame" + std::to_string(c.fw) + "x" + std::to_string(c.fh) + "Zoom" +
                                    std::to_string(c.scale) + "Border" + std::to_string(c.border);
                         });

TEST(CanvasComposer, FramePixelsBecomeBlocksOfTheZoom)
{
    auto frame = filled(3, 2, Picture::White);
    // One coloured pixel in a white frame; border 10 gives b = 5, so its block starts at 5 + 2 * 4
    // = 13 across and 5 + 1 * 4 = 9 down.
    frame->set(2, 1, 0x0042);
    const auto canvas = CanvasComposer::compose(frameScene(*frame, 4, 10));
    // Pixel (2, 1) covers the block at (5 + 8, 5 + 4), 4 x 4.
    for (int y = 0; y < canvas->height(); ++y)
        for (int x = 0; x < canvas->width(); ++x)
            if (x >= 13 && x < 17 && y >= 9 && y < 13) {
                ASSERT_EQ(canvas->at(x, y), 0x0042);
            }
    // (12, 9) is the last column of pixel (1, 1)'s block, still white; (17, 12) is past the
    // frame's right edge at 5 + 3 * 4 = 17.
    EXPECT_EQ(canvas->at(12, 9), Picture::White);
    EXPECT_EQ(canvas->at(17, 12), Border);  // right of the frame: border
}

TEST(CanvasComposer, TextureAngleIsWholeDegreesOfTheDirection)
{
    struct Case {
        int direction, directions, degrees;
    };
    // Expected angle is direction * 360 / directions with the fraction dropped: 3 of 64 gives
    // 16.875, so 16; 5 of 32 gives 56.25, so 56; zero directions gives 0.
    const Case cases[] = {{0, 64, 0}, {1, 64, 5}, {3, 64, 16}, {1, 16, 22}, {8, 32, 90}, {5, 32, 56}, {31, 32, 348}, {4, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CanvasComposer::textureAngleDegrees(c.direction, c.directions), c.degrees)
            << c.direction << " of " << c.directions;
}

// A texture laid on the shadow hotpoint, turned by a quarter turn: every
// texture pixel must land on exactly the block the integer rotation gives.
struct QuarterCase {
    int degrees;
    int scale;
};

void PrintTo(const QuarterCase& c, std::ostream* os) { *os << c.degrees << " degrees at zoom " << c.scale; }

class QuarterTurns : public ::testing::TestWithParam<QuarterCase> {};

TEST_P(QuarterTurns, MapWholePixelsExactlyAboutTheHotpoint)
{
    const QuarterCase c = GetParam();
    auto frame = filled(20, 20, Picture::White);
    auto texture = coordinateTexture(5, 3);
    CanvasScene s = frameScene(*frame, c.scale, 20);
    const int b = 10, hx = 10, hy = 10;   // shadow hotpoint
    const int thx = 1, thy = 1;           // texture hotpoint
    s.hotX = hx;
    s.hotY = hy;
    s.showTextures = true;
    s.angleDegrees = c.degrees;
    s.hull = texture.get();
    // With b = 10, the shadow hotpoint sits at sheet position 10 + 10, so subtracting the texture
    // hotpoint (1, 1) puts the hull at 19 and lays that pixel on the hotpoint.
    s.hullLeft = hx + b - thx;
    s.hullTop = hy + b - thy;
    const auto canvas = CanvasComposer::compose(s);
    // Canvas corner of the hotpoint block; texture pixel (tx, ty) must lie at offset (tx - 1, ty -
    // 1) from it, turned and then multiplied by the zoom.
    const int X = b + hx * c.scale, Y = b + hy * c.scale;  // hotpoint block
    for (int ty = 0; ty < texture->height(); ++ty) {
        for (int tx = 0; tx < texture->width(); ++tx) {
            const int ox = tx - thx, oy = ty - thy;
            // The 450-degree case wraps to 90 here, so the composer must treat turns past a full
            // circle the same way.
            const int turn = c.degrees % 360;
            int kx = ox, ky = oy;  // clockwise on screen (y down)
            // A 90-degree turn sends offset (1, 0), right of the hotpoint, to (0, 1), below it.
            if (turn == 90) { kx = -oy; ky = ox; }
            if (turn == 180) { kx = -ox; ky = -oy; }
            if (turn == 270) { kx = oy; ky = -ox; }
            for (int dy = 0; dy < c.scale; ++dy)
                for (int dx = 0; dx < c.scale; ++dx)
                    ASSERT_EQ(canvas->at(X + kx * c.scale + dx, Y + ky * c.scale + dy), texture->at(tx, ty))
                        << "texture " << tx << "," << ty << " at " << c.degrees;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, QuarterTurns,
                         ::testing::Values(QuarterCase{0, 1}, QuarterCase{90, 1}, QuarterCase{180, 1}, QuarterCase{270, 1},
                                           QuarterCase{0, 3}, QuarterCase{90, 3}, QuarterCase{180, 3},
                                           QuarterCase{270, 3}, QuarterCase{450, 2}),
                         [](const ::testing::TestParamInfo<QuarterCase>& i) {
                             return "Degrees" + std::to_string(i.param.degrees) + "Zoom" + std::to_string(i.param.scale);
                         });

TEST(CanvasComposer, PositiveAngleTurnsClockwiseAndKeepsTheHotpointPixel)
{
    auto frame = filled(40, 40, Picture::White);
    // A bar pointing right from the texture hotpoint (0, 2).
    auto texture = filled(11, 5, Picture::White);
    // Transparent, so only the bar's pixels are drawn over the frame.
    texture->transparent = true;
    for (int x = 0; x < 11; ++x)
        texture->set(x, 2, 0x0111);
    texture->set(0, 2, 0x0222);  // the hotpoint pixel
    CanvasScene s = frameScene(*frame, 2, 0);
    s.hotX = 20;
    s.hotY = 20;
    s.showTextures = true;
    s.hull = texture.get();
    s.hullLeft = 20 - 0;
    // Border 0 gives b = 0, so the hull is placed with its hotpoint pixel (0, 2) on the shadow
    // hotpoint (20, 20).
    s.hullTop = 20 - 2;
    for (int degrees : {30, 56, 123, 200, 348}) {
        s.angleDegrees = degrees;
        const auto canvas = CanvasComposer::compose(s);
        // The hotpoint pixel stays on the shadow hotpoint's block.
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx)
                EXPECT_EQ(canvas->at(40 + dx, 40 + dy), 0x0222) << degrees;
        // The far end of the bar lies where a clockwise turn puts it.
        const double r = degrees / 57.2958;
        // Ten texture pixels at zoom 2 make 20 canvas pixels from the block centre (41, 41);
        // positive sine moves down, so the turn is clockwise on screen: at 30 degrees the end is
        // (int(58.3), 51) = (58, 51).
        const int ex = int(40 + 1 + 10 * 2 * std::cos(r)), ey = int(40 + 1 + 10 * 2 * std::sin(r));
        EXPECT_EQ(canvas->at(ex, ey), 0x0111) << degrees;
    }
}

TEST(CanvasComposer, SheetCutsTexturesFartherThanHotpointPlusHalfBorder)
{
    auto frame = filled(4, 4, Picture::White);
    auto texture = filled(30, 1, 0x0333);
    CanvasScene s = frameScene(*frame, 1, 4);  // b = 2
    s.hotX = 3;
    s.hotY = 3;
    s.width = 40;  // room right of the frame to see the cut
    s.showTextures = true;
    s.hull = texture.get();
    s.hullLeft = 3 + 2;  // texture hotpoint (0, 0) on the shadow hotpoint
    s.hullTop = 3 + 2;
    const auto canvas = CanvasComposer::compose(s);
    // The sheet is 2 * (3 + 2) = 10 wide: the texture shows from sheet x 5 to 9.
    for (int x = 5; x <= 9; ++x)
        EXPECT_EQ(canvas->at(x, 5), 0x0333) << x;
    // Sheet x 10 is past the sheet's last column 9, so the 30-wide texture must stop there;
    // without the width override, canvasExtent(4, 1, 4) = 9 would leave no room to see this.
    EXPECT_NE(canvas->at(10, 5), 0x0333);
}

TEST(CanvasComposer, HugeHotpointDrawsOnlyWhatReachesTheCanvas)
{
    auto frame = filled(8, 8, Picture::White);
    auto texture = filled(4, 4, 0x0444);
    CanvasScene s = frameScene(*frame, 1, 0);
    s.hotX = 1'000'000;  // a sheet of 2,000,000 x 2,000,000 pixels, never made
    s.hotY = 1'000'000;
    s.showTextures = true;
    s.hull = texture.get();
    s.hullLeft = 0;  // sheet corner: the canvas's top-left corner
    s.hullTop = 0;
    // With b = 0 and zoom 1, the sheet hotpoint and the canvas hotpoint block both sit at
    // 1,000,000, so sheet (0, 0) maps to canvas (0, 0) and the 4 x 4 texture covers (0, 0) to (3,
    // 3).
    auto canvas = CanvasComposer::compose(s);
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->at(0, 0), 0x0444);
    EXPECT_EQ(canvas->at(3, 3), 0x0444);
    EXPECT_EQ(canvas->at(4, 4), Picture::White);
    s.angleDegrees = 56;  // turned far away about the hotpoint: nothing lands
    canvas = CanvasComposer::compose(s);
    // Turning that corner 56 degrees about a point a million pixels away moves it over a million
    // pixels, well off the 8 x 8 canvas.
    EXPECT_EQ(canvas->at(0, 0), Picture::White);
}

TEST(CanvasComposer, TurretLiesOverHullAndItsWhiteShowsTheHullWhenTransparent)
{
    auto frame = filled(10, 10, Picture::White);
    auto hull = filled(3, 1, 0x0501);
    auto turret = filled(2, 1, Picture::White);
    turret->set(1, 0, 0x0602);
    CanvasScene s = frameScene(*frame, 1, 0);
    s.hotX = 5;
    s.hotY = 5;
    s.showTextures = true;
    s.hull = hull.get();
    s.hullLeft = 5;
    s.hullTop = 5;
    s.turret = turret.get();
    s.turretLeft = 5;
    s.turretTop = 5;
    // The turret is drawn over the hull: while transparent, its white pixel at (5, 5) lets the
    // hull show, its coloured pixel covers (6, 5), and (7, 5) is hull past the turret's 2-pixel
    // width.
    turret->transparent = true;
    auto canvas = CanvasComposer::compose(s);
    EXPECT_EQ(canvas->at(5, 5), 0x0501);
    EXPECT_EQ(canvas->at(6, 5), 0x0602);
    EXPECT_EQ(canvas->at(7, 5), 0x0501);
    turret->transparent = false;  // an opaque white turret pixel hides the hull
    canvas = CanvasComposer::compose(s);
    EXPECT_EQ(canvas->at(5, 5), Picture::White);
}

TEST(CanvasComposer, CutoutCoversItsBlocksAndItsWhiteShowsTheFrameNotTheTexture)
{
    auto frame = filled(20, 20, Frame);
    // Cutout of 10 x 6 frame pixels, placed at frame pixel (3, 4) with zoom 3 and b = 5.
    auto cutout = filled(10, 6, 0x0700);
    cutout->set(0, 0, Picture::White);
    auto texture = filled(20, 20, 0x0555);
    CanvasScene s = frameScene(*frame, 3, 10);  // b = 5
    s.showTextures = true;
    s.hull = texture.get();
    s.hotX = 0;
    s.hotY = 0;
    s.border = 10;
    s.hullLeft = 0;
    s.hullTop = 0;
    s.cutout = cutout.get();
    s.cutoutX = 3;
    s.cutoutY = 4;
    const auto canvas = CanvasComposer::compose(s);
    // Covers (5 + 9, 5 + 12) = (14, 17) to (14 + 29, 17 + 17) = (43, 34).
    EXPECT_EQ(canvas->at(43, 34), 0x0700);
    EXPECT_NE(canvas->at(44, 34), 0x0700);
    EXPECT_NE(canvas->at(43, 35), 0x0700);
    // (14, 17) also lies under the hull texture, yet the cutout's white pixel shows the frame
    // colour there.
    EXPECT_EQ(canvas->at(14, 17), Frame);  // its white pixel shows the frame
}

TEST(CanvasComposer, EmptySizeGivesNoPicture)
{
    // A default scene, with no size, frame or textures set, makes compose return null.
    CanvasScene s;
    EXPECT_EQ(CanvasComposer::compose(s), nullptr);
}

#include "editor/tools/CutoutPixels.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Red, green and blue 96 (12 of 31) and its inverse, 152 (19 of 31).
constexpr uint16_t Grey = (12 << 10) | (12 << 5) | 12;
constexpr uint16_t InvertedGrey = (19 << 10) | (19 << 5) | 19;
constexpr uint16_t Black = 0;

Picture canvas(int w, int h, uint16_t fill)
{
    Picture image(w, h);
    image.fill(fill);
    return image;
}

TEST(CutoutFrame, AlternatesBlackAndInverseAlongTheEdges)
{
    // A 3 x 2 cut-out at (1, 1), zoom 1, no border: L 1, T 1, R 4, B 3.
    Picture g = canvas(10, 10, Grey);
    CutoutPixels::drawCutoutFrame(g, 1, 1, 4, 3, 8);
    for (const QPoint p : {QPoint(1, 1), QPoint(2, 1), QPoint(3, 1), QPoint(1, 2), QPoint(1, 3), QPoint(4, 3)})
        EXPECT_EQ(g.at(p.x(), p.y()), Black) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(2, 3), QPoint(3, 3), QPoint(4, 2)})
        EXPECT_EQ(g.at(p.x(), p.y()), InvertedGrey) << p.x() << "," << p.y();
    // Column 4 has phase 4: inverted by the horizontal pass, then inverted
    // back by the vertical pass at row 1.
    EXPECT_EQ(g.at(4, 1), Grey);
    int changed = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            changed += g.at(x, y) != Grey;
    EXPECT_EQ(changed, 9);
}

TEST(CutoutFrame, RunsKeepTheirCanvasPlaces)
{
    // A frame from x 5 to 13: columns 6, 7 and 12 put black on the bottom
    // edge, 8 to 11 on the top edge.
    Picture g = canvas(20, 20, Grey);
    CutoutPixels::drawCutoutFrame(g, 5, 2, 13, 9, 8);
    for (int x = 6; x <= 12; ++x) {
        const bool topBlack = x >= 8 && x <= 11;
        EXPECT_EQ(g.at(x, 2), topBlack ? Black : InvertedGrey) << x;
        EXPECT_EQ(g.at(x, 9), topBlack ? InvertedGrey : Black) << x;
    }
}

TEST(CutoutFrame, InverseOfWhiteIsBlackAndBlackStaysBlack)
{
    Picture white = canvas(8, 8, Picture::White);
    CutoutPixels::drawCutoutFrame(white, 0, 0, 3, 3, 8);
    Picture black = canvas(8, 8, Black);
    CutoutPixels::drawCutoutFrame(black, 0, 0, 3, 3, 8);
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(white.at(i, 3), Black);
        EXPECT_EQ(black.at(i, 3), Black);
    }
}

TEST(CutoutFrame, DrawsOnlyPairsOfEdgesThatLieInside)
{
    // Dragged above the canvas (T = -1): only the left and right edges, at
    // rows 0 and 1.
    Picture g = canvas(10, 10, Grey);
    CutoutPixels::drawCutoutFrame(g, 1, -1, 4, 1, 8);
    EXPECT_EQ(g.at(2, 1), Grey);
    EXPECT_EQ(g.at(1, 0), Black);
    EXPECT_EQ(g.at(4, 0), InvertedGrey);
    EXPECT_EQ(g.at(1, 1), Black);
    // Past the right border: only the top and bottom edges.
    Picture h = canvas(10, 10, Grey);
    CutoutPixels::drawCutoutFrame(h, 7, 2, 12, 5, 8);
    EXPECT_EQ(h.at(7, 3), Grey);
    EXPECT_NE(h.at(8, 2), Grey);
    EXPECT_NE(h.at(9, 5), Grey);
    // A zero-sized frame draws nothing.
    Picture z = canvas(10, 10, Grey);
    CutoutPixels::drawCutoutFrame(z, 3, 3, 3, 6, 8);
    EXPECT_TRUE(z.samePixels(canvas(10, 10, Grey)));
}

TEST(CutoutFrame, PeriodBelowTwoDoesNotAlternate)
{
    for (const int period : {0, 1}) {
        Picture g = canvas(10, 10, Grey);
        CutoutPixels::drawCutoutFrame(g, 1, 1, 5, 4, period);
        for (int x = 1; x <= 5; ++x)
            EXPECT_EQ(g.at(x, 4), Black) << "bottom " << x;
        for (int y = 1; y <= 4; ++y)
            EXPECT_EQ(g.at(5, y), Black) << "right " << y;
        for (int x = 2; x <= 4; ++x)
            EXPECT_EQ(g.at(x, 1), InvertedGrey) << "top " << x;
        EXPECT_EQ(g.at(1, 1), Grey); // inverted by both passes
    }
}

TEST(CutoutBox, ClampsAndOrdersTheCorners)
{
    struct Case {
        int sx, sy, ex, ey;
        std::optional<QRect> box;
    };
    const Case cases[] = {
        {2, 3, 6, 7, {QRect(QPoint(2, 3), QPoint(6, 7))}},
        {6, 9, 2, 3, {QRect(QPoint(2, 3), QPoint(6, 7))}},
        {-1, -1, 4, 4, {QRect(QPoint(0, 0), QPoint(4, 4))}},
        {5, 5, 99, -7, {QRect(QPoint(5, 0), QPoint(9, 5))}},
        {12, 14, 3, 3, {QRect(QPoint(3, 3), QPoint(9, 7))}},
        {4, 4, 4, 4, std::nullopt},
        {4, 1, 4, 6, std::nullopt},
        {1, 6, 8, 6, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutoutPixels::cutoutBox(c.sx, c.sy, c.ex, c.ey, 10, 8), c.box)
            << c.sx << "," << c.sy << " to " << c.ex << "," << c.ey;
    EXPECT_EQ(CutoutPixels::cutoutBox(0, 0, 5, 5, 1, 8), std::nullopt);
}

TEST(CutoutPixels, LiftAndPlaceBack)
{
    Picture frame(6, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            frame.set(x, y, uint16_t(y * 6 + x));
    const PicturePtr original = frame.clone();
    PicturePtr cutout = CutoutPixels::liftCutout(frame, QRect(1, 2, 3, 2), 0x7C00);
    ASSERT_TRUE(cutout);
    EXPECT_EQ(cutout->width(), 3);
    EXPECT_EQ(cutout->at(0, 0), 13);
    EXPECT_EQ(cutout->at(2, 1), 21);
    EXPECT_EQ(frame.at(1, 2), 0x7C00);
    EXPECT_EQ(frame.at(0, 2), 12);
    CutoutPixels::drawPicture(frame, *cutout, 1, 2);
    EXPECT_TRUE(frame.samePixels(*original));

    // Placed partly off the frame: the part inside lands, nothing else.
    CutoutPixels::drawPicture(frame, *cutout, 4, -1);
    EXPECT_EQ(frame.at(4, 0), 19);
    EXPECT_EQ(frame.at(5, 0), 20);

    // A transparent picture leaves the frame under its white pixels alone.
    Picture stamp(2, 1);
    stamp.set(0, 0, 0x001F);
    stamp.transparent = true;
    CutoutPixels::drawPicture(frame, stamp, 0, 4);
    EXPECT_EQ(frame.at(0, 4), 0x001F);
    EXPECT_EQ(frame.at(1, 4), 25);
}

} // namespace

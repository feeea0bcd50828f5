#include "editor/tools/PenPixels.h"
#include "support/PixelCells.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <utility>

namespace {

constexpr uint16_t Ink = 0x001F;
constexpr uint16_t CanvasInk = 0x7C1F;
constexpr uint16_t CanvasGround = 0x0421;

using PixelCells::Cells;
using PixelCells::block;

Cells inkedPixels(const Picture& p) { return PixelCells::cellsOf(p, Ink); }
Cells inkedCanvas(const Picture& c) { return PixelCells::cellsOf(c, CanvasInk); }

Picture makeCanvas(int w, int h)
{
    Picture canvas(w, h);
    canvas.fill(CanvasGround);
    return canvas;
}

// The pen dot exactly as described: a square of picture pixels clipped to
// the picture, mirrored block by block and clipped to the canvas. Used to
// check the fast painters against.
void referenceDot(Picture& p, Picture* canvas, int offset, int x, int y, int size, int s)
{
    if (!(x >= 0 && y >= 0 && x < p.width() * s && y < p.height() * s))
        return;
    const int px = x / s, py = y / s, h = size / 2;
    for (int r = py - h; r <= py + h; ++r)
        for (int q = px - h; q <= px + h; ++q)
            if (p.contains(q, r))
                p.set(q, r, Ink);
    if (!canvas)
        return;
    for (int R = (py - h) * s + offset; R <= (py + h + 1) * s - 1 + offset; ++R)
        for (int Q = (px - h) * s + offset; Q <= (px + h + 1) * s - 1 + offset; ++Q)
            if (Q >= 0 && R >= 0 && Q < canvas->width() && R < canvas->height())
                canvas->set(Q, R, CanvasInk);
}

TEST(PenDot, PaintsTheSquareAndItsMirror)
{
    // Zoom 4, border 20 (offset 10), pen 3 at canvas (9, 5): picture pixel
    // (2, 1), so columns 1..3 and rows 0..2; on the canvas a 12 x 12 block.
    Picture p(10, 10);
    Picture canvas = makeCanvas(60, 60);
    PenPixels::CanvasMirror mirror{&canvas, 10, CanvasInk};
    EXPECT_TRUE(PenPixels::paintDot(p, 9, 5, {3, 4, Ink}, &mirror));
    EXPECT_EQ(inkedPixels(p), block(1, 0, 3, 2));
    EXPECT_EQ(inkedCanvas(canvas), block(14, 10, 25, 21));
}

TEST(PenDot, SinglePixelPenMirrorsOneCanvasPixel)
{
    Picture p(5, 5);
    Picture canvas = makeCanvas(20, 20);
    PenPixels::CanvasMirror mirror{&canvas, 3, CanvasInk};
    PenPixels::paintDot(p, 2, 4, {1, 1, Ink}, &mirror);
    EXPECT_EQ(inkedPixels(p), block(2, 4, 2, 4));
    EXPECT_EQ(inkedCanvas(canvas), block(5, 7, 5, 7));
}

TEST(PenDot, SquareSideByPenSize)
{
    struct Case {
        int size;
        Cells expected;
    };
    const Case cases[] = {
        {1, block(4, 4, 4, 4)},  {2, block(3, 3, 5, 5)}, {3, block(3, 3, 5, 5)},
        {4, block(2, 2, 6, 6)},  {5, block(2, 2, 6, 6)}, {0, block(4, 4, 4, 4)},
        {-1, block(4, 4, 4, 4)}, {-2, {}},
    };
    for (const Case& c : cases) {
        Picture p(9, 9);
        PenPixels::paintDot(p, 4, 4, {c.size, 1, Ink});
        EXPECT_EQ(inkedPixels(p), c.expected) << "pen size " << c.size;
    }
}

TEST(PenDot, PointOutsideThePicturePaintsNothing)
{
    for (const QPoint point : {QPoint(-1, 0), QPoint(0, -1), QPoint(20, 0), QPoint(0, 20), QPoint(-3, -3)}) {
        Picture p(5, 5);
        Picture canvas = makeCanvas(40, 40);
        PenPixels::CanvasMirror mirror{&canvas, 10, CanvasInk};
        // Zoom 4: canvas 20 is one past the last picture column.
        EXPECT_FALSE(PenPixels::paintDot(p, point.x(), point.y(), {9, 4, Ink}, &mirror));
        EXPECT_TRUE(inkedPixels(p).empty());
        EXPECT_TRUE(inkedCanvas(canvas).empty());
    }
}

TEST(PenDot, SquareAtTheCornerIsClippedToPictureAndMirrorToCanvas)
{
    // Pen 5 at picture pixel (0, 0), zoom 2, offset 3: picture pixels 0..2
    // both ways; the mirror starts at 3 - 2 * 2 = -1, clipped to 0, and so
    // colours part of the border.
    Picture p(8, 8);
    Picture canvas = makeCanvas(30, 30);
    PenPixels::CanvasMirror mirror{&canvas, 3, CanvasInk};
    PenPixels::paintDot(p, 1, 1, {5, 2, Ink}, &mirror);
    EXPECT_EQ(inkedPixels(p), block(0, 0, 2, 2));
    EXPECT_EQ(inkedCanvas(canvas), block(0, 0, 8, 8));
}

TEST(LinePoints, FollowTheIntegerLineInEachDirection)
{
    struct Case {
        QPoint from, to;
        std::vector<QPoint> points;
    };
    const Case cases[] = {
        {{0, 0}, {2, 1}, {{0, 0}, {1, 1}, {2, 1}}},
        {{2, 1}, {0, 0}, {{2, 1}, {1, 0}, {0, 0}}},
        {{0, 0}, {4, 2}, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {{0, 0}, {1, 3}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {{3, 7}, {3, 7}, {{3, 7}}},
        {{5, 5}, {1, 5}, {{5, 5}, {4, 5}, {3, 5}, {2, 5}, {1, 5}}},
        {{0, 0}, {0, -3}, {{0, 0}, {0, -1}, {0, -2}, {0, -3}}},
        {{0, 0}, {-4, 2}, {{0, 0}, {-1, 1}, {-2, 1}, {-3, 2}, {-4, 2}}},
        {{0, 0}, {-1, -3}, {{0, 0}, {0, -1}, {-1, -2}, {-1, -3}}},
        {{0, 0}, {4, -2}, {{0, 0}, {1, -1}, {2, -1}, {3, -2}, {4, -2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PenPixels::linePoints(c.from.x(), c.from.y(), c.to.x(), c.to.y()), c.points)
            << "from " << c.from.x() << "," << c.from.y() << " to " << c.to.x() << "," << c.to.y();
}

TEST(PenLine, PaintsOnlyTheDotsInsideThePicture)
{
    // From (-3, 2) to (6, 2) at zoom 1 on a 5-wide picture with pen 3:
    // dots at x 0..4 only, each a 3x3 square, so rows 1..3 and columns 0..4
    // (the dot at x = -1 would reach column 0 but is not painted; the
    // square around column 0 is).
    Picture p(5, 5);
    PenPixels::paintLine(p, -3, 2, 6, 2, {3, 1, Ink});
    EXPECT_EQ(inkedPixels(p), block(0, 1, 4, 3));

    // A line wholly outside paints nothing, however wide the pen.
    Picture q(5, 5);
    PenPixels::paintLine(q, -1, -10, -1, 10, {9, 1, Ink});
    EXPECT_TRUE(inkedPixels(q).empty());
}

TEST(PenLine, WidePenEqualsTheDotsOneByOne)
{
    // The painter joins the squares of a line into row runs; it must give
    // exactly what painting every dot of every point gives, on the picture
    // and on the canvas, for lines in and out of the picture at any zoom.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-30, 90), size(-1, 9), zoom(1, 4), offset(0, 6);
    for (int round = 0; round < 300; ++round) {
        const int s = zoom(random), pen = size(random), off = offset(random);
        const int x1 = coordinate(random), y1 = coordinate(random);
        const int x2 = coordinate(random), y2 = coordinate(random);
        Picture fast(17, 13), slow(17, 13);
        Picture fastCanvas = makeCanvas(17 * s + 2 * off + 1, 13 * s + 2 * off + 1);
        Picture slowCanvas = *fastCanvas.clone();
        PenPixels::CanvasMirror mirror{&fastCanvas, off, CanvasInk};
        PenPixels::paintLine(fast, x1, y1, x2, y2, {pen, s, Ink}, &mirror);
        for (const QPoint& point : PenPixels::linePoints(x1, y1, x2, y2))
            referenceDot(slow, &slowCanvas, off, point.x(), point.y(), pen, s);
        ASSERT_TRUE(fast.samePixels(slow)) << "round " << round;
        ASSERT_TRUE(fastCanvas.samePixels(slowCanvas)) << "round " << round;
    }
}

TEST(PenLine, WithoutCanvasPaintsThePictureOnly)
{
    Picture p(6, 6);
    Picture empty(0, 0);
    PenPixels::CanvasMirror mirror{&empty, 0, CanvasInk};
    PenPixels::paintLine(p, 0, 0, 5, 5, {1, 1, Ink}, &mirror);
    EXPECT_EQ(inkedPixels(p).size(), 6u);
}

} // namespace

/*
 * Checks the shapes drawn by ShapeGeometry for each editing mode. drawn paints one shape onto a
 * fresh picture and returns the inked cells. rows, columns and borderOf build the sets it is
 * compared with. The tests cover the corners of each outline, the cells each filled form covers,
 * and the rule that an outline equals the border of its filled form. They also check how pen width
 * affects outlines, how zero-width shapes become lines, and that shapes are clipped to the
 * picture.
 */
#include "editor/tools/ShapeGeometry.h"

#include "app/App.h"
#include "support/PixelCells.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

constexpr uint16_t Ink = 0x03E0;
using PixelCells::Cells;

// Only cells holding Ink count, so the untouched background never shows in a set.
Cells inked(const Picture& p) { return PixelCells::cellsOf(p, Ink); }

// Cells given column by column: {column, first row, last row}.
Cells columns(std::initializer_list<std::array<int, 3>> runs)
{
    // Both ends of each run are included.
    Cells cells;
    for (const auto& run : runs)
        for (int y = run[1]; y <= run[2]; ++y)
            cells.insert({run[0], y});
    return cells;
}

// Cells given row by row: {row, first column, last column}.
Cells rows(std::initializer_list<std::array<int, 3>> runs)
{
    Cells cells;
    for (const auto& run : runs)
        for (int x = run[1]; x <= run[2]; ++x)
            cells.insert({x, run[0]});
    return cells;
}

// A fresh picture for each call means the result holds only this shape's cells; by default the pen
// is 1, the zoom 1 and the picture 20 x 20.
Cells drawn(int mode, int sx, int sy, int x, int y, int penSize = 1, int scale = 1, int size = 20)
{
    Picture p(size, size);
    ShapeGeometry::drawShape(p, mode, sx, sy, x, y, {penSize, scale, Ink});
    return inked(p);
}

// The cells of a filled area that touch a cell outside it (or the edge of
// the area's own bounds) on one of their four sides: the area's border.
Cells borderOf(const Cells& area)
{
    // The set holds only cells inside the picture, so a cell on the picture's edge always counts
    // as border.
    Cells border;
    for (const auto& [x, y] : area)
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
            if (!area.count({x + dx, y + dy}))
                border.insert({x, y});
    return border;
}

TEST(ShapeGeometry, CornersOfEachPair)
{
    // Press (2, 3), pointer (5, 7): d = 3, h = 4.
    struct Case {
        int mode;
        std::vector<QPoint> corners;
    };
    // From (2, 3) to (5, 7): Raute moves the right side down by d, to y 6 and 10; Keil moves it up
    // by d, to y 0 and 4. Paralello moves the bottom right by h, to x 9 and 6; Trapezo moves it
    // left by h, to x 1 and -2.
    const Case cases[] = {
        {App::EditModeRectOpen, {{2, 3}, {5, 3}, {5, 7}, {2, 7}}},
        {App::EditModeRauteFilled, {{2, 3}, {5, 6}, {5, 10}, {2, 7}}},
        {App::EditModeKeilOpen, {{2, 3}, {5, 0}, {5, 4}, {2, 7}}},
        {App::EditModeParalelloFilled, {{2, 3}, {5, 3}, {9, 7}, {6, 7}}},
        {App::EditModeTrapezoOpen, {{2, 3}, {5, 3}, {1, 7}, {-2, 7}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShapeGeometry::outlineCorners(c.mode, 2, 3, 5, 7), c.corners) << "mode " << c.mode;
    // Brush is not a shape mode, so it gives no lines.
    EXPECT_TRUE(ShapeGeometry::shapeLines(App::EditModeBrush, 0, 0, 3, 3).empty());
}

TEST(ShapeGeometry, FilledFormsCoverTheirRows)
{
    struct Case {
        const char* what;
        int mode, sx, sy, x, y, scale;
        Cells expected;
    };
    // At zoom 4 the points become picture pixels by division: (5, 6) is (1, 1) and (17, 9) is (4,
    // 2), so rows 1 to 2, columns 1 to 4. Every case passes pen 5, and the expected cells show
    // that the pen does not widen a filled form.
    const Case cases[] = {
        {"rectangle at zoom 4", App::EditModeRectFilled, 5, 6, 17, 9, 4, rows({{1, 1, 4}, {2, 1, 4}})},
        {"rectangle dragged up-left", App::EditModeRectFilled, 6, 5, 2, 3, 1,
         rows({{3, 2, 6}, {4, 2, 6}, {5, 2, 6}})},
        {"Raute", App::EditModeRauteFilled, 2, 3, 5, 6, 1, columns({{2, 3, 6}, {3, 4, 7}, {4, 5, 8}, {5, 6, 9}})},
        {"Raute dragged left still falls to the right", App::EditModeRauteFilled, 5, 3, 3, 4, 1,
         columns({{3, 1, 2}, {4, 2, 3}, {5, 3, 4}})},
        {"Keil", App::EditModeKeilFilled, 2, 6, 4, 7, 1, columns({{2, 6, 7}, {3, 5, 6}, {4, 4, 5}})},
        {"Paralello dragged up", App::EditModeParalelloFilled, 2, 5, 5, 3, 1,
         rows({{3, 0, 3}, {4, 1, 4}, {5, 2, 5}})},
        {"Trapezo", App::EditModeTrapezoFilled, 5, 2, 7, 4, 1, rows({{2, 5, 7}, {3, 4, 6}, {4, 3, 5}})},
        {"press and release on one point", App::EditModeKeilFilled, 9, 9, 9, 9, 1, rows({{9, 9, 9}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(drawn(c.mode, c.sx, c.sy, c.x, c.y, 5, c.scale), c.expected) << c.what;
}

TEST(ShapeGeometry, OutlineIsTheBorderOfTheFilledTwin)
{
    struct Case {
        int outline, sx, sy, x, y;
    };
    const Case cases[] = {
        {App::EditModeRectOpen, 3, 4, 9, 8},     {App::EditModeRectOpen, 9, 8, 3, 4},
        {App::EditModeRauteOpen, 2, 3, 5, 6},    {App::EditModeRauteOpen, 8, 3, 4, 9},
        {App::EditModeKeilOpen, 2, 9, 6, 12},    {App::EditModeParalelloOpen, 2, 5, 5, 3},
        {App::EditModeParalelloOpen, 1, 1, 6, 5}, {App::EditModeTrapezoOpen, 9, 2, 14, 6},
    };
    for (const Case& c : cases) {
        // The filled form of each outline mode is taken as the next mode number.
        const Cells filled = drawn(c.outline + 1, c.sx, c.sy, c.x, c.y);
        EXPECT_EQ(drawn(c.outline, c.sx, c.sy, c.x, c.y), borderOf(filled))
            << "mode " << c.outline << " from " << c.sx << "," << c.sy;
    }
}

TEST(ShapeGeometry, OutlinePenReachesBeyondTheCornersWhileTheFillDoesNot)
{
    // With pen 3 the outline reaches one cell past the corners (4, 4) and (8, 7), to (3, 3) and
    // (9, 8), but not two cells, to (2, 3).
    const Cells outline = drawn(App::EditModeRectOpen, 4, 4, 8, 7, 3);
    EXPECT_TRUE(outline.count({3, 3}));
    EXPECT_TRUE(outline.count({9, 8}));
    EXPECT_FALSE(outline.count({2, 3}));
    EXPECT_EQ(drawn(App::EditModeRectFilled, 4, 4, 8, 7, 3), rows({{4, 4, 8}, {5, 4, 8}, {6, 4, 8}, {7, 4, 8}}));
}

TEST(ShapeGeometry, DegenerateShapesShrinkToLines)
{
    // A Raute or Keil with no width, or a Paralello or Trapezo with no height, comes out as a
    // single straight line.
    EXPECT_EQ(drawn(App::EditModeRauteOpen, 4, 2, 4, 6), columns({{4, 2, 6}}));
    EXPECT_EQ(drawn(App::EditModeKeilFilled, 4, 2, 4, 6), columns({{4, 2, 6}}));
    EXPECT_EQ(drawn(App::EditModeParalelloOpen, 3, 5, 8, 5), rows({{5, 3, 8}}));
    EXPECT_EQ(drawn(App::EditModeTrapezoFilled, 3, 5, 8, 5), rows({{5, 3, 8}}));
}

TEST(ShapeGeometry, ShapesAreClippedToThePicture)
{
    // Pressed in the border above-left, released past the bottom-right.
    EXPECT_EQ(drawn(App::EditModeRectFilled, -3, -2, 6, 6, 1, 1, 4), rows({{0, 0, 3}, {1, 0, 3}, {2, 0, 3}, {3, 0, 3}}));
    // The edges outside paint nothing even with a wide pen: only the right
    // and bottom edges (and the squares around their points inside) show.
    const Cells outline = drawn(App::EditModeRectOpen, -3, -3, 2, 2, 3, 1, 6);
    // Row 0 comes only from the squares around the right edge at column 2, so it starts at column
    // 1.
    EXPECT_EQ(outline, rows({{1, 0, 3}, {2, 0, 3}, {3, 0, 3}, {0, 1, 3}}));
}

} // namespace

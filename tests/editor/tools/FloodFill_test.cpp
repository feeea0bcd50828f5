/*
 * Checks floodFill on small pictures written as text and on random pictures. fromText and toText
 * turn rows of characters into pixels and back, so each case can be compared as whole lines. The
 * cases show that the fill spreads only through the four side neighbours, stops at walls, and
 * returns the number of pixels it painted. A start off the picture, or a fill colour equal to the
 * start colour, paints nothing. The random test compares the painted area and the count with a
 * plain search over the same four neighbours.
 */
#include "editor/tools/FloodFill.h"

#include <gtest/gtest.h>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The only three values the text helpers know; toText writes any other value as '?'.
constexpr uint16_t Paper = 0x7FFF;
constexpr uint16_t Wall = 0x0000;
constexpr uint16_t Paint = 0x7C00;

// A picture drawn from text: '.' paper, '#' wall, 'p' paint.
Picture fromText(const std::vector<const char*>& lines)
{
    // The width comes from the first line and every row reads that many characters, so lines must
    // not be empty and no line may be shorter than the first.
    Picture p(int(std::strlen(lines[0])), int(lines.size()));
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            p.set(x, y, lines[size_t(y)][x] == '#' ? Wall : lines[size_t(y)][x] == 'p' ? Paint : Paper);
    return p;
}

std::vector<std::string> toText(const Picture& p)
{
    std::vector<std::string> lines;
    for (int y = 0; y < p.height(); ++y) {
        std::string line;
        for (int x = 0; x < p.width(); ++x)
            line += p.at(x, y) == Wall ? '#' : p.at(x, y) == Paint ? 'p' : p.at(x, y) == Paper ? '.' : '?';
        lines.push_back(line);
    }
    return lines;
}

TEST(FloodFill, StopsAtBarriers)
{
    struct Case {
        const char* what;
        int x, y;
        std::vector<const char*> before, after;
    };
    // The diagonal and checkerboard cases hold only because pixels that touch at a corner are not
    // neighbours. In the last case the fill must turn at column 3 and climb back up to row 0
    // before it can reach column 5.
    const Case cases[] = {
        {"a diagonal of single pixels is a closed barrier", 1, 0,
         {"#.....", ".#....", "..#...", "...#..", "....#."},
         {"#ppppp", ".#pppp", "..#ppp", "...#pp", "....#p"}},
        {"a ring keeps the fill inside", 3, 2,
         {".......", ".#####.", ".#...#.", ".#####.", "......."},
         {".......", ".#####.", ".#ppp#.", ".#####.", "......."}},
        {"a checkerboard lets only the start pixel change", 2, 2,
         {".#.#.", "#.#.#", ".#.#.", "#.#.#"}, {".#.#.", "#.#.#", ".#p#.", "#.#.#"}},
        {"a picture of one colour is filled to every edge", 3, 2, {"....", "....", "...."}, {"pppp", "pppp", "pppp"}},
        {"a 1x1 picture", 0, 0, {"."}, {"p"}},
        {"a fill reaches round corners and back up", 0, 0,
         {"..#...", "#.#.#.", "#...#.", "#####."}, {"pp#ppp", "#p#p#p", "#ppp#p", "#####p"}},
    };
    for (const Case& c : cases) {
        Picture p = fromText(c.before);
        floodFill(p, c.x, c.y, Paint);
        std::vector<std::string> expected(c.after.begin(), c.after.end());
        EXPECT_EQ(toText(p), expected) << c.what;
    }
}

TEST(FloodFill, PaintsNothingForAStartOutsideOrTheSameColour)
{
    const std::vector<const char*> text = {"....", "....", "...."};
    // Each start lies one step past an edge of the 4 x 3 picture: x -1, x 4, y 3 and y -1.
    for (const QPoint start : {QPoint(-1, 0), QPoint(4, 0), QPoint(0, 3), QPoint(0, -1)}) {
        Picture p = fromText(text);
        EXPECT_EQ(floodFill(p, start.x(), start.y(), Paint), 0);
        EXPECT_EQ(toText(p), (std::vector<std::string>{"....", "....", "...."}));
    }
    // Red 8 in the picture and a fill of red 15 share their 15-bit value
    // once the low bits are dropped: nothing is painted.
    Picture p(3, 3);
    // The picture and the fill colour hold the same value, so the count is 0 and the picture is
    // unchanged.
    p.fill(0x0400);
    EXPECT_EQ(floodFill(p, 1, 1, 0x0400), 0);
    // The unused top bit does not make a colour different either.
    p.set(1, 1, 0x8400);
    EXPECT_EQ(floodFill(p, 0, 0, Paint), 9);
}

TEST(FloodFill, PaintsExactlyTheConnectedAreaOfRandomPictures)
{
    // Checked against a plain breadth-first search over the 4 neighbours.
    std::mt19937 random(11);
    // The fixed seed makes the 200 rounds the same on every run; sides range from 1 to 24.
    for (int round = 0; round < 200; ++round) {
        const int w = 1 + int(random() % 24), h = 1 + int(random() % 24);
        Picture p(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p.set(x, y, random() % 100 < 40 ? Wall : Paper);
        const int sx = int(random() % unsigned(w)), sy = int(random() % unsigned(h));
        const uint16_t old = p.at(sx, sy);

        std::vector<char> reached(size_t(w * h), 0);
        std::vector<QPoint> todo{QPoint(sx, sy)};
        // The start is marked before the loop so it is pushed, and counted, only once.
        reached[size_t(sy * w + sx)] = 1;
        int count = 0;
        while (!todo.empty()) {
            const QPoint q = todo.back();
            todo.pop_back();
            // A pixel is marked when it is pushed and counted when it is popped, so count equals
            // the size of the area.
            ++count;
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint n = q + d;
                if (p.contains(n.x(), n.y()) && !reached[size_t(n.y() * w + n.x())] && p.at(n.x(), n.y()) == old) {
                    reached[size_t(n.y() * w + n.x())] = 1;
                    todo.push_back(n);
                }
            }
        }

        // The fill works on a copy, so p keeps the old values that the unreached pixels are
        // checked against.
        Picture filled = *p.clone();
        ASSERT_EQ(floodFill(filled, sx, sy, Paint), count) << "round " << round;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(filled.at(x, y), reached[size_t(y * w + x)] ? Paint : p.at(x, y))
                    << "round " << round << " at " << x << "," << y;
    }
}

} // namespace

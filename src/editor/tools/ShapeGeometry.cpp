/*
 * Geometry of five shape pairs, told apart by their offset from EditModeRectOpen: even offsets are
 * outlines and odd ones are their filled forms. outlineCorners gives an outline's four corners,
 * and shapeLines turns them into closing edges or one fill line per row. drawShape paints those
 * lines through PenPixels::paintLine.
 */
#include "editor/tools/ShapeGeometry.h"

#include "app/App.h"

#include <algorithm>

namespace ShapeGeometry {

bool isShapeMode(int mode)
{
    return mode >= App::EditModeRectOpen && mode <= App::EditModeTrapezoFilled;
}

bool isFilledMode(int mode)
{
    // Relies on the modes running consecutively, with each outline directly before its filled
    // form.
    return isShapeMode(mode) && (mode - App::EditModeRectOpen) % 2 == 1;
}

namespace {

// The outline mode of a pair (the even value).
int pairOf(int mode) { return mode - (mode - App::EditModeRectOpen) % 2; }

} // namespace

std::vector<QPoint> outlineCorners(int mode, int sx, int sy, int x, int y)
{
    const int d = x - sx, h = y - sy;
    switch (pairOf(mode)) {
    case App::EditModeRectOpen:
        return {{sx, sy}, {x, sy}, {x, y}, {sx, y}};
    case App::EditModeRauteOpen:
        // The right edge drops by the drag's width d, so a drag from (0,0) to (4,2) gives (0,0),
        // (4,4), (4,6), (0,2).
        return {{sx, sy}, {x, sy + d}, {x, y + d}, {sx, y}};
    case App::EditModeKeilOpen:
        return {{sx, sy}, {x, sy - d}, {x, y - d}, {sx, y}};
    case App::EditModeParalelloOpen:
        return {{sx, sy}, {x, sy}, {x + h, y}, {sx + h, y}};
    case App::EditModeTrapezoOpen:
        return {{sx, sy}, {x, sy}, {x - h, y}, {sx - h, y}};
    default:
        return {};
    }
}

std::vector<QLine> shapeLines(int mode, int sx, int sy, int x, int y)
{
    std::vector<QLine> lines;
    if (!isShapeMode(mode))
        return lines;
    if (!isFilledMode(mode)) {
        const std::vector<QPoint> c = outlineCorners(mode, sx, sy, x, y);
        // The modulo closes the outline by joining the last corner back to the first.
        for (size_t i = 0; i < c.size(); ++i)
            lines.emplace_back(c[i], c[(i + 1) % c.size()]);
        return lines;
    }
    const int d = x - sx;
    const int top = std::min(sy, y), bottom = std::max(sy, y);
    lines.reserve(size_t(bottom - top) + 1);
    for (int i = top; i <= bottom; ++i) {
        switch (pairOf(mode)) {
        case App::EditModeRectOpen:
            lines.emplace_back(sx, i, x, i);
            break;
        case App::EditModeRauteOpen:
            lines.emplace_back(sx, i, x, i + d);
            break;
        case App::EditModeKeilOpen:
            lines.emplace_back(sx, i, x, i - d);
            break;
        case App::EditModeParalelloOpen:
            // Each row shifts right by its distance below the press row: with sy = 10, row 12 runs
            // from sx + 2 to x + 2.
            lines.emplace_back(sx + i - sy, i, x + i - sy, i);
            break;
        case App::EditModeTrapezoOpen:
            lines.emplace_back(sx - i + sy, i, x - i + sy, i);
            break;
        }
    }
    return lines;
}

void drawShape(Picture& picture, int mode, int sx, int sy, int x, int y, const PenPixels::Pen& pen)
{
    PenPixels::Pen shapePen = pen;
    // Only the size is overridden; the scale and colour come from the given pen.
    if (isFilledMode(mode))
        shapePen.size = 1;
    for (const QLine& line : shapeLines(mode, sx, sy, x, y))
        PenPixels::paintLine(picture, line.x1(), line.y1(), line.x2(), line.y2(), shapePen);
}

} // namespace ShapeGeometry

// Quarter turns, half turns and mirrors of shadow pictures.

#include "model/VehicleGraphicClass.h"

#include "transforms/TransformSupport.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace ShadowTransforms;
using VG = VehicleGraphicClass;

namespace {

bool swapsSides(int operation)
{
    return operation == VG::RotateOpCw90 || operation == VG::RotateOpCcw90 || operation == VG::RotateOpCw90FlipH
        || operation == VG::RotateOpCw90FlipV;
}

// A quarter turn walks the old picture down its columns; working in square
// tiles keeps the rows it reads in the cache.
void turnQuarter(const Picture& old, Picture& p, int operation)
{
    constexpr int Tile = 64;
    const int w = old.width(), h = old.height();
    // New pixel (x', y') is old pixel (column of y', row of x').
    const bool columnFromEnd = operation == VG::RotateOpCcw90 || operation == VG::RotateOpCw90FlipV;
    const bool rowFromEnd = operation == VG::RotateOpCw90 || operation == VG::RotateOpCw90FlipV;
    std::vector<const uint16_t*> rows(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        rows[size_t(rowFromEnd ? h - 1 - y : y)] = old.row(y);
    // rows[x'] is now the old row that new column x' reads.
    for (int ty = 0; ty < w; ty += Tile) {
        const int yEnd = std::min(w, ty + Tile);
        for (int tx = 0; tx < h; tx += Tile) {
            const int xEnd = std::min(h, tx + Tile);
            for (int y = ty; y < yEnd; ++y) {
                const int column = columnFromEnd ? w - 1 - y : y;
                uint16_t* dst = p.row(y);
                for (int x = tx; x < xEnd; ++x)
                    dst[x] = rows[size_t(x)][column];
            }
        }
    }
}

void turnInPlane(const Picture& old, Picture& p, int operation)
{
    const int w = old.width(), h = old.height();
    const bool rowFromEnd = operation == VG::RotateOp180 || operation == VG::RotateOpFlipV;
    const bool mirrorRow = operation == VG::RotateOp180 || operation == VG::RotateOpFlipH;
    for (int y = 0; y < h; ++y) {
        const uint16_t* src = old.row(rowFromEnd ? h - 1 - y : y);
        uint16_t* dst = p.row(y);
        if (mirrorRow)
            std::reverse_copy(src, src + w, dst);
        else
            std::memcpy(dst, src, size_t(w) * 2);
    }
}

// Where the old point (X, Y) of a w x h picture lands.
std::pair<qint64, qint64> turnedPoint(qint64 X, qint64 Y, qint64 w, qint64 h, int operation)
{
    switch (operation) {
    case VG::RotateOpCw90: return {h - 1 - Y, X};
    case VG::RotateOp180: return {w - 1 - X, h - 1 - Y};
    case VG::RotateOpCcw90: return {Y, w - 1 - X};
    case VG::RotateOpCw90FlipH: return {Y, X};
    case VG::RotateOpCw90FlipV: return {h - 1 - Y, w - 1 - X};
    case VG::RotateOpFlipH: return {w - 1 - X, Y};
    case VG::RotateOpFlipV: return {X, h - 1 - Y};
    default: return {X, Y};
    }
}

} // namespace

void VehicleGraphicClass::Rotate(int first, int last, bool correctHotpoints, int operation)
{
    const SlotRange range = pictureRange(first, last);
    RangeProgress progress(range, QStringLiteral("Rotating..."));
    if (operation < RotateOpCw90 || operation > RotateOpFlipV)
        return;

    for (int i = range.first; i <= range.last; ++i) {
        progress.stage(i);
        const size_t s = size_t(i);
        const Picture* old = filledPicture(Pic[s]);
        if (!old)
            continue;
        const int w = old->width(), h = old->height();
        const bool quarter = swapsSides(operation);
        PicturePtr p = quarter ? newUnfilledPicture(h, w) : newUnfilledPicture(w, h);
        if (!p)
            continue;
        if (quarter)
            turnQuarter(*old, *p, operation);
        else
            turnInPlane(*old, *p, operation);
        Pic[s] = p;
        if (correctHotpoints) {
            const auto [x, y] = turnedPoint(HotX[s], HotY[s], w, h, operation);
            HotX[s] = saturateToInt(x);
            HotY[s] = saturateToInt(y);
        }
    }
}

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

// Transposes a block of 4 x 4 pixels held in four words: out[k] holds
// pixel k of a, b, c and d, in this order.
void transpose4(uint64_t a, uint64_t b, uint64_t c, uint64_t d, uint64_t out[4])
{
    constexpr uint64_t Even16 = 0x0000FFFF0000FFFFull, Low32 = 0x00000000FFFFFFFFull;
    const uint64_t ab0 = (a & Even16) | ((b & Even16) << 16);  // a0 b0 a2 b2
    const uint64_t ab1 = ((a >> 16) & Even16) | (b & ~Even16); // a1 b1 a3 b3
    const uint64_t cd0 = (c & Even16) | ((d & Even16) << 16);
    const uint64_t cd1 = ((c >> 16) & Even16) | (d & ~Even16);
    out[0] = (ab0 & Low32) | (cd0 << 32);
    out[1] = (ab1 & Low32) | (cd1 << 32);
    out[2] = (ab0 >> 32) | (cd0 & ~Low32);
    out[3] = (ab1 >> 32) | (cd1 & ~Low32);
}

// A quarter turn (or a transposition) makes old rows into new rows' columns.
// It reads four old rows at a time from left to right, which the hardware
// prefetches well, and moves blocks of 4 x 4 pixels as four 64-bit words;
// a band of at most Band old columns keeps the new rows they make in the
// cache while every old row passes.
void turnQuarter(const Picture& old, Picture& p, int operation)
{
    constexpr int Band = 256;
    const int w = old.width(), h = old.height();
    // New pixel (x', y') is old pixel (column of y', row of x'); both
    // mappings are their own inverse.
    const bool columnFromEnd = operation == VG::RotateOpCcw90 || operation == VG::RotateOpCw90FlipV;
    const bool rowFromEnd = operation == VG::RotateOpCw90 || operation == VG::RotateOpCw90FlipV;
    std::vector<const uint16_t*> rows(static_cast<size_t>(h));  // rows[x']: the old row of new column x'
    for (int y = 0; y < h; ++y)
        rows[size_t(rowFromEnd ? h - 1 - y : y)] = old.row(y);
    std::vector<uint16_t*> newRows(static_cast<size_t>(w));  // newRows[c]: the new row of old column c
    for (int y = 0; y < w; ++y)
        newRows[size_t(columnFromEnd ? w - 1 - y : y)] = p.row(y);
    const auto onePixel = [&](int x, int column) { newRows[size_t(column)][x] = rows[size_t(x)][column]; };

    for (int band = 0; band < w; band += Band) {
        const int bandEnd = std::min(w, band + Band);
        const int wordsEnd = FourPixelsInOrder ? band + (bandEnd - band) / 4 * 4 : band;
        int x = 0;
        for (; x + 4 <= h; x += 4) {
            const uint16_t* r[4] = {rows[size_t(x)], rows[size_t(x + 1)], rows[size_t(x + 2)], rows[size_t(x + 3)]};
            for (int c = band; c < wordsEnd; c += 4) {
                uint64_t block[4];  // block[k]: old column c + k of the four rows
                transpose4(loadFour(r[0] + c), loadFour(r[1] + c), loadFour(r[2] + c), loadFour(r[3] + c), block);
                for (int k = 0; k < 4; ++k)
                    storeFour(newRows[size_t(c + k)] + x, block[k]);
            }
            for (int c = wordsEnd; c < bandEnd; ++c)
                for (int k = 0; k < 4; ++k)
                    onePixel(x + k, c);
        }
        for (; x < h; ++x)
            for (int c = band; c < bandEnd; ++c)
                onePixel(x, c);
    }
}

void turnInPlane(const Picture& old, Picture& p, int operation)
{
    const int w = old.width(), h = old.height();
    const bool rowFromEnd = operation == VG::RotateOp180 || operation == VG::RotateOpFlipV;
    const bool mirrorRow = operation == VG::RotateOp180 || operation == VG::RotateOpFlipH;
    // The old picture is read in one rising sweep, which the hardware
    // prefetches well; the new rows are written in whatever order that gives.
    for (int y = 0; y < h; ++y) {
        const uint16_t* src = old.row(y);
        uint16_t* dst = p.row(rowFromEnd ? h - 1 - y : y);
        if (mirrorRow) {
            // A plain indexed loop, which the compiler turns into vector shuffles.
            uint16_t* last = dst + w - 1;
            for (int x = 0; x < w; ++x)
                last[-x] = src[x];
        } else {
            std::memcpy(dst, src, size_t(w) * 2);
        }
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

    const bool quarter = swapsSides(operation);
    remakePictures(*this, range, progress, [&](int i, const Picture& old) {
        const size_t s = size_t(i);
        const int w = old.width(), h = old.height();
        PicturePtr p = quarter ? newUnfilledPicture(h, w) : newUnfilledPicture(w, h);
        if (!p)
            return p;
        if (quarter)
            turnQuarter(old, *p, operation);
        else
            turnInPlane(old, *p, operation);
        if (correctHotpoints) {
            const auto [x, y] = turnedPoint(HotX[s], HotY[s], w, h, operation);
            HotX[s] = saturateToInt(x);
            HotY[s] = saturateToInt(y);
        }
        return p;
    });
}

// Rescaling shadow pictures by a scale step, nearest neighbour.

#include "model/VehicleGraphicClass.h"

#include "transforms/TransformSupport.h"

#include <cstring>
#include <vector>

using namespace ShadowTransforms;

namespace {

// dst[x] = src[column[x]] for x below n; four pixels go out as one 64-bit
// word, which halves the time of the stores into a new picture.
void sampleRow(const uint16_t* src, const int* column, int n, uint16_t* dst)
{
    int x = 0;
    if constexpr (FourPixelsInOrder) {
        for (; x + 4 <= n; x += 4) {
            const uint64_t word = uint64_t(src[column[x]]) | uint64_t(src[column[x + 1]]) << 16
                | uint64_t(src[column[x + 2]]) << 32 | uint64_t(src[column[x + 3]]) << 48;
            storeFour(dst + x, word);
        }
    }
    for (; x < n; ++x)
        dst[x] = src[column[x]];
}

} // namespace

VehicleGraphicClass::ScaleStepFamily VehicleGraphicClass::scaleStepFamily(int step)
{
    if (step < -1)
        return ScaleStepShrink;
    if (step < 2)
        return ScaleStepNone;
    return ScaleStepGrow;
}

int VehicleGraphicClass::ourScalingRoutine(int length, int step)
{
    const qint64 v = length, s = step;
    switch (scaleStepFamily(step)) {
    case ScaleStepShrink:
        return saturateToInt(v * (-s - 1) / -s);
    case ScaleStepGrow:
        return saturateToInt(v * s / (s - 1));
    case ScaleStepNone:
        break;
    }
    return length;
}

void VehicleGraphicClass::ChangePicSize(int step, int first, int last, bool correctHotX, bool correctHotY)
{
    const SlotRange range = pictureRange(first, last);
    RangeProgress progress(range, QStringLiteral("Changing size..."));
    if (scaleStepFamily(step) == ScaleStepNone)
        return;

    std::vector<int> sourceColumn;
    remakePictures(*this, range, progress, [&](int i, const Picture& old) {
        const size_t s = size_t(i);
        const qint64 w = old.width(), h = old.height();
        const int nw = ourScalingRoutine(int(w), step), nh = ourScalingRoutine(int(h), step);
        // A side scaled to nothing leaves the picture as it is.
        PicturePtr p = newUnfilledPicture(nw, nh);
        if (!p)
            return p;
        sourceColumn.resize(size_t(nw));
        for (int x = 0; x < nw; ++x)
            sourceColumn[size_t(x)] = int(x * w / nw);
        int previousRow = -1;
        for (int y = 0; y < nh; ++y) {
            const int sourceRow = int(y * h / nh);
            uint16_t* dst = p->row(y);
            if (sourceRow == previousRow) {
                // A grown picture repeats rows: the row above is the same.
                std::memcpy(dst, p->row(y - 1), size_t(nw) * 2);
                continue;
            }
            sampleRow(old.row(sourceRow), sourceColumn.data(), nw, dst);
            previousRow = sourceRow;
        }
        if (correctHotX)
            HotX[s] = saturateToInt(HotX[s] * qint64(nw) / w);
        if (correctHotY)
            HotY[s] = saturateToInt(HotY[s] * qint64(nh) / h);
        return p;
    });
}

// Rescaling shadow pictures by a scale step, nearest neighbour.

#include "model/VehicleGraphicClass.h"

#include "transforms/TransformSupport.h"

#include <vector>

using namespace ShadowTransforms;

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
    for (int i = range.first; i <= range.last; ++i) {
        progress.stage(i);
        const size_t s = size_t(i);
        const Picture* old = filledPicture(Pic[s]);
        if (!old)
            continue;
        const qint64 w = old->width(), h = old->height();
        const int nw = ourScalingRoutine(int(w), step), nh = ourScalingRoutine(int(h), step);
        // A side scaled to nothing leaves the picture as it is.
        PicturePtr p = newUnfilledPicture(nw, nh);
        if (!p)
            continue;
        sourceColumn.resize(size_t(nw));
        for (int x = 0; x < nw; ++x)
            sourceColumn[size_t(x)] = int(x * w / nw);
        for (int y = 0; y < nh; ++y) {
            const uint16_t* src = old->row(int(y * h / nh));
            uint16_t* dst = p->row(y);
            for (int x = 0; x < nw; ++x)
                dst[x] = src[sourceColumn[size_t(x)]];
        }
        if (correctHotX)
            HotX[s] = saturateToInt(HotX[s] * qint64(nw) / w);
        if (correctHotY)
            HotY[s] = saturateToInt(HotY[s] * qint64(nh) / h);
        Pic[s] = p;
    }
}

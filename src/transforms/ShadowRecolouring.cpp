// Whole-set recolouring, clearing and cropping of shadow pictures.

#include "model/VehicleGraphicClass.h"

#include "app/App.h"
#include "platform/UiServices.h"
#include "transforms/TransformSupport.h"

#include <algorithm>

using namespace ShadowTransforms;

namespace {

// The bits 1..4 of each 5-bit channel: all set exactly when every channel
// is 30 or 31, that is 240 or more in 8 bits.
constexpr uint16_t LightChannelBits = 0x7BDE;

} // namespace

void VehicleGraphicClass::SetSolidColorToShadow(int first, int last)
{
    const SlotRange range = pictureRange(first, last);
    RangeProgress progress(range, QStringLiteral("All solid colors to shadow..."));
    const uint16_t light = transparencyValue(), solid = shadowValue();
    for (int i = range.first; i <= range.last; ++i) {
        progress.stage(i);
        const Picture* old = filledPicture(Pic[size_t(i)]);
        if (!old)
            continue;
        PicturePtr p = newUnfilledPicture(old->width(), old->height());
        if (!p)
            continue;
        const int w = old->width();
        for (int y = 0; y < old->height(); ++y) {
            const uint16_t* src = old->row(y);
            uint16_t* dst = p->row(y);
            for (int x = 0; x < w; ++x)
                dst[x] = (src[x] & LightChannelBits) == LightChannelBits ? light : solid;
        }
        Pic[size_t(i)] = p;
    }
}

void VehicleGraphicClass::ClearPic(int first, int last)
{
    const SlotRange range = pictureRange(first, last);
    RangeProgress progress(range, QStringLiteral("Clearing..."));
    const uint16_t clear = transparencyValue();
    for (int i = range.first; i <= range.last; ++i) {
        progress.stage(i);
        const Picture* old = filledPicture(Pic[size_t(i)]);
        if (!old)
            continue;
        PicturePtr p = newUnfilledPicture(old->width(), old->height());
        if (!p)
            continue;
        p->fill(clear);
        Pic[size_t(i)] = p;
    }
}

void VehicleGraphicClass::MinimizeShadows()
{
    // A setting outside 0..7FFFh matches no pixel.
    const int transparency = App::instance().gColorTransparency;
    const auto isTransparent = [transparency](uint16_t value) { return (value & 0x7FFF) == transparency; };

    const int count = slotsInUse(*this);
    UiServices& ui = App::instance().ui();
    ui.initProgress(count, QStringLiteral("Minimizing..."));
    for (int j = 0; j < count; ++j) {
        ui.stageProgress(j);
        const size_t s = size_t(j);
        const Picture* old = filledPicture(Pic[s]);
        if (!old)
            continue;
        const int w = old->width(), h = old->height();
        // Both scans stop at column w div 2 + 1; a shadow drawn around the
        // middle of its picture is cut tight.
        const int middle = w / 2 + 1;
        int left = w - 1, right = 0, top = 0, bottom = h - 1;
        bool contentSeen = false;
        for (int y = 0; y < h; ++y) {
            const uint16_t* row = old->row(y);
            int i = 0;
            while (i <= middle && i < w && isTransparent(row[i]))
                ++i;
            int m = w - 1;
            while (m >= middle && isTransparent(row[m]))
                --m;
            if (m >= i) {
                bottom = y;
                left = std::min(left, i);
                right = std::max(right, m);
                contentSeen = true;
            } else if (!contentSeen) {
                top = y + 1;
            }
        }
        if (right < left || bottom < top) {
            Pic[s].reset();
            HotX[s] = saturateToInt(-qint64(HotX[s]));
            HotY[s] = saturateToInt(-qint64(HotY[s]));
            continue;
        }
        PicturePtr p = newUnfilledPicture(right - left + 1, bottom - top + 1);
        if (!p)
            continue;
        p->copyFrom(*old, left, top, p->width(), p->height(), 0, 0);
        Pic[s] = p;
        HotX[s] = saturateToInt(qint64(HotX[s]) - left);
        HotY[s] = saturateToInt(qint64(HotY[s]) - top);
    }
    ui.stopProgress();
}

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

// Four pixels at a time: a 64-bit word of four pixels, bit 15 of each dropped.
constexpr uint64_t FourPixelBits = 0x7FFF7FFF7FFF7FFFull;
constexpr uint64_t FourTimes = 0x0001000100010001ull;

uint64_t fourPixels(const uint16_t* at) { return loadFour(at) & FourPixelBits; }

// The first pixel of row[from..to - 1] that is not `key`; `to` when there is
// none. A key above 7FFFh matches no pixel.
int firstOther(const uint16_t* row, int from, int to, uint16_t key)
{
    const uint64_t four = key * FourTimes;
    int x = from;
    while (x + 4 <= to && fourPixels(row + x) == four)
        x += 4;
    while (x < to && (row[x] & 0x7FFF) == key)
        ++x;
    return x;
}

// The last pixel of row[from..to - 1] that is not `key`; from - 1 when there
// is none.
int lastOther(const uint16_t* row, int from, int to, uint16_t key)
{
    const uint64_t four = key * FourTimes;
    int x = to;
    while (x - 4 >= from && fourPixels(row + x - 4) == four)
        x -= 4;
    while (x > from && (row[x - 1] & 0x7FFF) == key)
        --x;
    return x - 1;
}

} // namespace

void VehicleGraphicClass::SetSolidColorToShadow(int first, int last)
{
    const SlotRange range = pictureRange(first, last);
    RangeProgress progress(range, QStringLiteral("All solid colors to shadow..."));
    const uint16_t light = transparencyValue(), solid = shadowValue();
    remakePictures(*this, range, progress, [&](int, const Picture& old) {
        PicturePtr p = newUnfilledPicture(old.width(), old.height());
        if (!p)
            return p;
        const int w = old.width();
        for (int y = 0; y < old.height(); ++y) {
            const uint16_t* src = old.row(y);
            uint16_t* dst = p->row(y);
            for (int x = 0; x < w; ++x)
                dst[x] = (src[x] & LightChannelBits) == LightChannelBits ? light : solid;
        }
        return p;
    });
}

void VehicleGraphicClass::ClearPic(int first, int last)
{
    const SlotRange range = pictureRange(first, last);
    RangeProgress progress(range, QStringLiteral("Clearing..."));
    const uint16_t clear = transparencyValue();
    remakePictures(*this, range, progress, [&](int, const Picture& old) {
        PicturePtr p = newUnfilledPicture(old.width(), old.height());
        if (p)
            p->fill(clear);
        return p;
    });
}

void VehicleGraphicClass::MinimizeShadows()
{
    // A setting outside 0..7FFFh matches no pixel.
    const int setting = App::instance().gColorTransparency;
    const uint16_t transparent = setting >= 0 && setting <= 0x7FFF ? uint16_t(setting) : uint16_t(0xFFFF);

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
        // Both scans stop at column w div 2 + 1, which both may test; a
        // shadow drawn around the middle of its picture is cut tight.
        const int middle = w / 2 + 1;
        int left = w - 1, right = 0, top = 0, bottom = h - 1;
        bool contentSeen = false;
        for (int y = 0; y < h; ++y) {
            const uint16_t* row = old->row(y);
            const int i = firstOther(row, 0, std::min(middle + 1, w), transparent);
            const int m = lastOther(row, middle, w, transparent);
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

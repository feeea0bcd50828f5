#pragma once

#include "model/VehicleGraphicClass.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <cstring>

// Helpers shared by the shadow transforms in this folder.
namespace ShadowTransforms {

// The slot's picture when it has pixels; nullptr for an empty slot.
inline const Picture* filledPicture(const PicturePtr& picture)
{
    return picture && !picture->isEmpty() ? picture.get() : nullptr;
}

// Slots 0..PicCount - 1, never more than the set has.
inline int slotsInUse(const VehicleGraphicClass& g) { return VehicleGraphicClass::slotsBelow(g.PicCount); }

inline int saturateToInt(qint64 value)
{
    return int(std::clamp<qint64>(value, INT32_MIN, INT32_MAX));
}

// Four neighbouring pixels as one 64-bit word. On a little-endian host
// pixel k sits in bits 16k..16k + 15 (FourPixelsInOrder), which the loops
// that move pixels between words rely on.
constexpr bool FourPixelsInOrder = Q_BYTE_ORDER == Q_LITTLE_ENDIAN;
inline uint64_t loadFour(const uint16_t* at)
{
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}
inline void storeFour(uint16_t* at, uint64_t word) { std::memcpy(at, &word, sizeof word); }

// True when `count` pictures of width x height may be made: each side
// 1..SpriteFile::MaxSide and all of them within NewPicturesBudgetBytes.
bool picturesFit(qint64 width, qint64 height, qint64 count = 1);

// A new picture whose pixels the caller writes, or nullptr when it cannot
// be made (see picturesFit, or memory exhausted).
PicturePtr newUnfilledPicture(qint64 width, qint64 height);

// The raw values the sprite colour settings stand for.
uint16_t transparencyValue();
uint16_t shadowValue();

// The progress window of a range operation: shown only when first != last.
class RangeProgress {
public:
    RangeProgress(const VehicleGraphicClass::SlotRange& range, const QString& title);
    ~RangeProgress();
    RangeProgress(const RangeProgress&) = delete;
    RangeProgress& operator=(const RangeProgress&) = delete;
    // Call at the start of slot i.
    void stage(int slot);

private:
    int first_;
    bool shown_;
};

// Stages the progress window at each slot of the range and gives every slot
// that holds a picture the one remake(slot, old) returns; nullptr leaves the
// slot as it is.
template <typename Remake>
void remakePictures(VehicleGraphicClass& g, const VehicleGraphicClass::SlotRange& range, RangeProgress& progress,
                    Remake remake)
{
    for (int i = range.first; i <= range.last; ++i) {
        progress.stage(i);
        const Picture* old = filledPicture(g.Pic[size_t(i)]);
        if (!old)
            continue;
        if (PicturePtr p = remake(i, *old))
            g.Pic[size_t(i)] = std::move(p);
    }
}

} // namespace ShadowTransforms

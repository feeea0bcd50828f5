/*
 * Sets the limits and helpers the shadow transforms share: new pictures are bounded by side and
 * total bytes before allocation, colour settings become raw pixel values, a progress window
 * follows slot ranges, and requested slot ranges are clamped to the slots in use.
 */
#include "transforms/TransformSupport.h"

#include "app/App.h"
#include "formats/sprites/SpriteCodec.h"
#include "platform/UiServices.h"

namespace ShadowTransforms {

// Two bytes a pixel: three 100 x 50 pictures need 100 * 50 * 2 * 3 = 30000 bytes of the budget.
bool picturesFit(qint64 width, qint64 height, qint64 count)
{
    if (width < 1 || height < 1 || width > SpriteFile::MaxSide || height > SpriteFile::MaxSide)
        return false;
    if (count < 0 || count > 4 * VehicleGraphicClass::SlotCount)
        return false;
    // Sides of 15 bits and a count of 10 bits: the product stays within 41 bits.
    return width * height * 2 * count <= VehicleGraphicClass::NewPicturesBudgetBytes;
}

PicturePtr newUnfilledPicture(qint64 width, qint64 height)
{
    if (!picturesFit(width, height))
        return nullptr;
    auto picture = std::make_shared<Picture>(int(width), int(height), Picture::Unfilled{});
    // A picture that comes out empty is reported as nullptr too.
    return picture->isEmpty() ? nullptr : picture;
}

uint16_t transparencyValue()
{
    return uint16_t(App::ColorToInteger(App::IntegerToColor(App::instance().gColorTransparency)));
}

uint16_t shadowValue()
{
    return uint16_t(App::ColorToInteger(App::IntegerToColor(App::instance().gColorShadow)));
}

RangeProgress::RangeProgress(const VehicleGraphicClass::SlotRange& range, const QString& title)
    : first_(range.first), shown_(range.first != range.last)
{
    // A one-slot range shows no window.
    if (shown_)
        App::instance().ui().initProgress(range.last - range.first, title);
}

RangeProgress::~RangeProgress()
{
    if (shown_)
        App::instance().ui().stopProgress();
}

void RangeProgress::stage(int slot)
{
    if (shown_)
        App::instance().ui().stageProgress(slot - first_);
}

} // namespace ShadowTransforms

VehicleGraphicClass::SlotRange VehicleGraphicClass::pictureRange(int first, int last) const
{
    // The arrays end at slot 128, whatever PicCount says.
    const int count = slotsBelow(PicCount);
    if (first < 0 && last < 0) {
        first = 0;
        last = count - 1;
    }
    if (first < 0)
        first = 0;
    if (last < 0)
        last = first;
    // With PicCount 10, (-1, -1) gives 0..9, (3, -1) gives 3..3 and (0, 10) gives 0..9; first is
    // never capped, so it may pass last, leaving an empty range.
    if (last >= count)
        last = count - 1;
    return {first, last};
}

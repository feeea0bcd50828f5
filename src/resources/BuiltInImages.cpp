/*
 * Maps resource numbers to pictures built on first use and shared, and to cursors built new on
 * each call. pictureSlots fixes each number's slot and whether its picture is marked transparent.
 * builtInPicture finds the slot, and loadSlot fills pictureCache on first use, so every later
 * caller gets the same object until releaseBuiltInPictures empties the cache. cursorForEditMode
 * picks a cursor per drawing mode, and pixmapOf turns a picture of 5-bit channels into an ARGB
 * pixmap.
 */
#include "resources/BuiltInImages.h"

#include "app/App.h"

#include <array>
#include <stdexcept>

namespace {

// Resource numbers in slot order, and whether the accessor marks the
// picture transparent.
struct PictureSlot {
    int number;
    bool makeTransparent;
};

// The order matches the picture accessors. Numbers 186 and 187 have no slot, and only the last
// four entries are left opaque.
constexpr std::array<PictureSlot, BuiltInPictureCount> pictureSlots = {{
    {168, true}, {169, true}, {170, true}, {171, true}, {172, true}, {173, true}, {174, true},
    {175, true}, {176, true}, {177, true}, {178, true}, {179, true}, {180, true}, {181, true},
    {182, true}, {183, true}, {184, true}, {185, true}, {188, true}, {189, true}, {190, true},
    {191, true}, {192, true}, {193, true}, {194, true}, {195, true}, {196, true}, {197, true},
    {198, true}, {199, true}, {200, true}, {201, true}, {202, true}, {203, true},
    {204, false}, {205, false}, {206, false}, {207, false},
}};

// Each slot stays null until its picture is first loaded.
std::array<PicturePtr, BuiltInPictureCount> pictureCache;

int slotOf(int number)
{
    // A linear search over the 38 slots. A number with no slot gives -1.
    for (int i = 0; i < BuiltInPictureCount; ++i)
        if (pictureSlots[size_t(i)].number == number)
            return i;
    return -1;
}

PicturePtr loadSlot(int index)
{
    // A reference, so assigning to it fills the cache itself.
    PicturePtr& slot = pictureCache[size_t(index)];
    if (slot)
        return slot;
    const PictureSlot& info = pictureSlots[size_t(index)];
    const QImage image = builtInPictureResource(info.number);
    // A null image is stored as a null slot. For an opaque entry, that null is returned and the
    // load is tried again on the next call.
    slot = image.isNull() ? nullptr : std::make_shared<Picture>(image);
    if (info.makeTransparent) {
        // A missing icon is a fault of the build, never of use.
        if (!slot)
            throw std::logic_error("built-in picture missing: " + std::to_string(info.number));
        // The flag is set on the shared object, so every holder of the pointer sees it.
        slot->transparent = true;
    }
    return slot;
}

} // namespace

int builtInPictureNumber(int index)
{
    // at() throws std::out_of_range for an index outside 0 to 37.
    return pictureSlots.at(size_t(index)).number;
}

PicturePtr builtInPicture(int number)
{
    const int index = slotOf(number);
    // A number with no slot returns null without loading anything.
    return index < 0 ? nullptr : loadSlot(index);
}

void releaseBuiltInPictures()
{
    // Resetting drops only the cache's reference. Callers still holding a pointer keep the picture
    // alive.
    for (auto& slot : pictureCache)
        slot.reset();
}

PicturePtr imageEraser() { return builtInPicture(168); }
PicturePtr imagePencil() { return builtInPicture(169); }
PicturePtr imageArrowDown() { return builtInPicture(170); }
PicturePtr imageArrowLeft() { return builtInPicture(171); }
PicturePtr imageArrowRight() { return builtInPicture(172); }
PicturePtr imageArrowUp() { return builtInPicture(173); }
PicturePtr imageRotateLeft() { return builtInPicture(174); }
PicturePtr imageRotateRight() { return builtInPicture(175); }
PicturePtr imageGrowSmall() { return builtInPicture(176); }
PicturePtr imageGrowBig() { return builtInPicture(177); }
PicturePtr imageLine() { return builtInPicture(178); }
PicturePtr imageFill() { return builtInPicture(179); }
PicturePtr imageKeilFilled() { return builtInPicture(180); }
PicturePtr imageKeilOpen() { return builtInPicture(181); }
PicturePtr imageRauteFilled() { return builtInPicture(182); }
PicturePtr imageRauteOpen() { return builtInPicture(183); }
PicturePtr imageRectFilled() { return builtInPicture(184); }
PicturePtr imageRectOpen() { return builtInPicture(185); }
PicturePtr imageExchange() { return builtInPicture(188); }
PicturePtr imageBrush() { return builtInPicture(189); }
PicturePtr imageCutOutRect() { return builtInPicture(190); }
PicturePtr imagePipette() { return builtInPicture(191); }
PicturePtr imageDragging() { return builtInPicture(192); }
PicturePtr imageParalelloFilled() { return builtInPicture(193); }
PicturePtr imageParalelloOpen() { return builtInPicture(194); }
PicturePtr imageTrapezoFilled() { return builtInPicture(195); }
PicturePtr imageTrapezoOpen() { return builtInPicture(196); }
PicturePtr imageScrollLeft() { return builtInPicture(197); }
PicturePtr imageScrollRight() { return builtInPicture(198); }
PicturePtr imageFlipHoriz() { return builtInPicture(199); }
PicturePtr imageFlipVert() { return builtInPicture(200); }
PicturePtr imageMyIcon128() { return builtInPicture(201); }
PicturePtr imageCallsign() { return builtInPicture(202); }
PicturePtr imageClocksign() { return builtInPicture(203); }
PicturePtr imageShadowColor() { return builtInPicture(204); }
PicturePtr imageTransparencyColor() { return builtInPicture(205); }
PicturePtr imageShadow2ndColor() { return builtInPicture(206); }
PicturePtr imageFillareaColor() { return builtInPicture(207); }

// Each call builds a new cursor from its resource number, and the caller owns the result.
std::unique_ptr<QCursor> cursor135() { return builtInCursorResource(168); }
std::unique_ptr<QCursor> cursor137() { return builtInCursorResource(169); }
std::unique_ptr<QCursor> cursor149() { return builtInCursorResource(170); }
std::unique_ptr<QCursor> cursor154() { return builtInCursorResource(171); }
std::unique_ptr<QCursor> cursor134() { return builtInCursorResource(172); }
std::unique_ptr<QCursor> cursor151() { return builtInCursorResource(174); }
std::unique_ptr<QCursor> cursor170() { return builtInCursorResource(175); }
std::unique_ptr<QCursor> cursor171() { return builtInCursorResource(176); }

std::unique_ptr<QCursor> cursorForEditMode(int editMode)
{
    // Every cut-out and shape mode shares cursor171. Any unlisted mode gets nullptr and no cursor
    // is built.
    switch (editMode) {
    case App::EditModePaintPixel: return cursor135();
    case App::EditModeBrush: return cursor137();
    case App::EditModeErasePixel: return cursor149();
    case App::EditModeLine: return cursor154();
    case App::EditModePipette: return cursor134();
    case App::EditModeFloodFill: return cursor151();
    case App::EditModeCutoutDrag: return cursor170();
    case App::EditModeCutoutDefine:
    case App::EditModeRectOpen:
    case App::EditModeRectFilled:
    case App::EditModeRauteOpen:
    case App::EditModeRauteFilled:
    case App::EditModeKeilOpen:
    case App::EditModeKeilFilled:
    case App::EditModeParalelloOpen:
    case App::EditModeParalelloFilled:
    case App::EditModeTrapezoOpen:
    case App::EditModeTrapezoFilled:
        return cursor171();
    default: // EditModeNone and any other value: the standard arrow
        return nullptr;
    }
}

QPixmap pixmapOf(const Picture& picture)
{
    // An empty picture gives a null pixmap.
    if (picture.isEmpty())
        return {};
    QImage out(picture.width(), picture.height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        const uint16_t* src = picture.row(y);
        auto* dst = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            // The top bit is masked off before the compare, so a pixel with that bit set still
            // counts as Picture::White.
            const uint16_t v = src[x] & 0x7FFF;
            if (picture.transparent && v == Picture::White) {
                dst[x] = qRgba(0, 0, 0, 0);
                continue;
            }
            const int r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
            // Each 5-bit channel is widened to 8 bits by repeating its top bits: 31 gives 248 | 7
            // = 255, 16 gives 128 | 4 = 132, and 0 stays 0.
            dst[x] = qRgb((r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
        }
    }
    return QPixmap::fromImage(out);
}

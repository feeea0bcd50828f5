// The layout conversions of a shadow set between the CC2 and the CC3/CC4
// direction rows, and the common size of its pictures.

#include "model/VehicleGraphicClass.h"

#include "app/App.h"
#include "formats/sprites/SpriteCodec.h"
#include "platform/UiServices.h"
#include "transforms/TransformSupport.h"

#include <algorithm>
#include <cstring>

using namespace ShadowTransforms;
using VG = VehicleGraphicClass;

namespace {

constexpr int CC2Directions = 32;
constexpr int CC4Directions = 64;
constexpr int CC2MinimumSide = 80;

struct CommonSize {
    qint64 width = 0;
    qint64 height = 0;
    int pictures = 0;
};

// The size every picture of slots 0..PicCount - 1 fits in with its hotpoint
// at the centre, at least minWidth x minHeight.
CommonSize commonSize(const VG& g, qint64 minWidth, qint64 minHeight)
{
    CommonSize size{minWidth, minHeight, 0};
    for (int i = 0; i < slotsInUse(g); ++i) {
        const Picture* p = filledPicture(g.Pic[size_t(i)]);
        if (!p)
            continue;
        const qint64 w = p->width(), h = p->height();
        const qint64 x = g.HotX[size_t(i)], y = g.HotY[size_t(i)];
        size.width = std::max({size.width, w, 2 * std::max(x, w - x)});
        size.height = std::max({size.height, h, 2 * std::max(y, h - y)});
        ++size.pictures;
    }
    return size;
}

// Slot `slot` of g takes what slot k of `before` held: the same picture
// object and the four hotpoint values. A k outside the slots, or a slot k
// without picture, leaves the slot empty.
void takeDirection(VG& g, const VG& before, int slot, int k)
{
    const size_t s = size_t(slot);
    if (!VG::isSlot(k)) {
        g.Pic[s].reset();
        return;
    }
    const size_t from = size_t(k);
    g.Pic[s] = filledPicture(before.Pic[from]) ? before.Pic[from] : nullptr;
    g.HotX[s] = before.HotX[from];
    g.HotY[s] = before.HotY[from];
    g.HotA[s] = before.HotA[from];
    g.HotB[s] = before.HotB[from];
}

// Ends a layout of fixed slots 0..layoutSlots - 1: every slot past it is
// emptied, PicCount becomes the highest filled slot + 1, and no table entry
// past its row's count names a picture any more.
void closeLayout(VG& g, int layoutSlots)
{
    int count = 0;
    for (int i = 0; i < VG::SlotCount; ++i) {
        if (i >= layoutSlots)
            g.Pic[size_t(i)].reset();
        else if (filledPicture(g.Pic[size_t(i)]))
            count = i + 1;
    }
    g.PicCount = count;
    for (int part = 0; part < VG::AnimPartCount; ++part)
        for (int d = VG::slotsBelow(g.AnimCount[size_t(part)]); d < VG::SlotCount; ++d)
            g.AnimSeq[size_t(part)][size_t(d)] = -1;
}

// Writes white around the block where src lands at (dx, dy) and src into it.
void drawOnWhite(const Picture& src, Picture& dst, qint64 dx, qint64 dy)
{
    const int width = dst.width();
    const qint64 x0 = std::clamp<qint64>(dx, 0, width);
    const qint64 x1 = std::clamp<qint64>(dx + src.width(), x0, width);
    for (int y = 0; y < dst.height(); ++y) {
        uint16_t* row = dst.row(y);
        const qint64 sy = y - dy;
        if (sy < 0 || sy >= src.height() || x1 == x0) {
            std::fill_n(row, width, Picture::White);
            continue;
        }
        std::fill(row, row + x0, Picture::White);
        std::memcpy(row + x0, src.row(int(sy)) + (x0 - dx), size_t(x1 - x0) * 2);
        std::fill(row + x1, row + width, Picture::White);
    }
}

// The CC2 hull row of a CC3/CC4 set, built beside it from the set as it is:
// 32 directions kept (every one, every second or every fourth by PicCount)
// in slots 0..31, nothing else.
VG cc2HullRow(const VG& g)
{
    const int step = g.PicCount >= 128 ? 4 : g.PicCount >= 64 ? 2 : 1;
    VG result = g;
    result.AnimCount[VG::AnimPartHull] = CC2Directions;
    result.AnimCount[VG::AnimPartTurret] = 0;
    for (int i = 0; i < CC2Directions; ++i) {
        takeDirection(result, g, i, g.AnimSeq[VG::AnimPartHull][size_t(step * i)]);
        result.AnimSeq[VG::AnimPartHull][size_t(i)] = i;
    }
    closeLayout(result, CC2Directions);
    return result;
}

// Whether the pictures of a set may be brought to their common size of at
// least minWidth x minHeight, `copies` times over.
bool commonSizeFits(const VG& g, int minWidth, int minHeight, int copies = 1)
{
    const CommonSize size = commonSize(g, minWidth, minHeight);
    if (size.width > SpriteFile::MaxSide || size.height > SpriteFile::MaxSide)
        return false;
    return size.pictures == 0 || picturesFit(size.width, size.height, qint64(size.pictures) * copies);
}

} // namespace

bool VehicleGraphicClass::canTransformShadowCC4toCC2style(bool withTurretRow) const
{
    // A turret picture has the size and hotpoint of its hull picture: it
    // leaves the common size as it is and only doubles the pictures made.
    return commonSizeFits(cc2HullRow(*this), CC2MinimumSide, CC2MinimumSide, withTurretRow ? 2 : 1);
}

bool VehicleGraphicClass::TransformShadowCC4toCC2style(bool withTurretRow)
{
    // The new layout is handed over only when its common size is allowed.
    VehicleGraphicClass result = cc2HullRow(*this);
    if (!commonSizeFits(result, CC2MinimumSide, CC2MinimumSide, withTurretRow ? 2 : 1))
        return false;

    if (withTurretRow) {
        result.AnimCount[AnimPartTurret] = CC2Directions;
        for (int i = 0; i < CC2Directions; ++i) {
            const size_t hull = size_t(i), turret = size_t(CC2Directions + i);
            result.AnimSeq[AnimPartTurret][hull] = CC2Directions + i;
            const Picture* shape = filledPicture(result.Pic[hull]);
            if (!shape)
                continue;
            auto white = makePicture(shape->width(), shape->height());
            if (white->isEmpty())
                continue;
            result.Pic[turret] = white;
            result.HotX[turret] = result.HotX[hull];
            result.HotY[turret] = result.HotY[hull];
            result.HotA[turret] = result.HotA[hull];
            result.HotB[turret] = result.HotB[hull];
        }
        closeLayout(result, 2 * CC2Directions);
    }

    if (!result.NormalizeShadows(CC2MinimumSide, CC2MinimumSide))
        return false;
    *this = std::move(result);
    return true;
}

void VehicleGraphicClass::TransformShadowCC2toCC4style()
{
    // Every direction is read from the set as it was before the pass.
    const VehicleGraphicClass before = *this;
    AnimCount[AnimPartHull] = CC4Directions;
    AnimCount[AnimPartTurret] = 0;

    UiServices& ui = App::instance().ui();
    ui.initProgress(CC4Directions, QStringLiteral("Converting CC2 -> CC4..."));
    for (int n = CC4Directions - 1; n >= 0; --n) {
        ui.stageProgress(CC4Directions - n);
        takeDirection(*this, before, n, before.AnimSeq[AnimPartHull][size_t(n / 2)]);
        AnimSeq[AnimPartHull][size_t(n)] = n;
    }
    closeLayout(*this, CC4Directions);
    ui.stopProgress();
}

bool VehicleGraphicClass::canNormalizeShadows(int minWidth, int minHeight) const
{
    return commonSizeFits(*this, minWidth, minHeight);
}

bool VehicleGraphicClass::NormalizeShadows(int minWidth, int minHeight)
{
    if (!canNormalizeShadows(minWidth, minHeight))
        return false;
    const CommonSize size = commonSize(*this, minWidth, minHeight);
    const int width = int(size.width), height = int(size.height);
    const int count = slotsInUse(*this);
    UiServices& ui = App::instance().ui();
    ui.initProgress(count, QStringLiteral("Enlarging to same size..."));
    for (int i = 0; i < count; ++i) {
        ui.stageProgress(i);
        const size_t s = size_t(i);
        const Picture* old = filledPicture(Pic[s]);
        if (!old)
            continue;
        PicturePtr p = newUnfilledPicture(width, height);
        if (!p)
            continue;
        drawOnWhite(*old, *p, qint64(width / 2) - HotX[s], qint64(height / 2) - HotY[s]);
        Pic[s] = p;
        HotX[s] = width / 2;
        HotY[s] = height / 2;
    }
    ui.stopProgress();
    return true;
}

int VehicleGraphicClass::GetCommonMinWidth() const
{
    return saturateToInt(commonSize(*this, 0, 0).width);
}

int VehicleGraphicClass::GetCommonMinHeight() const
{
    return saturateToInt(commonSize(*this, 0, 0).height);
}

// What the editor window shows: the composition of its canvas and the
// hotpoint cross.

#include "editor/window/WindowEditing.h"

#include "editor/canvas/CanvasComposer.h"
#include "editor/canvas/EditorCanvas.h"

#include <QCheckBox>
#include <algorithm>

namespace {

constexpr uint16_t HotpointCrossColor = (30 << 10) | (2 << 5) | 2;  // red 240, green 16, blue 16

// The picture sets of the view: NORMAL (1) or ZOOMED (2); none for any other view.
struct ViewSets {
    const VehicleGraphicClass* shadow = nullptr;
    const VehicleGraphicClass* hull = nullptr;
    const VehicleGraphicClass* turret = nullptr;
};

ViewSets setsOfView(const VehicleTeamClass& v, int zoomed)
{
    if (zoomed == VehicleGraphicClass::ScaleTypeNormal)
        return {v.ShadowS.get(), v.GraphicHullS.get(), v.GraphicTurretS.get()};
    if (zoomed == VehicleGraphicClass::ScaleTypeZoomed)
        return {v.ShadowB.get(), v.GraphicHullB.get(), v.GraphicTurretB.get()};
    return {};
}

// The picture slot a direction of an animation row shows; -1 when the row
// has no such direction.
int animSlot(const VehicleGraphicClass* set, int row, int direction)
{
    if (!set || direction < 0 || direction >= set->AnimCount[size_t(row)] || !VehicleGraphicClass::isSlot(direction))
        return -1;
    return set->AnimSeq[size_t(row)][size_t(direction)];
}

// Texture frame n of a set, when the set holds it.
const Picture* textureFrame(const VehicleGraphicClass* set, int n)
{
    if (!set || n < 0 || n >= set->PicCount)
        return nullptr;
    const PicturePtr pic = set->picAt(n);
    return pic && !pic->isEmpty() ? pic.get() : nullptr;
}

long long hotOf(const std::array<int, VehicleGraphicClass::SlotCount>& values, int n)
{
    return VehicleGraphicClass::isSlot(n) ? values[size_t(n)] : 0;
}

// A texture corner in the sheet. Texture files hold 32-bit hotpoints, so the
// sum is taken wide, and a corner far outside every sheet is kept far outside
// (never wrapped around into view).
int sheetPosition(long long value)
{
    constexpr long long Far = 1LL << 30;
    return int(std::clamp(value, -Far, Far));
}

}  // namespace

int WindowEditing::shadowRowOnView() const
{
    if (wHull)
        return VehicleGraphicClass::AnimPartHull;
    if (!wTurret)
        return -1;
    // CC4 shadows have no turret row: the hull row is shown then.
    const bool turretRow = wVehicle && wVehicle->SpriteType < VehicleTeamClass::SpriteTypeCC4;
    return turretRow ? VehicleGraphicClass::AnimPartTurret : VehicleGraphicClass::AnimPartHull;
}

const VehicleGraphicClass* WindowEditing::shadowSetOfView() const
{
    return wVehicle ? setsOfView(*wVehicle, wZoomed).shadow : nullptr;
}

int WindowEditing::shadowSlotOnView() const
{
    if (!wVehicle || wRichtung < 0 || wRichtung >= wVehicle->RotationCycles)
        return -1;
    const int row = shadowRowOnView();
    const VehicleGraphicClass* set = shadowSetOfView();
    if (row < 0 || !set)
        return -1;
    const int slot = animSlot(set, row, wRichtung);
    if (slot < 0 || slot >= set->PicCount)
        return -1;
    const PicturePtr frame = set->picAt(slot);
    return frame && !frame->isEmpty() ? slot : -1;
}

int WindowEditing::shadowEntryOnView() const
{
    if (!wVehicle || wRichtung < 0 || wRichtung >= wVehicle->RotationCycles)
        return -1;
    const int row = shadowRowOnView();
    return row < 0 ? -1 : animSlot(shadowSetOfView(), row, wRichtung);
}

void WindowEditing::UpdateCanvasDrawing(Picture* g)
{
    if (!wVehicle)
        return;
    const VehicleTeamClass& v = *wVehicle;
    if (wRichtung < 0 || wRichtung >= v.RotationCycles) {
        // The set has no such direction (a load or a conversion left fewer):
        // the canvas does not go on showing a picture of the set before.
        if (!g)
            Canvas1->clearSurface();
        return;
    }

    const ViewSets sets = setsOfView(v, wZoomed);

    CanvasScene scene;
    scene.scale = wScale;
    scene.border = wBorder;
    scene.borderColor = wBorderColor;
    // A missing frame (no such direction, an empty slot, a slot past the
    // set's pictures, a set that holds none after a load that failed on the
    // shadow file) shows as no frame: the canvas keeps its size and shows
    // what the window holds, never what it showed before.
    const int slot = shadowSlotOnView();
    const PicturePtr frame = slot >= 0 ? sets.shadow->picAt(slot) : nullptr;
    if (frame) {
        scene.frame = frame.get();
        scene.hotX = sets.shadow->HotX[size_t(slot)];
        scene.hotY = sets.shadow->HotY[size_t(slot)];
        scene.width = CanvasComposer::canvasExtent(frame->width(), wScale, wBorder);
        scene.height = CanvasComposer::canvasExtent(frame->height(), wScale, wBorder);
    } else {
        scene.width = Canvas1->width();
        scene.height = Canvas1->height();
    }
    if (scene.width < 1 || scene.height < 1 || wScale < 1)
        return;

    if (Canvas1->width() != scene.width || Canvas1->height() != scene.height)
        Canvas1->setCanvasSize(scene.width, scene.height);
    UpdateWindowSize();

    scene.showFrame = CheckBoxSpri->isChecked();
    const int n = wNeigung;
    scene.showTextures = CheckBoxTxtf->isChecked() && n >= 0;
    if (scene.showTextures) {
        const int b = wBorder / 2;
        scene.angleDegrees = CanvasComposer::textureAngleDegrees(wRichtung, v.RotationCycles);
        const VehicleGraphicClass* H = sets.hull;
        const VehicleGraphicClass* U = sets.turret;
        if (wHull && (scene.hull = textureFrame(H, n))) {
            scene.hullLeft = sheetPosition(scene.hotX + b - hotOf(H->HotX, n));
            scene.hullTop = sheetPosition(scene.hotY + b - hotOf(H->HotY, n));
        }
        if (wTurret && (scene.turret = textureFrame(U, n))) {
            long long left = scene.hotX + b - hotOf(U->HotX, n);
            long long top = scene.hotY + b - hotOf(U->HotY, n);
            // CC3 and later turrets sit on the hull's turret mount.
            if (v.TextureType >= VehicleTeamClass::TextureTypeCC3 && H) {
                left += hotOf(H->HotA, n) - hotOf(H->HotX, n);
                top += hotOf(H->HotB, n) - hotOf(H->HotY, n);
            }
            scene.turretLeft = sheetPosition(left);
            scene.turretTop = sheetPosition(top);
        }
    }
    // A cut-out shows only over the frame it goes back into.
    const bool cutoutHere = wCutout && (!cutoutHasFrame() || wCutoutFrame.lock() == frame);
    scene.cutout = cutoutHere ? wCutout.get() : nullptr;
    scene.cutoutX = wCutoutX;
    scene.cutoutY = wCutoutY;

    const PicturePtr base = CanvasComposer::compose(scene);
    if (!base)
        return;
    Picture& target = g ? *g : Canvas1->surface();
    target.copyFrom(*base, 0, 0, base->width(), base->height(), 0, 0);
    if (cutoutHere)
        UpdateCutoutBorder(target, 8);
    if (CheckBoxHotpoint->isChecked())
        ShowHotpoint(&target);
    if (!g)
        Canvas1->showSurface();
}

PicturePtr WindowEditing::screenshotPicture()
{
    if (!wVehicle || !Canvas1)
        return nullptr;
    // The canvas is fitted to the composition first, so the picture has the
    // size of what is painted into it.
    Canvas1_Paint();
    const PicturePtr shot = makePicture(Canvas1->width(), Canvas1->height());
    if (shot->isEmpty())
        return nullptr;
    UpdateCanvasDrawing(shot.get());
    return shot;
}

void WindowEditing::ShowHotpoint(Picture* g)
{
    if (!wVehicle || !g)
        return;
    const VehicleTeamClass& v = *wVehicle;
    if (wRichtung < 0 || wRichtung >= v.RotationCycles)
        return;
    const VehicleGraphicClass* shadow = shadowSetOfView();
    int hx = 0, hy = 0;
    auto take = [&](int row) {
        const int p = animSlot(shadow, row, wRichtung);
        if (p < 0 || p >= shadow->PicCount || !VehicleGraphicClass::isSlot(p))
            return;
        hx = shadow->HotX[size_t(p)] * wScale;
        hy = shadow->HotY[size_t(p)] * wScale;
    };
    take(VehicleGraphicClass::AnimPartHull);
    // On a CC2 set the turret row's hotpoint wins whenever the turret is shown.
    if (wTurret && v.SpriteType == VehicleTeamClass::SpriteTypeCC2)
        take(VehicleGraphicClass::AnimPartTurret);
    const int x = hx + wBorder / 2;
    const int y = hy + wBorder / 2;
    for (int d = -2; d <= 2; ++d) {
        g->setPixel(x + d, y, HotpointCrossColor);
        g->setPixel(x, y + d, HotpointCrossColor);
    }
}

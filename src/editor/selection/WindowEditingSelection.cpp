// The Edit menu's commands on the floating cut-out: cut, copy, paste and
// clear through the clipboard, select all, unselect, trim, and the copy of a
// screenshot of the canvas.

#include "editor/window/WindowEditing.h"

#include "app/App.h"
#include "editor/selection/ClipboardPictures.h"
#include "editor/tools/UndoElementClass.h"
#include "editor/tools/WindowTools.h"

#include <QCheckBox>
#include <QToolButton>
#include <algorithm>

namespace {

// Sprite files hold a hotpoint in 16 signed bits.
constexpr long long HotpointMin = -32768;
constexpr long long HotpointMax = 32767;

bool usable(const PicturePtr& cutout)
{
    return cutout && !cutout->isEmpty();
}

// Makes the define-cut-out tool the active one and shows it on the palette.
void selectCutoutTool()
{
    App::instance().gEditMode = App::EditModeCutoutDefine;
    WindowTools* tools = WindowTools::instance();
    tools->BevelButtonTool[WindowTools::ButtonFirstTool + App::EditModeCutoutDefine]->setChecked(true);
    tools->InactivateAllOtherButtons(WindowTools::ButtonFirstTool + App::EditModeCutoutDefine);
}

VehicleGraphicClass* shadowSet(VehicleTeamClass& v, int zoomed)
{
    if (zoomed == VehicleGraphicClass::ScaleTypeNormal)
        return v.ShadowS.get();
    if (zoomed == VehicleGraphicClass::ScaleTypeZoomed)
        return v.ShadowB.get();
    return nullptr;
}

// The first slot of the set that holds the picture; -1 when none does.
int slotHolding(const VehicleGraphicClass* set, const PicturePtr& picture)
{
    if (!set || !picture)
        return -1;
    for (int i = 0; i < VehicleGraphicClass::slotsBelow(set->PicCount); ++i)
        if (set->Pic[size_t(i)] == picture)
            return i;
    return -1;
}

struct Slot {
    VehicleGraphicClass* set = nullptr;
    int index = -1;
};

} // namespace

bool WindowEditing::_EditCut_Action()
{
    if (!usable(wCutout))
        return false;
    ClipboardPictures::put(*wCutout);
    wCutout = nullptr;
    wCutoutFrame.reset();
    Canvas1_Paint();
    return false;
}

bool WindowEditing::_EditCopy_Action()
{
    if (usable(wCutout)) {
        ClipboardPictures::put(*wCutout);
        return false;
    }
    if (const PicturePtr frame = shadowFrameOnView())
        ClipboardPictures::put(*frame);
    return false;
}

bool WindowEditing::_EditPaste_Action()
{
    const PicturePtr pasted = ClipboardPictures::take();
    if (!pasted)
        return false;
    // One step takes the paste back: the frame a lifted cut-out goes back
    // into (else the frame on view) together with the cut-out floating now.
    // Without a frame, a cut-out that is dropped still comes back.
    const PicturePtr frame = frameForCutout();
    const bool stepped = frame ? UndoSteps::pushPicture(wUndoActual, frame)
                               : wCutout && UndoSteps::pushCutoutOnly(wUndoActual);
    if (stepped)
        wUndoActual->keepCutout(wCutout, wCutoutX, wCutoutY, wCutoutFrame.lock());
    // A lifted cut-out goes back into its frame; a pasted one is dropped.
    if (cutoutHasFrame())
        PlaceCutoutBeforeUsingNewTool(nullptr);
    wCutout = pasted;
    wCutoutFrame.reset();
    wCutoutX = std::max(wCutoutX, 0);
    wCutoutY = std::max(wCutoutY, 0);
    selectCutoutTool();
    Canvas1_Paint();
    return false;
}

bool WindowEditing::_EditClear_Action()
{
    if (!usable(wCutout))
        return false;
    UndoSteps::pushPicture(wUndoActual, wCutout);
    wCutout->fill(uint16_t(App::ColorToInteger(App::instance().gEditBackColor)));
    Canvas1_Paint();
    return false;
}

bool WindowEditing::_EditCopyScreenshot_Action()
{
    if (const PicturePtr shot = screenshotPicture())
        ClipboardPictures::put(*shot);
    return false;
}

bool WindowEditing::_EditSelectAll_Action()
{
    if (!editsShadowsOnView())
        return false;
    selectCutoutTool();
    if (!shadowFrameOnView())
        return false;
    // The cut-out tool's own gesture from the top-left to the bottom-right
    // pixel, with its undo step.
    MouseDownAction(0, 0, true, false);
    const PicturePtr frame = shadowFrameOnView();
    if (!frame)
        return false;
    MouseDownAction((frame->width() - 1) * wScale, (frame->height() - 1) * wScale, false, true);
    return false;
}

bool WindowEditing::_EditUnselect_Action()
{
    if (!editsShadowsOnView())
        return false;
    if (const PicturePtr frame = shadowFrameOnView())
        PlaceCutoutBeforeUsingNewTool(frame);
    Canvas1_Paint();
    return false;
}

bool WindowEditing::_EditFreistellen_Action()
{
    if (!usable(wCutout) || !wVehicle)
        return false;
    VehicleTeamClass& v = *wVehicle;
    // The slot to trim: the one holding the frame the cut-out was lifted
    // from, the slot on view first; a pasted cut-out trims the frame on view.
    Slot slot;
    VehicleGraphicClass* viewSet = shadowSet(v, wZoomed);
    const int onView = shadowSlotOnView();
    if (!cutoutHasFrame()) {
        if (onView >= 0)
            slot = {viewSet, onView};
    } else if (const PicturePtr frame = wCutoutFrame.lock()) {
        if (onView >= 0 && viewSet->Pic[size_t(onView)] == frame) {
            slot = {viewSet, onView};
        } else {
            VehicleGraphicClass* otherSet = viewSet == v.ShadowS.get() ? v.ShadowB.get() : v.ShadowS.get();
            for (VehicleGraphicClass* set : {viewSet, otherSet}) {
                const int i = slotHolding(set, frame);
                if (i >= 0) {
                    slot = {set, i};
                    break;
                }
            }
        }
    }
    if (!slot.set)
        return false;

    if (UndoSteps::pushVehicle(wUndoActual, &v))
        wUndoActual->keepCutout(wCutout, wCutoutX, wCutoutY, wCutoutFrame.lock());
    const size_t k = size_t(slot.index);
    slot.set->Pic[k] = wCutout;
    slot.set->HotX[k] = int(std::clamp(slot.set->HotX[k] - (long long)wCutoutX, HotpointMin, HotpointMax));
    slot.set->HotY[k] = int(std::clamp(slot.set->HotY[k] - (long long)wCutoutY, HotpointMin, HotpointMax));
    v.changedShadows = true;
    wCutout = nullptr;
    wCutoutFrame.reset();
    AdjustHotpointTables();
    Canvas1_Paint();
    return false;
}

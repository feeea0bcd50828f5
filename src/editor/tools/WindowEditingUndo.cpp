// The editor window's undo ring and Undo command, the placing of a floating
// cut-out before the view changes, the cut-out's frame on the canvas, and
// the window's word to the tool palette.

#include "editor/window/WindowEditing.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "editor/canvas/EditorCanvas.h"
#include "editor/tools/CutoutPixels.h"
#include "editor/tools/UndoElementClass.h"
#include "editor/tools/WindowTools.h"

#include <QToolButton>

void WindowEditing::InitUndoCircle()
{
    App& app = App::instance();
    if (app.gUndoCircleSize < 1)
        app.gUndoCircleSize = 10;
    wUndoRing = UndoSteps::buildRing(app.gUndoCircleSize);
    wUndoActual = wUndoRing.front();
}

bool WindowEditing::undoPending() const
{
    return wUndoActual && wUndoActual->Pending();
}

namespace {

// Whether a picture is one of the set's shadow frames.
bool isShadowFrameOf(const VehicleTeamClass& v, const PicturePtr& picture)
{
    if (!picture)
        return false;
    for (const VehicleGraphicPtr& set : {v.ShadowS, v.ShadowB}) {
        if (!set)
            continue;
        for (int i = 0; i < VehicleGraphicClass::slotsBelow(set->PicCount); ++i)
            if (set->Pic[size_t(i)] == picture)
                return true;
    }
    return false;
}

} // namespace

bool WindowEditing::_EditUndo_Action()
{
    if (!wVehicle || !undoPending())
        return false;
    VehicleTeamClass& v = *wVehicle;
    const UndoSteps::UndoResult undone = UndoSteps::undo(wUndoActual, &v);
    // A step that kept the floating cut-out brings it back as it was, and
    // drops one made since.
    if (undone.keepsCutout && undone.kind != UndoSteps::Undone::Nothing) {
        wCutout = undone.cutout;
        wCutoutX = undone.cutoutX;
        wCutoutY = undone.cutoutY;
        wCutoutFrame = undone.cutoutFrame;
    }
    // A cut-out lifted from a frame that is no longer in the set has nowhere
    // to go back to.
    if (wCutout && cutoutHasFrame() && !isShadowFrameOf(v, wCutoutFrame.lock())) {
        wCutout = nullptr;
        wCutoutFrame.reset();
    }
    // What comes back differing from what it replaces counts as a change
    // since the last save; what comes back as it was changes nothing. A step
    // of the cut-out's own pixels (Clear) changes no frame.
    v.changedShadows = v.changedShadows || undone.shadowsDiffer;
    v.changedGraphics = v.changedGraphics || undone.texturesDiffer;
    switch (undone.kind) {
    case UndoSteps::Undone::Picture:
        InactivateLineDrawingStartingPoint();
        Canvas1_Paint();
        break;
    case UndoSteps::Undone::Vehicle:
        InactivateLineDrawingStartingPoint();
        Canvas1_Paint();
        AdjustHotpointTables();
        // The step may take back a conversion.
        showGameKindOfSet();
        break;
    case UndoSteps::Undone::Texture:
        // The CC2 table holds the size of frame 0: the frame given back
        // takes its size back there too.
        if (v.TextureType == VehicleTeamClass::TextureTypeCC2 && undone.textureFrame == 0 && undone.texture
            && undone.texture->Pic[0])
            handOverCc2TextureSize(*undone.texture, *undone.texture->Pic[0]);
        Canvas1_Paint();
        // Undo of a turret paste past the count gives the count back: the
        // lists show the frames the set holds again.
        AdjustHotpointTables();
        break;
    case UndoSteps::Undone::Nothing:
        Canvas1_Paint();
        break;
    }
    MenuBar1::instance().EnableMenuItems();
    return false;
}

void WindowEditing::PlaceCutoutBeforeViewChange()
{
    if (!wCutout || !wVehicle)
        return;
    const PicturePtr frame = frameForCutout();
    if (!frame) {
        // Its frame is gone with the set it belonged to: nowhere to go back to.
        if (cutoutHasFrame()) {
            wCutout = nullptr;
            wCutoutFrame.reset();
        }
        return;
    }
    if (UndoSteps::pushPicture(wUndoActual, frame))
        wUndoActual->keepCutout(wCutout, wCutoutX, wCutoutY, frame);
    PlaceCutoutBeforeUsingNewTool(frame);
    MenuBar1::instance().EnableMenuItems();
}

void WindowEditing::UpdateCutoutBorder(Picture& g, int period)
{
    if (!wCutout)
        return;
    const int b = wBorder / 2;
    const int left = wCutoutX * wScale + b;
    const int top = wCutoutY * wScale + b;
    CutoutPixels::drawCutoutFrame(g, left, top, left + wCutout->width() * wScale, top + wCutout->height() * wScale,
                                  period);
}

void WindowEditing::showKindOnToolPalette(const QString& caption)
{
    WindowTools::instance()->BevelButtonTool[WindowTools::ButtonEditor]->setText(caption);
}

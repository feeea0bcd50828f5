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

bool WindowEditing::_EditUndo_Action()
{
    if (!wVehicle || !undoPending())
        return true;
    const UndoSteps::UndoResult undone = UndoSteps::undo(wUndoActual, wVehicle.get());
    switch (undone.kind) {
    case UndoSteps::Undone::Picture:
        // A canvas step brings back the cut-out that floated when it was
        // taken, and drops one made since.
        if (undone.keepsCutout) {
            wCutout = undone.cutout;
            wCutoutX = undone.cutoutX;
            wCutoutY = undone.cutoutY;
            wCutoutFrame = undone.cutoutFrame;
        }
        InactivateLineDrawingStartingPoint();
        Canvas1_Paint();
        break;
    case UndoSteps::Undone::Vehicle:
        InactivateLineDrawingStartingPoint();
        Canvas1_Paint();
        AdjustHotpointTables();
        break;
    case UndoSteps::Undone::Texture:
    case UndoSteps::Undone::Nothing:
        Canvas1_Paint();
        break;
    }
    MenuBar1::instance().EnableMenuItems();
    return true;
}

void WindowEditing::PlaceCutoutBeforeViewChange()
{
    if (!wCutout || !wVehicle)
        return;
    const PicturePtr frame = cutoutHasFrame() ? wCutoutFrame.lock() : shadowFrameOnView();
    if (!frame) {
        // Its frame is gone with the set it belonged to: nowhere to go back to.
        if (cutoutHasFrame()) {
            wCutout = nullptr;
            wCutoutFrame.reset();
        }
        return;
    }
    if (UndoSteps::pushPicture(wUndoActual, frame)) {
        wUndoActual->keepsCutout = true;
        wUndoActual->cutout = wCutout;
        wUndoActual->cutoutX = wCutoutX;
        wUndoActual->cutoutY = wCutoutY;
        wUndoActual->cutoutFrame = frame;
    }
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

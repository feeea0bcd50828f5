// The Edit menu's hull and turret texture commands: a texture frame on view
// to the clipboard, and the clipboard picture into one frame or every frame,
// with the size of a pasted CC2 texture handed to the CC2 hotpoint table.

#include "editor/window/WindowEditing.h"

#include "cc2/hottable/Cc2HotpointTable.h"
#include "editor/selection/ClipboardPictures.h"
#include "editor/tools/UndoElementClass.h"

#include <QCheckBox>
#include <algorithm>

namespace {

// The hull or turret texture of the view; none for a view other than NORMAL
// or ZOOMED.
VehicleGraphicClass* textureOfView(const VehicleTeamClass& v, bool isHull, int zoomed)
{
    if (zoomed == VehicleGraphicClass::ScaleTypeNormal)
        return (isHull ? v.GraphicHullS : v.GraphicTurretS).get();
    // CC4/CC5 sets keep no ZOOMED textures: none would be written.
    if (zoomed == VehicleGraphicClass::ScaleTypeZoomed && v.TextureType != VehicleTeamClass::TextureTypeCC4)
        return (isHull ? v.GraphicHullB : v.GraphicTurretB).get();
    return nullptr;
}

int undoTaskOf(bool isHull, int zoomed)
{
    const bool big = zoomed == VehicleGraphicClass::ScaleTypeZoomed;
    if (isHull)
        return big ? UndoElementClass::UndoTaskHullZoomed : UndoElementClass::UndoTaskHullNormal;
    return big ? UndoElementClass::UndoTaskTurretZoomed : UndoElementClass::UndoTaskTurretNormal;
}

// Whether a paste replaces frame a: a hull frame below the set's count, a
// turret frame in any slot but the last (the count then grows to cover it).
bool takesPaste(const VehicleGraphicClass* g, int a, bool isHull)
{
    if (!g || a < 0)
        return false;
    return isHull ? a < VehicleGraphicClass::slotsBelow(g->PicCount) : a < VehicleGraphicClass::LastSlot;
}

} // namespace

// The width and height of frame 0 of a CC2 texture go into the texture's
// row of the CC2 hotpoint table.
void handOverCc2TextureSize(const VehicleGraphicClass& texture, const Picture& frame)
{
    Cc2HotpointSource* table = cc2HotpointSource();
    const int row = cc2HotpointRowOfName(texture.Name);
    if (!table || row < 0 || row >= table->rowCount())
        return;
    table->setCell(row, Cc2HotpointSource::HotTableColumnWidth, QString::number(frame.width()));
    table->MarkListBoxEntryChanged(row, Cc2HotpointSource::HotTableColumnWidth);
    table->setCell(row, Cc2HotpointSource::HotTableColumnHeight, QString::number(frame.height()));
    table->MarkListBoxEntryChanged(row, Cc2HotpointSource::HotTableColumnHeight);
}

namespace {

void copyFrame(const WindowEditing& w, bool isHull)
{
    if (!w.wVehicle || (!isHull && !w.wVehicle->HasTurret))
        return;
    const VehicleGraphicClass* g = textureOfView(*w.wVehicle, isHull, w.wZoomed);
    if (!g || w.wNeigung < 0 || w.wNeigung >= VehicleGraphicClass::slotsBelow(g->PicCount))
        return;
    if (const PicturePtr& frame = g->Pic[size_t(w.wNeigung)])
        ClipboardPictures::put(*frame);
}

// A paste into the frame on view: a step holding the old frame, when the
// paste will replace it. The clipboard's picture is fetched once.
void pasteFrame(WindowEditing& w, bool isHull)
{
    const PicturePtr source = ClipboardPictures::take();
    const VehicleTeamClass* v = w.wVehicle.get();
    if (v && (isHull || v->HasTurret) && source) {
        const VehicleGraphicClass* g = textureOfView(*v, isHull, w.wZoomed);
        if (takesPaste(g, w.wNeigung, isHull))
            UndoSteps::pushTexture(w.wUndoActual, g, undoTaskOf(isHull, w.wZoomed), w.wNeigung);
    }
    w.ImportTxtrFromClipboard(w.wNeigung, w.wNeigung, isHull, source);
}

// A paste into every frame: one whole-vehicle step, which cannot be taken
// back past. A paste that replaces no frame (a hull texture of the view
// without frames) changes nothing and costs no step taken before it.
void pasteAllFrames(WindowEditing& w, bool isHull)
{
    const VehicleTeamClass* v = w.wVehicle.get();
    if (!v || v->RollingCycles <= 1)
        return;
    const PicturePtr source = ClipboardPictures::take();
    if (w.wUndoActual && (isHull || v->HasTurret) && source) {
        const VehicleGraphicClass* g = textureOfView(*v, isHull, w.wZoomed);
        bool replacesAFrame = false;
        for (int a = 0; a < v->RollingCycles && !replacesAFrame; ++a)
            replacesAFrame = takesPaste(g, a, isHull);
        if (replacesAFrame) {
            w.wUndoActual->FreeMe();
            UndoSteps::pushVehicle(w.wUndoActual, v);
        }
    }
    w.ImportTxtrFromClipboard(0, v->RollingCycles - 1, isHull, source);
}

} // namespace

bool WindowEditing::_EditCopyHull_Action()
{
    copyFrame(*this, true);
    return false;
}

bool WindowEditing::_EditCopyTurret_Action()
{
    copyFrame(*this, false);
    return false;
}

bool WindowEditing::_EditPasteHull_Action()
{
    pasteFrame(*this, true);
    return false;
}

bool WindowEditing::_EditPasteTurret_Action()
{
    pasteFrame(*this, false);
    return false;
}

bool WindowEditing::_EditPasteAllHull_Action()
{
    pasteAllFrames(*this, true);
    return false;
}

bool WindowEditing::_EditPasteAllTurret_Action()
{
    pasteAllFrames(*this, false);
    return false;
}

void WindowEditing::ImportTxtrFromClipboard(int first, int last, bool isHull, const PicturePtr& source)
{
    if (!source || !wVehicle)
        return;
    VehicleTeamClass& v = *wVehicle;
    if (isHull || v.HasTurret) {
        if (VehicleGraphicClass* g = textureOfView(v, isHull, wZoomed)) {
            for (int a = std::max(first, 0); a <= last && a < VehicleGraphicClass::SlotCount; ++a) {
                if (!takesPaste(g, a, isHull))
                    continue;
                // Every frame gets a picture of its own; the old one is left
                // as it was for whoever still holds it.
                const PicturePtr frame = source->clone();
                frame->transparent = true;
                g->Pic[size_t(a)] = frame;
                if (!isHull)
                    g->PicCount = std::max(g->PicCount, a + 1);
                v.changedGraphics = true;
                if (v.TextureType == VehicleTeamClass::TextureTypeCC2 && a == 0)
                    handOverCc2TextureSize(*g, *frame);
            }
        }
        // The pasted texture is shown.
        (isHull ? CheckBoxHull : CheckBoxTurret)->setChecked(true);
        (isHull ? wHull : wTurret) = true;
    }
    AdjustHotpointTables();
    Canvas1_Paint();
}

// The hotpoint arrow buttons of the editor window, and the hand-over of a
// CC2 texture's frame-0 hotpoint to the CC2 hotpoint table.

#include "editor/window/WindowEditing.h"

#include "cc2/hottable/Cc2HotpointTable.h"
#include "cc2/hottable/WindowHotTable.h"
#include "editor/canvas/EditorCanvas.h"
#include "editor/hotpoints/HotpointEdits.h"

#include <QComboBox>
#include <QRadioButton>

static_assert(WindowEditing::HotCorrArrowUp == HotpointEdits::HotCorrArrowUp
              && WindowEditing::HotCorrArrowLeft == HotpointEdits::HotCorrArrowLeft
              && WindowEditing::HotCorrArrowRight == HotpointEdits::HotCorrArrowRight
              && WindowEditing::HotCorrArrowDown == HotpointEdits::HotCorrArrowDown);
static_assert(WindowEditing::HotCorrShadow == HotpointEdits::HotCorrShadow
              && WindowEditing::HotCorrHull == HotpointEdits::HotCorrHull
              && WindowEditing::HotCorrTurret == HotpointEdits::HotCorrTurret
              && WindowEditing::HotCorrHullTurret == HotpointEdits::HotCorrHullTurret
              && WindowEditing::HotCorrAll == HotpointEdits::HotCorrAll);

void WindowEditing::AdjustExternalCC2HotpointTable(bool isX, bool isHull)
{
    if (!wVehicle)
        return;
    const VehicleGraphicClass* texture = HotpointEdits::handOverTexture(*wVehicle, wZoomed, wNeigung, isHull);
    if (!texture)
        return;
    Cc2HotpointSource* table = cc2HotpointSource();
    if (!table || !HotpointEdits::handOver(*texture, isX, *table))
        return;
    // Every other open window with this texture shows the table's new value.
    if (WindowHotTable* window = WindowHotTable::existing())
        window->carryIntoEditorWindows(cc2HotpointRowOfName(texture->Name),
                                       isX ? Cc2HotpointSource::HotTableColumnHotX : Cc2HotpointSource::HotTableColumnHotY,
                                       isX ? texture->HotX[0] : texture->HotY[0], this);
}

void WindowEditing::BevelButtonHotCorr_Open(int) {}

void WindowEditing::BevelButtonHotCorr_Action(int index)
{
    if (!wVehicle)
        return;
    // A value typed into a list is set before the press moves it.
    closeCellEditor();
    HotpointEdits::NudgeRequest request;
    request.arrow = index;
    request.target = PopupMenuHotTable->currentIndex();
    request.zoomed = wZoomed;
    request.direction = wRichtung;
    request.frame = wNeigung;
    request.showHull = wHull;
    request.showTurret = wTurret;
    for (int g = 0; g < 3; ++g)
        request.wholeGroup[size_t(g)] = RadioButtonHotAll[size_t(g)]->isChecked();
    const HotpointEdits::NudgeResult moved = HotpointEdits::nudge(*wVehicle, request);

    const bool isX = index == HotCorrArrowLeft || index == HotCorrArrowRight;
    if (moved.hull)
        AdjustExternalCC2HotpointTable(isX, true);
    if (moved.turret)
        AdjustExternalCC2HotpointTable(isX, false);
    Canvas1_Paint();
    AdjustHotpointTables();
    // The cross shows where the hotpoint went, whatever "Show Hotpoint" says.
    ShowHotpoint(&Canvas1->surface());
    Canvas1->showSurface();
}

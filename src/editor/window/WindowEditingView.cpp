// The editor window's canvas events and view controls, its View commands and
// the fit of the window to its canvas.

#include "editor/window/WindowEditing.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/WindowPlacementUi.h"

#include "editor/canvas/EditorCanvas.h"
#include "platform/UiServices.h"
#include "prefs/WindowPrefsClass.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>

namespace {
constexpr int EditModeCutoutDefine = 0;  // App::gEditMode of the cut-out tool
}  // namespace

// ---- canvas events

void WindowEditing::Canvas1_MouseEnter()
{
    wSavedCursor = cursor();
    setCursor(toolCursor(App::instance().gEditMode));
    wActualCursor = cursor();
}

void WindowEditing::Canvas1_MouseExit()
{
    setCursor(wSavedCursor);
}

void WindowEditing::Canvas1_Open()
{
    // The canvas draws pixel for pixel already; there is no other renderer
    // to choose.
}

bool WindowEditing::Canvas1_MouseDown(int x, int y)
{
    setCursor(wActualCursor);
    const int b = wBorder / 2;
    MouseDownAction(x - b, y - b, true, false);
    return true;
}

void WindowEditing::Canvas1_MouseDrag(int x, int y)
{
    setCursor(wActualCursor);
    const int b = wBorder / 2;
    MouseDownAction(x - b, y - b, false, false);
}

void WindowEditing::Canvas1_MouseUp(int x, int y)
{
    const int b = wBorder / 2;
    MouseDownAction(x - b, y - b, false, true);
}

void WindowEditing::Canvas1_Paint()
{
    UpdateCanvasDrawing(nullptr);
}

// ---- show switches

void WindowEditing::CheckBoxTxtf_Action() { Canvas1_Paint(); }

void WindowEditing::CheckBoxSpri_Action() { Canvas1_Paint(); }

void WindowEditing::CheckBoxHotpoint_Action() { Canvas1_Paint(); }

void WindowEditing::CheckBoxHull_Action()
{
    PlaceCutoutBeforeViewChange();
    wHull = CheckBoxHull->isChecked();
    Canvas1_Paint();
}

void WindowEditing::CheckBoxTurret_Action()
{
    PlaceCutoutBeforeViewChange();
    wTurret = CheckBoxTurret->isChecked();
    Canvas1_Paint();
}

// ---- direction and rolling steps

void WindowEditing::placeCutoutBeforeStep()
{
    if (!wCutout)
        return;
    // The palette is not told: it keeps showing the tool chosen before.
    App::instance().gEditMode = EditModeCutoutDefine;
    MouseDownAction(0, 0, true, false);
    // Whatever kept the press from placing it (Show SPRI off), the cut-out
    // goes back into its own frame before another frame comes on view.
    PlaceCutoutBeforeViewChange();
}

void WindowEditing::selectListRow(int group, int row)
{
    QTableWidget* list = ListBoxHotList[group];
    if (row >= 0 && row < list->rowCount())
        list->selectRow(row);
}

void WindowEditing::selectShadowRowOfDirection()
{
    if (!wVehicle || wRichtung < 0)
        return;
    const int n = wVehicle->RotationCycles;
    const int rows = ListBoxHotList[HotGroupShadow]->rowCount();
    if (wRichtung < n && wRichtung < rows && wHull)
        selectListRow(HotGroupShadow, wRichtung);
    else if (n + wRichtung < rows && !wHull && wTurret && wVehicle->SpriteType == VehicleTeamClass::SpriteTypeCC2)
        selectListRow(HotGroupShadow, n + wRichtung);
}

namespace {
// One step forward (index 1) or back over 0 .. count - 1, wrapping.
int stepIndex(int current, int count, int index)
{
    if (index == 1)
        return (current + 1) % count;
    return current == 0 ? count - 1 : current - 1;
}
}  // namespace

void WindowEditing::BevelButtonRotate_Open(int) {}

void WindowEditing::BevelButtonRotate_Action(int index)
{
    // A set without directions has nothing to step through.
    if (!wVehicle || wVehicle->RotationCycles <= 0)
        return;
    placeCutoutBeforeStep();
    wRichtung = stepIndex(wRichtung, wVehicle->RotationCycles, index);
    UpdateStaticTexts(StaticTextsDegree);
    Canvas1_Paint();
    selectShadowRowOfDirection();
}

void WindowEditing::BevelButtonRoll_Open(int) {}

void WindowEditing::BevelButtonRoll_Action(int index)
{
    if (!wVehicle || wVehicle->RollingCycles <= 0)
        return;
    placeCutoutBeforeStep();
    const int m = wVehicle->RollingCycles;
    wNeigung = stepIndex(wNeigung, m, index);
    UpdateStaticTexts(StaticTextsTxtf);
    Canvas1_Paint();
    if (wNeigung >= 0 && wNeigung < m) {
        selectListRow(HotGroupHull, wNeigung);
        selectListRow(HotGroupTurret, wNeigung);
    }
}

// ---- zoom, view, border, disclosure

void WindowEditing::BevelButtonScale_Open(int) {}

void WindowEditing::BevelButtonScale_Action(int index)
{
    BevelButtonScaleAction(index);
}

void WindowEditing::RadioButtonBigOrSmall_Action(int index)
{
    // The lists are about to show the other view's pictures.
    closeCellEditor();
    PlaceCutoutBeforeViewChange();
    wZoomed = index + 1;
    updateMenuCaptions();
    AdjustHotpointTables();
    Canvas1_Paint();
}

void WindowEditing::DiscloseTxtr_Action()
{
    UpdateWindowSize();
}

void WindowEditing::PopupMenuBorder_Change()
{
    const int k = PopupMenuBorder->currentIndex();
    wBorder = k <= 0 ? 0 : k * 10;
    Canvas1_Paint();
}

// ---- view commands

void WindowEditing::BevelButtonScaleAction(int step)
{
    if (step == ZoomStepIn) {
        if (wScale >= MaxScale)
            App::instance().ui().beep();
        else
            ++wScale;
    } else {
        --wScale;
        if (wScale <= 1)
            wScale = 1;
    }
    UpdateStaticTexts(StaticTextsZoom);
    Canvas1_Paint();
}

bool WindowEditing::_ViewInformation_Action()
{
    FillAndShowInfoWindow();
    return false;
}

bool WindowEditing::_ViewAtHundredPercentage_Action()
{
    wScale = 1;
    BevelButtonScaleAction(ZoomStepOut);
    return false;
}

bool WindowEditing::_ViewZoomIn_Action()
{
    BevelButtonScaleAction(ZoomStepIn);
    return false;
}

bool WindowEditing::_ViewZoomOut_Action()
{
    BevelButtonScaleAction(ZoomStepOut);
    return false;
}

bool WindowEditing::_ViewSetrotationandrollingto0_Action()
{
    if (!wVehicle)
        return false;
    placeCutoutBeforeStep();
    wRichtung = 0;
    wNeigung = 0;
    UpdateStaticTexts(StaticTextsDegree);
    UpdateStaticTexts(StaticTextsTxtf);
    Canvas1_Paint();
    selectListRow(HotGroupHull, wNeigung);
    selectListRow(HotGroupTurret, wNeigung);
    selectShadowRowOfDirection();
    return false;
}

bool WindowEditing::_ViewTakeAsDefault_Action()
{
    if (auto record = App::instance().gStoreCoordsEditing)
        record->GetDatasFrom(this, textSizeOf(ListBoxHotList[HotGroupShadow]));
    return false;
}

// ---- window fit and the hotpoint groups

QSize WindowEditing::roomOnScreen() const
{
    const QScreen* onScreen = screen();
    if (!onScreen)
        return maximumSize();
    const QRect area = onScreen->availableGeometry();
    // The frame's decorations and the menu bar take their part of the area.
    const QRect frame = frameGeometry();
    return {area.width() - (frame.width() - clientWidth()), area.height() - (frame.height() - clientHeight())};
}

WindowEditing::CanvasArea WindowEditing::canvasAreaFor(const QSize& room) const
{
    const int extra = discloseTxtrOpen() ? 0 : 300;
    // Whatever the screen, a part of the canvas stays in view.
    constexpr int SmallestArea = 50;
    const int canvasWidth = Canvas1->width();
    const int canvasHeight = Canvas1->height();
    const QPoint at = canvasScroll_->pos();
    const int roomWidth = std::max(SmallestArea, room.width() - at.x() - 150 - extra);
    const int roomHeight = std::max(SmallestArea, room.height() - at.y() - 3);
    CanvasArea area;
    area.sideways = canvasWidth > roomWidth;
    area.upDown = canvasHeight > roomHeight;
    // A scroll bar takes its room from the other direction.
    const int bar = canvasScroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, canvasScroll_);
    if (area.sideways && !area.upDown)
        area.upDown = canvasHeight + bar > roomHeight;
    if (area.upDown && !area.sideways)
        area.sideways = canvasWidth + bar > roomWidth;
    area.size = {std::min(canvasWidth + (area.upDown ? bar : 0), roomWidth),
                 std::min(canvasHeight + (area.sideways ? bar : 0), roomHeight)};
    return area;
}

void WindowEditing::UpdateWindowSize()
{
    const int extra = discloseTxtrOpen() ? 0 : 300;
    const QSize room = roomOnScreen();
    const CanvasArea area = canvasAreaFor(room);
    // The scroll bars are set, not left to the area: it would keep those of
    // a larger canvas.
    const Qt::ScrollBarPolicy sideways = area.sideways ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    const Qt::ScrollBarPolicy upDown = area.upDown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (canvasScroll_->horizontalScrollBarPolicy() != sideways)
        canvasScroll_->setHorizontalScrollBarPolicy(sideways);
    if (canvasScroll_->verticalScrollBarPolicy() != upDown)
        canvasScroll_->setVerticalScrollBarPolicy(upDown);
    // At the screen's edge the window keeps its width while the area
    // changes: the groups follow the area all the same.
    const bool areaWidthChanged = canvasScroll_->width() != area.size.width();
    if (canvasScroll_->size() != area.size)
        canvasScroll_->resize(area.size);

    const int widthBefore = clientWidth();
    const int heightBefore = clientHeight();
    int width = canvasScroll_->x() + area.size.width() + 150 + extra;
    if (width < FormWidth + extra)
        width = FormWidth + extra;
    width = std::min(width, std::max(room.width(), int(FormWidth)));
    if (clientWidth() != width) {
        setClientSize(width, clientHeight());
        UpdateListboxesPosition();
    } else if (areaWidthChanged) {
        UpdateListboxesPosition();
    }
    const int need = canvasScroll_->y() + area.size.height() + 3;
    const int height = std::min(std::max(need, int(FormHeight)), std::max(room.height(), int(FormHeight)));
    if (clientHeight() != height) {
        setClientSize(clientWidth(), height);
        UpdateListBoxesHeight();
    }
    // A window that grew stays wholly on its screen.
    if (isVisible() && (clientWidth() > widthBefore || clientHeight() > heightBefore))
        keepOnScreen(this);
}

void WindowEditing::UpdateListBoxesHeight()
{
    const int h = clientHeight();
    for (int i = 0; i < 3; ++i) {
        GroupBoxHot[i]->resize(GroupBoxHot[i]->width(), h - GroupBoxHot[i]->y() - 10);
        ListBoxHotList[i]->resize(ListBoxHotList[i]->width(), h - ListBoxHotList[i]->y() - 18);
    }
}

void WindowEditing::UpdateListboxesPosition()
{
    // The groups stand right of the part of the canvas that shows.
    const int right = canvasScroll_->x() + canvasAreaFor(roomOnScreen()).size.width();
    if (right < 306) {
        if (GroupBoxHot[0]->x() != 300)
            MoveListboxesPosition(300);
    } else {
        MoveListboxesPosition(right + 5);
    }
}

void WindowEditing::MoveListboxesPosition(int x)
{
    for (int i = 0; i < 3; ++i) {
        const int left = x + 150 * i;
        GroupBoxHot[i]->move(left, GroupBoxHot[i]->y());
        for (QWidget* member : {static_cast<QWidget*>(RadioButtonHotAll[i]), static_cast<QWidget*>(ListBoxHotAll[i]),
                                static_cast<QWidget*>(RadioButtonHotList[i]), static_cast<QWidget*>(ListBoxHotList[i])})
            member->move(left + 7, member->y());
    }
    DiscloseTxtr->move(x + 130, DiscloseTxtr->y());
}

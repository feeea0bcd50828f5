// The drawing tools of the editor window: the canvas mouse dispatch, the
// cut-out tools, pen, eraser, line, fill, brush, colour picker and the shape
// tools, each acting on the shadow frame on view.

#include "editor/window/WindowEditing.h"

#include "app/App.h"
#include "app/MenuBar1.h"
#include "editor/canvas/EditorCanvas.h"
#include "editor/tools/CutoutPixels.h"
#include "editor/tools/FloodFill.h"
#include "editor/tools/PenPixels.h"
#include "editor/tools/ShapeGeometry.h"
#include "editor/tools/UndoElementClass.h"
#include "editor/tools/WindowTools.h"

#include <QCheckBox>
#include <new>

namespace {

using PenPixels::divTrunc;

constexpr uint16_t RubberBlack = 0;

uint16_t valueOf(const QColor& c)
{
    return uint16_t(App::ColorToInteger(c));
}

// Draws a rubber figure's lines straight onto the canvas surface, with a
// square pen of the given side in canvas pixels.
void drawRubberLines(Picture& canvas, const std::vector<QLine>& lines, int penSize)
{
    const PenPixels::Pen pen{penSize, 1, RubberBlack};
    for (const QLine& line : lines)
        PenPixels::paintLine(canvas, line.x1(), line.y1(), line.x2(), line.y2(), pen);
}

// The outline of a rectangle from a corner and signed width and height.
std::vector<QLine> rectangleLines(int left, int top, int width, int height)
{
    const QPoint a(left, top), b(left + width, top), c(left + width, top + height), d(left, top + height);
    return {QLine(a, b), QLine(b, c), QLine(c, d), QLine(d, a)};
}

} // namespace

PicturePtr WindowEditing::shadowFrameOnView() const
{
    // The tools edit the frame the canvas shows.
    const int slot = shadowSlotOnView();
    return slot >= 0 ? shadowSetOfView()->picAt(slot) : nullptr;
}

bool WindowEditing::editsShadowsOnView() const
{
    return wVehicle && wRichtung >= 0 && wRichtung < wVehicle->RotationCycles && CheckBoxSpri
        && CheckBoxSpri->isChecked();
}

bool WindowEditing::IsUndoAbleEditingMode() const
{
    const int mode = App::instance().gEditMode;
    return mode != App::EditModeNone && mode != App::EditModeCutoutDrag && mode != App::EditModePipette;
}

void WindowEditing::MouseDownAction(int x, int y, bool pressed, bool released)
{
    if (!editsShadowsOnView())
        return;
    const PicturePtr frame = shadowFrameOnView();
    if (!frame)
        return;
    // A cut-out floating over another frame than this one (its placing was
    // undone after the view changed) goes home first, as a step of its own:
    // each step then holds one frame together with the cut-out over it.
    if (pressed && IsUndoAbleEditingMode() && wCutout && cutoutHasFrame() && wCutoutFrame.lock() != frame)
        PlaceCutoutBeforeViewChange();
    // One undo step per gesture, taken on the press before anything changes:
    // the frame as it was, and the cut-out that floated over it.
    if (pressed && IsUndoAbleEditingMode() && UndoSteps::pushPicture(wUndoActual, frame))
        wUndoActual->keepCutout(wCutout, wCutoutX, wCutoutY, wCutoutFrame.lock());
    if (pressed) {
        wGestureFrame = frame;
        wGestureStep = wUndoActual.get();
    } else if (IsUndoAbleEditingMode() && (wGestureFrame.lock() != frame || wGestureStep != wUndoActual.get())) {
        // The gesture ends without another change.
        InactivateLineDrawingStartingPoint();
        if (released)
            Canvas1_Paint();
        return;
    }
    EditingAction(frame, x, y, pressed, released);
    if (pressed || released)
        MenuBar1::instance().EnableMenuItems();
}

void WindowEditing::InactivateLineDrawingStartingPoint()
{
    wStartX = -1;
    wStartY = -1;
    // The gesture the point belonged to is over: a drag or release that
    // still comes finds no start to draw from.
    wStartMode = -1;
    wStartFrame.reset();
}

void WindowEditing::PlaceCutoutBeforeUsingNewTool(const PicturePtr& g)
{
    if (!wCutout)
        return;
    // The cut-out goes back into the frame it came from, whatever is on view;
    // when that frame is gone, nowhere. Only a cut-out that never had a
    // frame (a pasted one) goes into g.
    const PicturePtr target = cutoutHasFrame() ? wCutoutFrame.lock() : g;
    if (target)
        CutoutPixels::drawPicture(*target, *wCutout, wCutoutX, wCutoutY);
    if (wVehicle)
        wVehicle->changedShadows = true;
    wCutout = nullptr;
    wCutoutFrame.reset();
}

PicturePtr WindowEditing::frameForCutout() const
{
    return cutoutHasFrame() ? wCutoutFrame.lock() : shadowFrameOnView();
}

bool WindowEditing::cutoutWaitsToBePlaced() const
{
    return wCutout && frameForCutout();
}

bool WindowEditing::cutoutHasFrame() const
{
    // Set once, whether or not the frame still exists.
    const std::weak_ptr<Picture> none;
    return wCutoutFrame.owner_before(none) || none.owner_before(wCutoutFrame);
}

void WindowEditing::SetPixelToColor(Picture* g, int x, int y, const QColor& c, bool mirror)
{
    if (!g)
        return;
    const PenPixels::Pen pen{App::instance().editPenSizeInRange(), wScale, valueOf(c)};
    PenPixels::CanvasMirror onCanvas{Canvas1 ? &Canvas1->surface() : nullptr, wBorder / 2, valueOf(c)};
    const bool painted = PenPixels::paintDot(*g, x, y, pen, mirror ? &onCanvas : nullptr);
    if (painted && mirror && Canvas1)
        Canvas1->showSurface();
}

void WindowEditing::SetPixelLine(Picture* g, int x1, int y1, int x2, int y2, bool mirror)
{
    if (!g)
        return;
    App& app = App::instance();
    const uint16_t value = valueOf(app.gEditForeColor);
    const PenPixels::Pen pen{app.editPenSizeInRange(), wScale, value};
    PenPixels::CanvasMirror onCanvas{Canvas1 ? &Canvas1->surface() : nullptr, wBorder / 2, value};
    PenPixels::paintLine(*g, x1, y1, x2, y2, pen, mirror ? &onCanvas : nullptr);
    if (mirror && Canvas1)
        Canvas1->showSurface();
}

void WindowEditing::FloodFill_linear(Picture* g, int x, int y, const QColor& c)
{
    if (!g)
        return;
    try {
        floodFill(*g, x, y, valueOf(c));
    } catch (const std::bad_alloc&) {
        // Out of memory for the work list: what is painted stays painted.
    }
}

namespace {

// Records the tool, zoom and frame a start point belongs to. The record
// lives from the press that sets it until the point is forgotten; a press of
// the cut-out tool left of or above the picture records "no point" (-1, -1).
struct StartPoint {
    static void set(WindowEditing& w, int x, int y, int mode, const PicturePtr& frame)
    {
        w.wStartX = x;
        w.wStartY = y;
        w.wStartMode = mode;
        w.wStartScale = w.wScale;
        w.wStartFrame = frame;
    }
    // The start was set under this tool, zoom and frame and is not forgotten.
    static bool held(const WindowEditing& w, int mode, const PicturePtr& frame)
    {
        return w.wStartMode == mode && w.wStartScale == w.wScale && w.wStartFrame.lock() == frame;
    }
    static bool isSet(const WindowEditing& w) { return w.wStartX >= 0 && w.wStartY >= 0; }
};

} // namespace

void WindowEditing::EditingAction(const PicturePtr& gp, int x, int y, bool pressed, bool released)
{
    if (!gp)
        return;
    App& app = App::instance();
    const int mode = app.gEditMode;
    if (mode < App::EditModeCutoutDefine || mode > App::EditModePipette)
        return;
    // A start point set under another tool, zoom or frame means nothing here.
    // A gesture that lost its start while the button was down (Undo, a load,
    // a change of zoom, view or window) ends without a figure: no figure is
    // drawn from a point that no longer holds, nor from the picture's corner.
    const bool startHeld = StartPoint::held(*this, mode, gp);
    if (!startHeld)
        InactivateLineDrawingStartingPoint();
    const bool startLost = !pressed && !startHeld;

    Picture* g = gp.get();
    const int s = wScale;
    const int hb = wBorder / 2;
    const bool drag = !pressed && !released;
    auto markChanged = [this] {
        if (wVehicle)
            wVehicle->changedShadows = true;
    };

    switch (mode) {
    case App::EditModeCutoutDefine:
        if (pressed) {
            PlaceCutoutBeforeUsingNewTool(gp);
            // Left of or above the picture the gesture starts without a
            // point: its box then reaches from the picture's corner.
            if (x >= 0 && y >= 0)
                StartPoint::set(*this, divTrunc(x, s), divTrunc(y, s), mode, gp);
            else
                StartPoint::set(*this, -1, -1, mode, gp);
            Canvas1_Paint();
        } else if (released) {
            const std::optional<QRect> box = CutoutPixels::cutoutBox(wStartX, wStartY, divTrunc(x, s), divTrunc(y, s),
                                                                     g->width(), g->height());
            if (box && !startLost) {
                wCutoutX = box->x();
                wCutoutY = box->y();
                wCutout = CutoutPixels::liftCutout(*g, *box, valueOf(app.gEditBackColor));
                wCutoutFrame = gp;
                // The frame has changed: the box now holds the background.
                markChanged();
            }
            InactivateLineDrawingStartingPoint();
            Canvas1_Paint();
        } else if (StartPoint::isSet(*this)) {
            Canvas1_Paint();
            drawRubberLines(Canvas1->surface(),
                            rectangleLines(hb + wStartX * s, hb + wStartY * s, x - wStartX * s, y - wStartY * s), 1);
            Canvas1->showSurface();
        }
        break;

    case App::EditModeCutoutDrag:
        if (!wCutout || (cutoutHasFrame() && wCutoutFrame.lock() != gp))
            break;
        if (pressed) {
            wCutoutDragX = divTrunc(x, s);
            wCutoutDragY = divTrunc(y, s);
        } else {
            const int px = divTrunc(x, s), py = divTrunc(y, s);
            wCutoutX += px - wCutoutDragX;
            wCutoutY += py - wCutoutDragY;
            wCutoutDragX = px;
            wCutoutDragY = py;
            InactivateLineDrawingStartingPoint();
            Canvas1_Paint();
        }
        break;

    case App::EditModePaintPixel:
    case App::EditModeErasePixel:
        PlaceCutoutBeforeUsingNewTool(gp);
        SetPixelToColor(g, x, y, mode == App::EditModePaintPixel ? app.gEditForeColor : app.gEditBackColor, true);
        markChanged();
        InactivateLineDrawingStartingPoint();
        if (released)
            Canvas1_Paint();
        break;

    case App::EditModeLine:
        PlaceCutoutBeforeUsingNewTool(gp);
        if (pressed) {
            // A start left of or above the picture is no start: the next
            // press begins a new line.
            if (!startHeld || !StartPoint::isSet(*this)) {
                StartPoint::set(*this, x, y, mode, gp);
                SetPixelToColor(g, x, y, app.gEditForeColor, false);
                markChanged();
            } else if (x != wStartX || y != wStartY) {
                SetPixelLine(g, wStartX, wStartY, x, y, false);
                markChanged();
                InactivateLineDrawingStartingPoint();
            }
        }
        Canvas1_Paint();
        break;

    case App::EditModeFloodFill:
        PlaceCutoutBeforeUsingNewTool(gp);
        if (pressed) {
            FloodFill_linear(g, divTrunc(x, s), divTrunc(y, s), app.gEditForeColor);
            markChanged();
            InactivateLineDrawingStartingPoint();
            Canvas1_Paint();
        }
        break;

    case App::EditModeBrush: {
        PlaceCutoutBeforeUsingNewTool(gp);
        const int w = app.editBrushWidthInRange() * s;
        std::optional<QPoint> end;
        switch (app.gEditBrushOrientation) {
        case App::BrushOrientationRegular: end = QPoint(x + w, y + w); break;
        case App::BrushOrientationAscending: end = QPoint(x - w, y + w); break;
        case App::BrushOrientationHorizontal: end = QPoint(x + w, y); break;
        case App::BrushOrientationVertical: end = QPoint(x, y + w); break;
        default: break;
        }
        if (end)
            SetPixelLine(g, x, y, end->x(), end->y(), true);
        markChanged();
        InactivateLineDrawingStartingPoint();
        if (released)
            Canvas1_Paint();
        break;
    }

    case App::EditModePipette: {
        // A point outside the picture picks nothing.
        const int px = divTrunc(x, s), py = divTrunc(y, s);
        if (!g->contains(px, py))
            break;
        app.gEditForeColor = App::IntegerToColor(g->at(px, py) & 0x7FFF);
        WindowTools::instance()->UpdateColorBevelbutton(0);
        break;
    }

    default: // the shape tools
        PlaceCutoutBeforeUsingNewTool(gp);
        if (pressed) {
            StartPoint::set(*this, x, y, mode, gp);
            Canvas1_Paint();
        } else if (released) {
            if (!startLost) {
                ShapeGeometry::drawShape(*g, mode, wStartX, wStartY, x, y,
                                         {app.editPenSizeInRange(), s, valueOf(app.gEditForeColor)});
                markChanged();
            }
            InactivateLineDrawingStartingPoint();
            Canvas1_Paint();
        } else if (drag && startHeld && StartPoint::isSet(*this)) {
            // A start left of or above the picture shows no rubber figure;
            // the release still draws the shape, clipped to the picture.
            Canvas1_Paint();
            std::vector<QLine> lines;
            if (mode == App::EditModeRectOpen || mode == App::EditModeRectFilled) {
                lines = rectangleLines(wStartX + hb, wStartY + hb, x - wStartX, y - wStartY);
            } else {
                std::vector<QPoint> c = ShapeGeometry::outlineCorners(mode, wStartX, wStartY, x, y);
                for (QPoint& p : c)
                    p += QPoint(hb, hb);
                for (size_t i = 0; i < c.size(); ++i)
                    lines.emplace_back(c[i], c[(i + 1) % c.size()]);
            }
            drawRubberLines(Canvas1->surface(), lines, app.editPenSizeInRange());
            Canvas1->showSurface();
        }
        break;
    }
}

#pragma once

#include "editor/window/WindowEditingFixture.h"

#include "support/PixelCells.h"

#include <QColor>

// An editor window with a CC2 set of `directions` frames of 20 x 16 pixels,
// every frame filled with Paper, drawing in red with a one-pixel pen, and
// the mouse gestures of the tools.
class EditingToolsTest : public WindowEditingTest {
protected:
    static constexpr uint16_t Ink = (31 << 10);       // red 248
    static inline const QColor InkColour{248, 0, 0};
    static constexpr uint16_t Paper = (2 << 10) | 2;  // the frame's own colour
    static inline const QColor BackColour{0, 0, 248};
    static constexpr uint16_t Back = 31;

    void SetUp() override
    {
        WindowEditingTest::SetUp();
        app().SetStartValues();
        app().gEditForeColor = InkColour;
        app().gEditBackColor = BackColour;
        giveShadows(*window->wVehicle, 2, 20, 16, 0, 0);
        for (int d = 0; d < 2; ++d)
            frame(d)->fill(Paper);
        window->Canvas1_Paint();
    }
    PicturePtr frame(int direction) const { return window->wVehicle->ShadowS->Pic[size_t(direction)]; }
    void tool(int mode) { app().gEditMode = mode; }
    void press(int x, int y) { window->MouseDownAction(x, y, true, false); }
    void drag(int x, int y) { window->MouseDownAction(x, y, false, false); }
    void release(int x, int y) { window->MouseDownAction(x, y, false, true); }
    // Lifts the cut-out (0, 0)-(3, 3) of the frame on view and inks it.
    void liftInkedCutout()
    {
        tool(App::EditModeCutoutDefine);
        press(0, 0);
        release(3, 3);
        ASSERT_TRUE(window->wCutout);
        window->wCutout->fill(Ink);
    }
    void click(int x, int y)
    {
        press(x, y);
        release(x, y);
    }
    bool undo() { return window->undoPending() && (window->_EditUndo_Action(), true); }

    // The pixels of a frame that hold a value.
    static PixelCells::Cells pixelsOf(const PicturePtr& p, uint16_t value) { return PixelCells::cellsOf(*p, value); }
    static PixelCells::Cells block(int x0, int y0, int x1, int y1) { return PixelCells::block(x0, y0, x1, y1); }
};

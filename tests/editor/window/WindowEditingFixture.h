#pragma once

#include "editor/window/WindowEditing.h"
#include "support/AppFixture.h"

#include <QPointer>

// A test with one editor window on a fresh App state, closed again at the end.
class WindowEditingTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        app().gEditMaxValueBorderWidth = 500;
        app().gEditWindowCount = 0;
        window = new WindowEditing();
    }
    void TearDown() override
    {
        for (WindowEditing* w : WindowEditing::openWindows()) {
            if (w->wVehicle) {
                w->wVehicle->changedGraphics = false;
                w->wVehicle->changedShadows = false;
            }
            w->close();
            delete w;
        }
        AppFixture::TearDown();
    }

    // A shadow set of `directions` frames of w x h pixels with hotpoint (hx, hy),
    // every frame filled with its own colour.
    static void giveShadows(VehicleTeamClass& v, int directions, int w, int h, int hx, int hy)
    {
        VehicleGraphicClass& s = *v.ShadowS;
        v.RotationCycles = directions;
        s.AnimCount[0] = directions;
        for (int d = 0; d < directions; ++d) {
            auto pic = makePicture(w, h);
            pic->fill(uint16_t(0x0100 + d));
            s.Pic[size_t(d)] = pic;
            s.HotX[size_t(d)] = hx;
            s.HotY[size_t(d)] = hy;
            s.AnimSeq[0][size_t(d)] = d;
        }
        s.PicCount = directions;
    }

    QPointer<WindowEditing> window;
};

#pragma once

#include "editor/selection/ClipboardPictures.h"
#include "editor/tools/EditingToolsFixture.h"

#include <QClipboard>
#include <QGuiApplication>

// An editor window of the tools' fixture, with an empty clipboard, a way to
// lift a box with the cut-out tool and pictures to put on the clipboard.
class SelectionTest : public EditingToolsTest {
protected:
    void SetUp() override
    {
        EditingToolsTest::SetUp();
        QGuiApplication::clipboard()->clear();
    }
    void TearDown() override
    {
        QGuiApplication::clipboard()->clear();
        EditingToolsTest::TearDown();
    }

    // Lifts the box from picture pixel (x0, y0) to (x1, y1) of the frame on
    // view with the cut-out tool (zoom 1), as the mouse does.
    void lift(int x0, int y0, int x1, int y1)
    {
        tool(App::EditModeCutoutDefine);
        press(x0 * window->wScale, y0 * window->wScale);
        release(x1 * window->wScale, y1 * window->wScale);
    }
    // Drags the floating cut-out by (dx, dy) pixels with the drag tool.
    void dragCutout(int dx, int dy)
    {
        tool(App::EditModeCutoutDrag);
        press(0, 0);
        release(dx * window->wScale, dy * window->wScale);
    }

    // A picture of w x h pixels, each pixel a value of its own.
    static PicturePtr pattern(int w, int h, uint16_t seed = 0x0421)
    {
        auto p = makePicture(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                p->set(x, y, uint16_t((seed + 37 * x + 1031 * y) & 0x7FFF));
        return p;
    }
    static void toClipboard(const PicturePtr& p) { ClipboardPictures::put(*p); }
    static PicturePtr fromClipboard() { return ClipboardPictures::take(); }
};

#pragma once

#include "editor/window/WindowEditing.h"
#include "support/EditorWindowsCleanup.h"
#include "support/AppFixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTest>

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
        closeEditorWindowsUnsaved();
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

    // Texture frames 0..frames-1 of 8 x 8 pixels, every hotpoint (1, 2, 3, 4).
    static void giveFrames(VehicleGraphicClass& g, int frames)
    {
        g.PicCount = frames;
        for (int i = 0; i < frames; ++i) {
            g.Pic[size_t(i)] = makePicture(8, 8);
            g.HotX[size_t(i)] = 1;
            g.HotY[size_t(i)] = 2;
            g.HotA[size_t(i)] = 3;
            g.HotB[size_t(i)] = 4;
        }
    }

    // The cell editor open on a list: the one shown (an editor the list has
    // let go of is hidden until it is deleted).
    static QLineEdit* openEditor(const QTableWidget* list)
    {
        for (QLineEdit* editor : list->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    // Lets the list finish what an edit started (closing the editor, the
    // rebuild after it).
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // The window in front with the keyboard focus, as the user has it.
    void activate()
    {
        window->show();
        // The first activation of an editor window shows the tool palette,
        // which the offscreen platform then makes the active window.
        for (int attempt = 0; attempt < 3; ++attempt) {
            settle();
            if (window->isActiveWindow())
                break;
            window->activateWindow();
            (void)QTest::qWaitForWindowActive(window.data(), 1000);
        }
        ASSERT_TRUE(window->isActiveWindow());
    }

    QPointer<WindowEditing> window;
};

#pragma once

#include "editor/window/WindowEditing.h"

// Closes and deletes every open editor window, its vehicle's changes
// dropped first so that no save question comes up. For the widget tests.
inline void closeEditorWindowsUnsaved()
{
    for (WindowEditing* w : WindowEditing::openWindows()) {
        if (w->wVehicle) {
            w->wVehicle->changedGraphics = false;
            w->wVehicle->changedShadows = false;
        }
        w->close();
        delete w;
    }
}

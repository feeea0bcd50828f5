// Placeholders for editor window members that other subsystems define: the
// window builds, opens and shows its view with them, and each one goes away
// when its real definition lands in its own folder.

#include "editor/window/WindowEditing.h"

// ---- hotpoint lists and nudging (src/editor/hotpoints/)
void WindowEditing::BevelButtonHotCorr_Open(int) {}
void WindowEditing::BevelButtonHotCorr_Action(int) {}
void WindowEditing::ListBoxHotAll_CellAction(int, int, int) {}
void WindowEditing::ListBoxHotList_CellAction(int, int, int) {}



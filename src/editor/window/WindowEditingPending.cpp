// Placeholders for editor window members that other subsystems define: the
// window builds, opens and shows its view with them, and each one goes away
// when its real definition lands in its own folder.

#include "editor/window/WindowEditing.h"

// ---- drawing tools and undo (src/editor/tools/)
void WindowEditing::MouseDownAction(int, int, bool, bool) {}
void WindowEditing::UpdateCutoutBorder(Picture&, int) {}
void WindowEditing::InitUndoCircle() {}
bool WindowEditing::undoPending() const { return false; }
void WindowEditing::showKindOnToolPalette(const QString&) {}

// ---- hotpoint lists and nudging (src/editor/hotpoints/)
void WindowEditing::BevelButtonHotCorr_Open(int) {}
void WindowEditing::BevelButtonHotCorr_Action(int) {}
void WindowEditing::ListBoxHotAll_CellAction(int, int, int) {}
void WindowEditing::ListBoxHotList_CellAction(int, int, int) {}



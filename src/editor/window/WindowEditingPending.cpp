// Placeholders for editor window members that other subsystems define: the
// window builds, opens and shows its view with them, and each one goes away
// when its real definition lands in its own folder.

#include "editor/window/WindowEditing.h"



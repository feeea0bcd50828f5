#pragma once

class QWindow;

// What the window system is told of a window beyond what Qt tells it, on X11
// only; elsewhere (the offscreen platform of the tests, Wayland) nothing is
// done.
namespace X11Windows {

// Whether the program runs on an X11 display.
bool active();

// Tells the window manager at once which window the window belongs to
// (WM_TRANSIENT_FOR): its transient parent, or, without one, the program as
// a whole, as Qt tells it when it maps the window. Qt writes the property
// only when it maps a window; a window manager reads a change of it at any
// time and keeps the window above the one it belongs to.
void updateTransientFor(QWindow* window);

} // namespace X11Windows

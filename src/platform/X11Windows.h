#pragma once

#include <QPoint>
#include <functional>
#include <optional>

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

// Where the window's client area stands on the screen now, as the X server
// knows it: right after a window manager has placed and shown a window, Qt
// may not have heard of the place yet. Nothing where it cannot be asked.
std::optional<QPoint> clientPosition(QWindow* window);

// Calls covered, once the events of the moment are handled, whenever another
// window comes to cover the window, wholly or in part (a visibility change
// the window system reports). For the window managers that keep no window
// above the one it belongs to: the program keeps it there itself. A window
// watched already keeps the call it has.
void watchCovering(QWindow* window, std::function<void()> covered);

} // namespace X11Windows

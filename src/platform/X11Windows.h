#pragma once

#include <QPoint>
#include <QVector>
#include <functional>
#include <optional>

class QWindow;

// What the window system is told of a window beyond what Qt tells it, on X11
// only; elsewhere (the offscreen platform of the tests, Wayland) nothing is
// done.
namespace X11Windows {

// Whether the program runs on an X11 display.
bool active();

// Where the window's client area stands on the screen now, as the X server
// knows it: right after a window manager has placed and shown a window, Qt
// may not have heard of the place yet. Nothing where it cannot be asked.
std::optional<QPoint> clientPosition(QWindow* window);

// A window that serves every window of the program belongs to none of them
// for the window manager, which would otherwise minimise or hide it with
// them: xfwm4 hides the windows of a group that stay out of the taskbar when
// the last of its other windows is minimised, and window managers minimise
// the transients of a group with it. Qt puts every window into the
// program's group (WM_HINTS); this takes the window out of it, and is called
// before the window is mapped (a window manager reads the group once). A
// tool window that Qt names transient for the program's leader window is
// then transient for no window the window manager shows.
void leaveTheProgramsGroup(QWindow* window);

// Whether a window manager runs that keeps a window above the others on
// request (_NET_WM_STATE_ABOVE).
bool windowManagerKeepsWindowsAbove();
// Whether a window manager runs that restacks a window on request relative
// to another one (_NET_RESTACK_WINDOW).
bool windowManagerRestacksOnRequest();
// Asks the window manager to keep the window, which is on screen, above the
// others, or no longer.
void keepAbove(QWindow* window, bool above);

// The windows' places in the X server's stacking, each by the window that
// holds it at the root (its frame, or the window itself without a window
// manager): 0 the bottom-most window of the screen, -1 for a window that
// is not there.
QVector<int> stackingPlaces(const QVector<QWindow*>& windows);
// The same for windows given by their ids, the program's own or others'.
QVector<int> stackingPlacesOf(const QVector<quintptr>& windows);
// The window the window manager names as the active one when it is
// another program's; 0 when it is one of the program's or none is named.
quintptr activeWindowOfAnotherProgram();
// Puts the window right above the other one, through the window manager
// where there is one.
void stackRightAbove(QWindow* window, QWindow* below);
// Calls restacked, once the events of the moment are handled, whenever a
// window at the root is restacked, shown or hidden. One call at a time:
// the last one given.
void watchStacking(std::function<void()> restacked);

} // namespace X11Windows

#pragma once

#include <QPoint>
#include <QVector>
#include <functional>
#include <optional>

class QObject;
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

// A tool window of the program (Qt::Tool: a utility window in the program's
// group) is named transient for the program's group as the conventions
// between programs and window managers spell it: WM_TRANSIENT_FOR the root
// window. Qt names its own leader window there, a window that is never
// shown and that several window managers take for no window at all, so
// that they keep the tool window neither above the program's windows nor
// with them. Qt writes the property whenever it maps the window: called
// before each show.
void beTransientForTheGroup(QWindow* window);
// Tells Qt where the window manager put the window, which is on screen,
// when Qt does not know: icewm moves the frame of a group transient it
// places without telling the window, whose menus then open where Qt
// believes it stands. As the window manager should have told it (a
// synthetic ConfigureNotify).
void tellQtWhereItStands(QWindow* window);
// Asks, before the window is shown, that it stay out of taskbars, pagers and
// the window manager's window list (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER), beside what Qt asks for it.
void stayOutOfTaskbars(QWindow* window);

// The workspace the window manager shows the window on (_NET_WM_DESKTOP,
// 0xFFFFFFFF on every one); none where it names none.
std::optional<quint32> workspaceOf(QWindow* window);
// Whether the window is on the workspace the user is on (or on every one),
// as far as the window manager tells; true where it tells nothing.
bool onTheCurrentWorkspace(QWindow* window);
// Asks the window manager to show the window, which is on screen, on that
// workspace.
void moveToWorkspace(QWindow* window, quint32 workspace);
// Calls changed, once the events of the moment are handled, with each
// window of the program whose workspace the window manager changed, and
// with none when the user went to another workspace or the desktop was
// shown or put away. The call ends with its owner.
void watchWorkspaces(QObject* owner, std::function<void(QWindow* window)> changed);

// Whether a window manager runs that follows the conventions of today's
// desktops (it names its supporting window on the root) and keeps a
// program's windows that are transient for its group above the program's
// other windows (all do but fluxbox). Kept, and looked at again when the
// root's properties say that a window manager came or went.
bool windowManagerKeepsGroupTransientsAbove();
// Whether the window manager shows the desktop now, the windows put away
// (_NET_SHOWING_DESKTOP).
bool showingTheDesktop();

// The windows' places in the X server's stacking, each by the window that
// holds it at the root (its frame, or the window itself without a window
// manager): 0 the bottom-most window of the screen, -1 for a window that
// is not there.
QVector<int> stackingPlaces(const QVector<QWindow*>& windows);
// Puts the window right above the other one: a request to the window
// manager where one holds the window in a frame (fluxbox is asked to put
// the other right below it), else to the X server.
void stackRightAbove(QWindow* window, QWindow* below);

// Calls restacked, once the events of the moment are handled, whenever a
// window at the root is restacked or shown, with the windows at the root
// that moved (as heldAtTheRoot names them). Only while the
// window manager does not keep the program's group transients above (where
// it does, the root's changes are not asked for at all). The call ends
// with its owner.
void watchStacking(QObject* owner, std::function<void(const QVector<quintptr>& moved)> restacked);
// The window at the root that holds the window (its frame, or the window
// itself), as the ids watchStacking reports; 0 where there is none.
quintptr heldAtTheRoot(QWindow* window);

} // namespace X11Windows

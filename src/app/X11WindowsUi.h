#pragma once

#include <QHash>
#include <QPoint>
#include <QRect>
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

// Names the window's transient owner, before it is shown or while it is on
// screen. For the program's group: WM_TRANSIENT_FOR the root window, as the
// conventions between programs and window managers spell it; a tool window
// (Qt::Tool, a utility window in the program's group) so named is kept above
// the program's windows. Qt names its own leader window there, a window
// that is never shown and that several window managers take for no window
// at all. Otherwise that leader, as Qt names it. Qt writes the property
// whenever it maps the window, from what it is told here.
void nameTransientOwner(QWindow* window, bool theGroup);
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

// What the window manager changed of the workspaces since the last notice.
struct WorkspaceNotice {
    bool switched = false;         // the user went to another workspace
    bool desktop = false;          // the desktop was shown or put away
    QVector<QWindow*> moved;       // the program's windows put on another workspace
};
// Calls changed once the events of the moment are handled, with all that
// changed meanwhile. The call ends with its owner.
void watchWorkspaces(QObject* owner, std::function<void(const WorkspaceNotice&)> changed);

// Whether a window manager runs that follows the conventions of today's
// desktops: it names its supporting window on the root, and that window
// names itself.
bool windowManagerFollowsConventions();
// Calls changed, a moment after the events that tell of it, whenever the
// window manager that runs is not the one before: one came where none ran,
// one replaced another, or the one that ran is gone (the X server then puts
// the program's windows back at the root). The call ends with its owner.
void watchWindowManager(QObject* owner, std::function<void()> changed);
// Whether the window manager shows the window fullscreen now, as it says on
// the window (Qt misses the end of it where the window manager deletes the
// window's states rather than emptying them, as fluxbox does).
bool fullscreen(QWindow* window);
// Whether the window manager shows the desktop now, the windows put away
// (_NET_SHOWING_DESKTOP).
bool showingTheDesktop();

// The windows' places in the X server's stacking, each by the window that
// holds it at the root (its frame, or the window itself without a window
// manager): 0 the bottom-most window of the screen, -1 for a window that
// is not there.
QVector<int> stackingPlaces(const QVector<QWindow*>& windows);
// Asks that the window be put right above the other one: of the window
// manager, in terms of the two programs' windows, as the conventions want
// it asked (a ConfigureRequest sent to the root) where one holds the window
// in a frame, else of the X server.
void stackRightAbove(QWindow* window, QWindow* below);
// Raises the window to the top of the windows of its kind, where the window
// manager takes no request to put it above a window: into the state of the
// windows kept above others and straight back out of it (fluxbox puts a
// window back at the top of its layer).
void raiseThroughTheAboveState(QWindow* window);
// Whether a window of another program that the window manager manages, on
// screen and among the ordinary windows (neither kept above others nor a
// dock), stands above the window. True where the window manager names no
// windows it manages.
bool anotherProgramsWindowAbove(QWindow* window);

// Calls restacked, once the events of the moment are handled, when one of
// the windows that watched() names is raised, lowered or shown anew at the
// root (its frame, or the window itself without a window manager), also
// when one is first watched while on screen. Its own moves and other
// programs' windows do not call it: the X server tells the program of its
// own windows' frames only. The call ends with its owner.
void watchStacking(QObject* owner, std::function<QVector<QWindow*>()> watched, std::function<void()> restacked);
// The windows that watched() names, or the frames that hold them, changed:
// they are looked at again.
void updateStackingWatch();

// Which changes of a frame at the root are restacks. The X server tells of
// each change of a frame with its place and size and the window right below
// it, not with what changed: a change that keeps the place and size was a
// restack, and so was one that put another window right below it; one that
// moved or resized the frame and kept the window below was none (a drag
// tells of a change at every motion).
class RestackNotices {
public:
    // The frame now stands at these bounds, right above the window below
    // (0: the bottom of the screen): whether it was restacked. Its first
    // notice counts as one.
    bool configured(quintptr frame, const QRect& bounds, quintptr below);
    void forget(quintptr frame);

private:
    struct Known {
        QRect bounds;
        quintptr below;
    };
    QHash<quintptr, Known> known_;
};

} // namespace X11Windows

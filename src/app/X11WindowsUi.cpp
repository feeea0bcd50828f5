#include "app/X11WindowsUi.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QSet>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#ifdef UMBRAK_HAS_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#endif

namespace X11Windows {

bool RestackNotices::configured(quintptr frame, const QRect& bounds, quintptr below)
{
    const auto known = known_.constFind(frame);
    const bool restacked = known == known_.constEnd() || known->below != below || known->bounds == bounds;
    known_.insert(frame, {bounds, below});
    return restacked;
}

void RestackNotices::forget(quintptr frame)
{
    known_.remove(frame);
}

#ifdef UMBRAK_HAS_XCB

namespace {

// How long after the events that tell of a window manager coming or going it
// is asked which one runs: a window manager that starts frames the windows
// it finds and names itself on the root in the same moments.
constexpr int WindowManagerSettleMilliseconds = 300;

xcb_connection_t* connection()
{
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* c)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

// A reply of the X server, freed with it.
template <typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <typename Reply>
Owned<Reply> owned(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}

// The atoms the program names, asked for once, all in one go.
struct Atoms {
    xcb_atom_t supportingWmCheck = XCB_ATOM_NONE;
    xcb_atom_t state = XCB_ATOM_NONE;
    xcb_atom_t stateAbove = XCB_ATOM_NONE;
    xcb_atom_t stateFullscreen = XCB_ATOM_NONE;
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t skipPager = XCB_ATOM_NONE;
    xcb_atom_t desktop = XCB_ATOM_NONE;
    xcb_atom_t currentDesktop = XCB_ATOM_NONE;
    xcb_atom_t showingDesktop = XCB_ATOM_NONE;
    xcb_atom_t clientList = XCB_ATOM_NONE;
    xcb_atom_t windowType = XCB_ATOM_NONE;
    xcb_atom_t windowTypeDock = XCB_ATOM_NONE;
    xcb_atom_t clientLeader = XCB_ATOM_NONE;

    static const Atoms& of(xcb_connection_t* c)
    {
        static xcb_connection_t* askedOf = nullptr;
        static Atoms atoms;
        if (askedOf == c)
            return atoms;
        askedOf = c;
        const char* names[] = {"_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE", "_NET_WM_STATE_ABOVE",
                               "_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER",
                               "_NET_WM_DESKTOP", "_NET_CURRENT_DESKTOP", "_NET_SHOWING_DESKTOP", "_NET_CLIENT_LIST",
                               "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_DOCK", "WM_CLIENT_LEADER"};
        xcb_atom_t* into[] = {&atoms.supportingWmCheck, &atoms.state,          &atoms.stateAbove,
                              &atoms.stateFullscreen,   &atoms.skipTaskbar,    &atoms.skipPager,
                              &atoms.desktop,           &atoms.currentDesktop, &atoms.showingDesktop,
                              &atoms.clientList,        &atoms.windowType,     &atoms.windowTypeDock,
                              &atoms.clientLeader};
        static_assert(std::size(names) == std::size(into));
        xcb_intern_atom_cookie_t cookies[std::size(names)];
        for (size_t i = 0; i < std::size(names); ++i)
            cookies[i] = xcb_intern_atom(c, 0, uint16_t(strlen(names[i])), names[i]);
        for (size_t i = 0; i < std::size(names); ++i) {
            const auto reply = owned(xcb_intern_atom_reply(c, cookies[i], nullptr));
            *into[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        }
        return atoms;
    }
};

// The values of a property made of 32-bit items (windows, atoms, numbers) of
// that type, at most max of them; none where the window has no such
// property, or is gone.
QVector<quint32> property32(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                            uint32_t max)
{
    const auto reply =
        owned(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, max), nullptr));
    if (!reply || reply->format != 32 || reply->type != type)
        return {};
    const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
    const int count = std::min(xcb_get_property_value_length(reply.get()) / int(sizeof(quint32)), int(max));
    return QVector<quint32>(values, values + count);
}

// The first window of the property, none when it has none.
xcb_window_t windowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    const QVector<quint32> values = property32(c, window, property, XCB_ATOM_WINDOW, 1);
    return values.isEmpty() ? xcb_window_t(XCB_WINDOW_NONE) : xcb_window_t(values.first());
}

// The number the property holds; none when it holds none.
std::optional<quint32> cardinalProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    const QVector<quint32> values = property32(c, window, property, XCB_ATOM_CARDINAL, 1);
    return values.isEmpty() ? std::nullopt : std::optional<quint32>(values.first());
}

// Sends an event to the window, as the X server carries it: 32 bytes,
// whatever the size of the structure that describes it.
template <typename Event>
void sendEvent(xcb_connection_t* c, xcb_window_t to, uint32_t mask, const Event& event)
{
    static_assert(sizeof(Event) <= 32);
    char bytes[32] = {};
    std::memcpy(bytes, &event, sizeof event);
    xcb_send_event(c, 0, to, mask, bytes);
    xcb_flush(c);
}

// A request to the window manager, as the conventions want it made: an event
// sent to the root window, which the window manager alone takes.
template <typename Event>
void askTheWindowManager(xcb_connection_t* c, const Event& event)
{
    sendEvent(c, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY, event);
}

// A client message about the window to the window manager; the program
// itself asks (source indication 1) where the message names who asks.
void askTheWindowManager(xcb_connection_t* c, xcb_window_t window, xcb_atom_t type,
                         std::initializer_list<quint32> data)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::copy_n(data.begin(), std::min<size_t>(data.size(), 5), message.data.data32);
    askTheWindowManager(c, message);
}

// The window that holds the window at the root: the frame a window manager
// put around it, else the window itself.
xcb_window_t atTheRoot(xcb_connection_t* c, xcb_window_t window, xcb_window_t root)
{
    for (int depth = 0; depth < 16 && window != XCB_WINDOW_NONE; ++depth) {
        const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
        if (!tree)
            return XCB_WINDOW_NONE;
        if (tree->parent == root)
            return window;
        window = tree->parent;
    }
    return XCB_WINDOW_NONE;
}

// The window manager that runs and follows the conventions, known by the
// window it names on the root, which names itself (one that has gone leaves
// the name of a window that is gone; one that starts, even the same one,
// names a window of its own); none where none does.
std::optional<xcb_window_t> askForTheWindowManager(xcb_connection_t* c)
{
    const xcb_atom_t check = Atoms::of(c).supportingWmCheck;
    const xcb_window_t own = windowProperty(c, rootOf(c), check);
    if (own == XCB_WINDOW_NONE || windowProperty(c, own, check) != own)
        return std::nullopt;
    return own;
}

// The windows at the root as the X server stacks them, the bottom-most
// first.
struct RootStacking {
    explicit RootStacking(xcb_connection_t* c)
        : tree(owned(xcb_query_tree_reply(c, xcb_query_tree(c, rootOf(c)), nullptr)))
    {
    }
    bool known() const { return tree != nullptr; }
    // The place of the window at the root that holds the window (0 the
    // bottom-most), -1 for one that is not there.
    int placeOf(xcb_connection_t* c, xcb_window_t window) const
    {
        const xcb_window_t held = atTheRoot(c, window, rootOf(c));
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        const int count = xcb_query_tree_children_length(tree.get());
        const auto at = std::find(children, children + count, held);
        return held == XCB_WINDOW_NONE || at == children + count ? -1 : int(at - children);
    }

    Owned<xcb_query_tree_reply_t> tree;
};

// Keeps what the program knows of the window manager (from the root's
// properties, which Qt asks for, and from the frames put around the
// program's windows), and hands what changes to the calls that want it:
// the workspaces, the window manager itself, and the stacking of the
// program's own windows at the root.
class RootWatch : public QAbstractNativeEventFilter {
public:
    static RootWatch& instance()
    {
        static RootWatch* watch = [] {
            auto* w = new RootWatch();
            QCoreApplication::instance()->installNativeEventFilter(w);
            return w;
        }();
        return *watch;
    }

    std::optional<xcb_window_t> windowManager(xcb_connection_t* c)
    {
        if (!known_) {
            windowManager_ = askForTheWindowManager(c);
            known_ = true;
        }
        return windowManager_;
    }

    void setWorkspacesCall(QObject* owner, std::function<void(const WorkspaceNotice&)> changed)
    {
        workspacesOwner_ = owner;
        workspacesChanged_ = std::move(changed);
    }

    void setWindowManagerCall(QObject* owner, std::function<void()> changed)
    {
        windowManagerOwner_ = owner;
        windowManagerChanged_ = std::move(changed);
    }

    void setStackingCall(QObject* owner, std::function<QVector<QWindow*>()> watched, std::function<void()> restacked)
    {
        stackingOwner_ = owner;
        watched_ = std::move(watched);
        restacked_ = std::move(restacked);
        if (!watching_)
            openTheWatchingConnection();
        updateFrames();
    }

    // The frames that hold the windows watched now get their changes told;
    // one not watched before counts as shown anew.
    void updateFrames()
    {
        xcb_connection_t* c = connection();
        if (!c || !watching_ || !stackingOwner_ || !watched_)
            return;
        const xcb_window_t root = rootOf(c);
        QSet<quintptr> now;
        for (QWindow* window : watched_())
            if (window && window->handle())
                if (const xcb_window_t frame = atTheRoot(c, xcb_window_t(window->winId()), root))
                    now.insert(frame);
        const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        const uint32_t nothing = 0;
        bool anew = false;
        for (const quintptr frame : now) {
            if (frames_.contains(frame))
                continue;
            xcb_change_window_attributes(watching_, xcb_window_t(frame), XCB_CW_EVENT_MASK, &structure);
            anew = true;
        }
        for (const quintptr frame : std::as_const(frames_)) {
            if (now.contains(frame))
                continue;
            // A frame the window manager destroyed gives an error here, read
            // and dropped with the events.
            xcb_change_window_attributes(watching_, xcb_window_t(frame), XCB_CW_EVENT_MASK, &nothing);
            notices_.forget(frame);
        }
        frames_ = now;
        xcb_flush(watching_);
        if (anew)
            tellOfARestack();
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // Every event of the program comes here (each move of the mouse):
        // only the framing of its windows and a change of a property are
        // looked at. Qt goes on with these events too.
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t type = event->response_type & 0x7F;
        if (type == XCB_REPARENT_NOTIFY) {
            // One of the program's windows was put into a frame, or back at
            // the root: also what a window manager that starts or ends does.
            const auto* reparent = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
            if (reparent->event == reparent->window)
                windowManagerMayHaveChanged();
            return false;
        }
        if (type != XCB_PROPERTY_NOTIFY)
            return false;
        xcb_connection_t* c = connection();
        if (!c)
            return false;
        const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        const Atoms& atoms = Atoms::of(c);
        const bool ofTheRoot = property->window == rootOf(c);
        if (ofTheRoot && property->atom == atoms.supportingWmCheck) {
            windowManagerMayHaveChanged();
        } else if (workspacesOwner_ && (property->atom == atoms.desktop || ofTheRoot)) {
            if (!ofTheRoot)
                notice_.moved << WId(property->window);
            else if (property->atom == atoms.currentDesktop)
                notice_.switched = true;
            else if (property->atom == atoms.showingDesktop)
                notice_.desktop = true;
            else
                return false;
            tellOfTheWorkspaces();
        }
        return false;
    }

private:
    // What came of the workspaces since the last notice, the windows by
    // their ids.
    struct PendingNotice {
        bool switched = false;
        bool desktop = false;
        QVector<WId> moved;
    };

    // Calls the owner's call once the events of the moment are handled,
    // once however often it is asked meanwhile.
    static void onceTheEventsAreHandled(bool& pending, QObject* owner, std::function<void()> call)
    {
        if (pending || !owner)
            return;
        pending = true;
        QMetaObject::invokeMethod(
            owner,
            [&pending, call = std::move(call)] {
                pending = false;
                call();
            },
            Qt::QueuedConnection);
    }

    // One notice for all that changed while the events of the moment are
    // handled.
    void tellOfTheWorkspaces()
    {
        onceTheEventsAreHandled(noticePending_, workspacesOwner_, [this] {
            const PendingNotice pending = std::exchange(notice_, {});
            if (!workspacesChanged_)
                return;
            WorkspaceNotice notice;
            notice.switched = pending.switched;
            notice.desktop = pending.desktop;
            for (QWindow* own : QGuiApplication::allWindows())
                if (own->handle() && pending.moved.contains(own->winId()))
                    notice.moved << own;
            if (notice.switched || notice.desktop || !notice.moved.isEmpty())
                workspacesChanged_(notice);
        });
    }

    // Once the window manager has had a moment to frame the windows and name
    // itself: asked anew which one runs, and the frames of the windows
    // watched looked for again.
    void windowManagerMayHaveChanged()
    {
        if (askAgainPending_ || !qApp)
            return;
        askAgainPending_ = true;
        QTimer::singleShot(WindowManagerSettleMilliseconds, qApp, [this] {
            askAgainPending_ = false;
            xcb_connection_t* c = connection();
            if (!c)
                return;
            const std::optional<xcb_window_t> before = windowManager_;
            const bool wasKnown = known_;
            known_ = false;
            const std::optional<xcb_window_t> now = windowManager(c);
            updateFrames();
            if (wasKnown && before != now && windowManagerOwner_ && windowManagerChanged_)
                windowManagerChanged_();
        });
    }

    // The changes of the frames come over a connection of the program's
    // own, so that Qt sees none of them: it would take a move at the root
    // for a change of the screens.
    void openTheWatchingConnection()
    {
        watching_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(watching_)) {
            xcb_disconnect(watching_);
            watching_ = nullptr;
            return;
        }
        auto* notifier = new QSocketNotifier(xcb_get_file_descriptor(watching_), QSocketNotifier::Read, qApp);
        QObject::connect(notifier, &QSocketNotifier::activated, notifier, [this] { readTheFramesChanges(); });
    }

    void readTheFramesChanges()
    {
        bool restacked = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(watching_)) {
            switch (event->response_type & 0x7F) {
            case XCB_CONFIGURE_NOTIFY: {
                const auto* told = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
                const QRect bounds(told->x, told->y, told->width + 2 * told->border_width,
                                   told->height + 2 * told->border_width);
                if (frames_.contains(told->window) && notices_.configured(told->window, bounds, told->above_sibling))
                    restacked = true;
                break;
            }
            case XCB_MAP_NOTIFY:
                restacked |= frames_.contains(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
                break;
            case XCB_CIRCULATE_NOTIFY:
                restacked |= frames_.contains(reinterpret_cast<const xcb_circulate_notify_event_t*>(event)->window);
                break;
            case XCB_DESTROY_NOTIFY: {
                const xcb_window_t gone = reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
                frames_.remove(gone);
                notices_.forget(gone);
                break;
            }
            default:
                break;
            }
            std::free(event);
        }
        if (restacked)
            tellOfARestack();
    }

    void tellOfARestack()
    {
        onceTheEventsAreHandled(restackPending_, stackingOwner_, [this] {
            if (restacked_)
                restacked_();
        });
    }

    bool known_ = false;
    std::optional<xcb_window_t> windowManager_;
    bool askAgainPending_ = false;
    QPointer<QObject> windowManagerOwner_;
    std::function<void()> windowManagerChanged_;

    QPointer<QObject> workspacesOwner_;
    std::function<void(const WorkspaceNotice&)> workspacesChanged_;
    PendingNotice notice_;
    bool noticePending_ = false;

    xcb_connection_t* watching_ = nullptr;  // the connection that hears of the frames' changes
    QPointer<QObject> stackingOwner_;
    std::function<QVector<QWindow*>()> watched_;
    std::function<void()> restacked_;
    QSet<quintptr> frames_;  // the frames that hold the windows watched
    RestackNotices notices_;
    bool restackPending_ = false;
};

// The root window as a window of Qt's, for Qt to name it where it names a
// window's transient parent. Made once; it ends with the event loop.
QWindow* rootWindow(xcb_connection_t* c)
{
    static QPointer<QWindow> root;
    if (!root) {
        root = QWindow::fromWinId(WId(rootOf(c)));
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, root, [] { delete root.data(); });
    }
    return root;
}

} // namespace

bool active()
{
    return connection() != nullptr;
}

std::optional<QPoint> clientPosition(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle())
        return std::nullopt;
    const auto reply = owned(xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, xcb_window_t(window->winId()), rootOf(c), 0, 0), nullptr));
    if (!reply)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

void nameTransientOwner(QWindow* window, bool theGroup)
{
    xcb_connection_t* c = connection();
    if (!c || !window)
        return;
    QWindow* owner = theGroup ? rootWindow(c) : nullptr;
    if (window->transientParent() != owner)
        window->setTransientParent(owner);
    if (!window->handle() || !window->isVisible())
        return;
    // On screen: Qt writes what it was told only when it maps the window
    // again. Without an owner it names the program's leader.
    const auto own = xcb_window_t(window->winId());
    const xcb_window_t named = theGroup ? rootOf(c) : windowProperty(c, own, Atoms::of(c).clientLeader);
    if (named == XCB_WINDOW_NONE || windowProperty(c, own, XCB_ATOM_WM_TRANSIENT_FOR) == named)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, own, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &named);
    xcb_flush(c);
}

void tellQtWhereItStands(QWindow* window)
{
    const std::optional<QPoint> stands = clientPosition(window);
    xcb_connection_t* c = connection();
    if (!c || !stands || window->geometry().topLeft() == *stands)
        return;
    const QRect known = window->geometry();
    xcb_configure_notify_event_t told {};
    told.response_type = XCB_CONFIGURE_NOTIFY;
    told.event = xcb_window_t(window->winId());
    told.window = told.event;
    told.x = int16_t(stands->x());
    told.y = int16_t(stands->y());
    told.width = uint16_t(known.width());
    told.height = uint16_t(known.height());
    sendEvent(c, told.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, told);
}

void stayOutOfTaskbars(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle())
        return;
    const Atoms& atoms = Atoms::of(c);
    const auto own = xcb_window_t(window->winId());
    // What the window asks for already stays: Qt adds its own states to
    // those it finds when it maps the window.
    QVector<quint32> states = property32(c, own, atoms.state, XCB_ATOM_ATOM, 64);
    const int before = states.size();
    for (const xcb_atom_t wanted : {atoms.skipTaskbar, atoms.skipPager})
        if (wanted != XCB_ATOM_NONE && !states.contains(wanted))
            states << wanted;
    if (states.size() == before)
        return;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, own, atoms.state, XCB_ATOM_ATOM, 32, uint32_t(states.size()),
                        states.constData());
    xcb_flush(c);
}

std::optional<quint32> workspaceOf(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle())
        return std::nullopt;
    return cardinalProperty(c, xcb_window_t(window->winId()), Atoms::of(c).desktop);
}

bool onTheCurrentWorkspace(QWindow* window)
{
    xcb_connection_t* c = connection();
    const std::optional<quint32> workspace = workspaceOf(window);
    if (!c || !workspace || *workspace == 0xFFFFFFFF)
        return true;
    const std::optional<quint32> current = cardinalProperty(c, rootOf(c), Atoms::of(c).currentDesktop);
    return !current || *current == *workspace;
}

void moveToWorkspace(QWindow* window, quint32 workspace)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle())
        return;
    askTheWindowManager(c, xcb_window_t(window->winId()), Atoms::of(c).desktop, {workspace, 1});
}

void watchWorkspaces(QObject* owner, std::function<void(const WorkspaceNotice&)> changed)
{
    if (connection())
        RootWatch::instance().setWorkspacesCall(owner, std::move(changed));
}

bool windowManagerFollowsConventions()
{
    xcb_connection_t* c = connection();
    return c && RootWatch::instance().windowManager(c).has_value();
}

void watchWindowManager(QObject* owner, std::function<void()> changed)
{
    if (xcb_connection_t* c = connection()) {
        RootWatch::instance().windowManager(c);
        RootWatch::instance().setWindowManagerCall(owner, std::move(changed));
    }
}

bool fullscreen(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle())
        return window && (window->windowStates() & Qt::WindowFullScreen);
    const Atoms& atoms = Atoms::of(c);
    return property32(c, xcb_window_t(window->winId()), atoms.state, XCB_ATOM_ATOM, 64).contains(atoms.stateFullscreen);
}

bool showingTheDesktop()
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    const std::optional<quint32> showing = cardinalProperty(c, rootOf(c), Atoms::of(c).showingDesktop);
    return showing && *showing != 0;
}

QVector<int> stackingPlaces(const QVector<QWindow*>& windows)
{
    QVector<int> places(windows.size(), -1);
    xcb_connection_t* c = connection();
    if (!c)
        return places;
    const RootStacking stacking(c);
    if (!stacking.known())
        return places;
    for (int i = 0; i < windows.size(); ++i)
        if (windows[i] && windows[i]->handle())
            places[i] = stacking.placeOf(c, xcb_window_t(windows[i]->winId()));
    return places;
}

void stackRightAbove(QWindow* window, QWindow* below)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle() || !below || !below->handle())
        return;
    const xcb_window_t root = rootOf(c);
    const auto own = xcb_window_t(window->winId());
    const auto sibling = xcb_window_t(below->winId());
    if (atTheRoot(c, own, root) == own) {
        // No window manager holds it: the two are siblings at the root. A
        // request the server refuses is dropped here, not reported.
        const uint32_t values[] = {sibling, XCB_STACK_MODE_ABOVE};
        const xcb_void_cookie_t cookie =
            xcb_configure_window_checked(c, own, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
        std::free(xcb_request_check(c, cookie));
        return;
    }
    // The window manager's frames are the siblings: it is asked in terms of
    // the two programs' windows, by a request sent to the root.
    xcb_configure_request_event_t request {};
    request.response_type = XCB_CONFIGURE_REQUEST;
    request.stack_mode = XCB_STACK_MODE_ABOVE;
    request.parent = root;
    request.window = own;
    request.sibling = sibling;
    request.value_mask = XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE;
    askTheWindowManager(c, request);
}

void raiseThroughTheAboveState(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle())
        return;
    const Atoms& atoms = Atoms::of(c);
    constexpr quint32 Remove = 0, Add = 1;
    for (const quint32 change : {Add, Remove})
        askTheWindowManager(c, xcb_window_t(window->winId()), atoms.state, {change, atoms.stateAbove, 0, 1});
}

bool anotherProgramsWindowAbove(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle())
        return true;
    const Atoms& atoms = Atoms::of(c);
    // The window manager's list of its windows says which windows are
    // another program's; the X server's stacking, where they stand (a
    // window manager may name its windows in the order they came, as
    // fluxbox does).
    const QVector<quint32> clients = property32(c, rootOf(c), atoms.clientList, XCB_ATOM_WINDOW, 4096);
    const RootStacking stacking(c);
    const int place = stacking.known() ? stacking.placeOf(c, xcb_window_t(window->winId())) : -1;
    if (clients.isEmpty() || place < 0)
        return true;
    QSet<quint32> own;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle())
            own.insert(quint32(w->winId()));
    for (const quint32 client : clients) {
        if (own.contains(client))
            continue;
        if (stacking.placeOf(c, client) <= place)
            continue;
        const xcb_window_t held = atTheRoot(c, client, rootOf(c));
        const auto attributes =
            owned(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, held), nullptr));
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        if (property32(c, client, atoms.state, XCB_ATOM_ATOM, 32).contains(atoms.stateAbove)
            || property32(c, client, atoms.windowType, XCB_ATOM_ATOM, 8).contains(atoms.windowTypeDock))
            continue;
        return true;
    }
    return false;
}

void watchStacking(QObject* owner, std::function<QVector<QWindow*>()> watched, std::function<void()> restacked)
{
    if (connection())
        RootWatch::instance().setStackingCall(owner, std::move(watched), std::move(restacked));
}

void updateStackingWatch()
{
    if (connection())
        RootWatch::instance().updateFrames();
}

#else

bool active()
{
    return false;
}

std::optional<QPoint> clientPosition(QWindow*)
{
    return std::nullopt;
}

void nameTransientOwner(QWindow*, bool) {}

void stayOutOfTaskbars(QWindow*) {}

void tellQtWhereItStands(QWindow*) {}

std::optional<quint32> workspaceOf(QWindow*)
{
    return std::nullopt;
}

bool onTheCurrentWorkspace(QWindow*)
{
    return true;
}

void moveToWorkspace(QWindow*, quint32) {}

void watchWorkspaces(QObject*, std::function<void(const WorkspaceNotice&)>) {}

bool windowManagerFollowsConventions()
{
    return false;
}

void watchWindowManager(QObject*, std::function<void()>) {}

bool fullscreen(QWindow* window)
{
    return window && (window->windowStates() & Qt::WindowFullScreen);
}

bool showingTheDesktop()
{
    return false;
}

QVector<int> stackingPlaces(const QVector<QWindow*>& windows)
{
    return QVector<int>(windows.size(), -1);
}

void stackRightAbove(QWindow*, QWindow*) {}

void raiseThroughTheAboveState(QWindow*) {}

bool anotherProgramsWindowAbove(QWindow*)
{
    return true;
}

void watchStacking(QObject*, std::function<QVector<QWindow*>()>, std::function<void()>) {}

void updateStackingWatch() {}

#endif

} // namespace X11Windows

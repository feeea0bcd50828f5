#include "app/X11WindowsUi.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPointer>
#include <QRect>
#include <QSocketNotifier>
#include <QWindow>

#ifdef UMBRAK_HAS_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#endif

namespace X11Windows {

#ifdef UMBRAK_HAS_XCB

namespace {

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
    xcb_atom_t skipTaskbar = XCB_ATOM_NONE;
    xcb_atom_t skipPager = XCB_ATOM_NONE;
    xcb_atom_t desktop = XCB_ATOM_NONE;
    xcb_atom_t currentDesktop = XCB_ATOM_NONE;
    xcb_atom_t showingDesktop = XCB_ATOM_NONE;
    xcb_atom_t name = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;
    xcb_atom_t restack = XCB_ATOM_NONE;

    static const Atoms& of(xcb_connection_t* c)
    {
        static xcb_connection_t* askedOf = nullptr;
        static Atoms atoms;
        if (askedOf == c)
            return atoms;
        askedOf = c;
        const char* names[] = {"_NET_SUPPORTING_WM_CHECK", "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
                               "_NET_WM_STATE_SKIP_PAGER", "_NET_WM_DESKTOP", "_NET_CURRENT_DESKTOP",
                               "_NET_SHOWING_DESKTOP", "_NET_WM_NAME", "UTF8_STRING", "_NET_RESTACK_WINDOW"};
        xcb_atom_t* into[] = {&atoms.supportingWmCheck, &atoms.state, &atoms.skipTaskbar, &atoms.skipPager,
                              &atoms.desktop, &atoms.currentDesktop, &atoms.showingDesktop, &atoms.name,
                              &atoms.utf8, &atoms.restack};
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

// The first window of the property, none when it has none.
xcb_window_t windowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    const auto reply =
        owned(xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr));
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= int(sizeof(xcb_window_t)))
        return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    return XCB_WINDOW_NONE;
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

// A window manager that runs names a window of its own on the root, and
// that window names itself; one that has gone leaves the name of a window
// that is gone.
// The name of the window manager that follows the conventions; none when
// none does.
std::optional<QByteArray> askForTheWindowManager(xcb_connection_t* c)
{
    const Atoms& atoms = Atoms::of(c);
    const xcb_window_t own = windowProperty(c, rootOf(c), atoms.supportingWmCheck);
    if (own == XCB_WINDOW_NONE || windowProperty(c, own, atoms.supportingWmCheck) != own)
        return std::nullopt;
    const auto reply =
        owned(xcb_get_property_reply(c, xcb_get_property(c, 0, own, atoms.name, atoms.utf8, 0, 64), nullptr));
    if (!reply)
        return QByteArray();
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

// Whether the window manager keeps the windows transient for a program's
// group above its other windows: one that follows the conventions does,
// except fluxbox, which by its own word knows no groups.
bool keepsGroupTransientsAbove(const std::optional<QByteArray>& windowManager)
{
    return windowManager && *windowManager != "Fluxbox";
}

// Keeps what the program knows of the window manager (from the root's
// properties, which Qt asks for), hands the changes of the workspaces to the
// one call that wants them, and the changes of the stacking at the root to
// the one call that wants those: the root's changes are asked for only
// while that call is given and the window manager does not keep the
// program's group transients above.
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

    std::optional<QByteArray> windowManager(xcb_connection_t* c)
    {
        if (!known_) {
            windowManager_ = askForTheWindowManager(c);
            known_ = true;
        }
        return windowManager_;
    }

    void setCall(QObject* owner, std::function<void(const QVector<quintptr>&)> restacked)
    {
        owner_ = owner;
        restacked_ = std::move(restacked);
        if (xcb_connection_t* c = connection())
            updateRootSelection(c);
    }

    void setWorkspacesCall(QObject* owner, std::function<void(QWindow*)> changed)
    {
        workspacesOwner_ = owner;
        workspaceChanged_ = std::move(changed);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        // Every event of the program comes here (each move of the mouse):
        // only a change of a property is looked at.
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
            return false;
        xcb_connection_t* c = connection();
        if (!c)
            return false;
        {
            // Qt goes on with these events too.
            const auto* property = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            const Atoms& atoms = Atoms::of(c);
            const bool ofTheRoot = property->window == rootOf(c);
            if (ofTheRoot && property->atom == atoms.supportingWmCheck) {
                // A window manager came or went.
                known_ = false;
                updateRootSelection(c);
            } else if (workspacesOwner_
                       && (property->atom == atoms.desktop
                           || (ofTheRoot
                               && (property->atom == atoms.currentDesktop
                                   || property->atom == atoms.showingDesktop)))) {
                const auto window = ofTheRoot ? WId(0) : WId(property->window);
                QMetaObject::invokeMethod(
                    workspacesOwner_.data(),
                    [this, window] {
                        if (!workspaceChanged_)
                            return;
                        if (!window) {
                            workspaceChanged_(nullptr);
                            return;
                        }
                        for (QWindow* own : QGuiApplication::allWindows())
                            if (own->handle() && own->winId() == window)
                                workspaceChanged_(own);
                    },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    // The root's changes come over a connection of the program's own, so
    // that Qt sees none of them: neither the moves at the root (it would
    // take one for a change of the screens) nor the requests that other
    // programs send the window manager about the program's windows, which
    // reach every client that asks for the root's changes and which Qt
    // would report as messages it does not know.
    void updateRootSelection(xcb_connection_t* c)
    {
        const bool wanted = owner_ && !keepsGroupTransientsAbove(windowManager(c));
        if (wanted == (watching_ != nullptr))
            return;
        moved_.clear();
        if (!wanted) {
            delete notifier_;
            notifier_ = nullptr;
            xcb_disconnect(watching_);
            watching_ = nullptr;
            return;
        }
        watching_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(watching_)) {
            xcb_disconnect(watching_);
            watching_ = nullptr;
            return;
        }
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(watching_, rootOf(watching_), XCB_CW_EVENT_MASK, &mask);
        xcb_flush(watching_);
        notifier_ = new QSocketNotifier(xcb_get_file_descriptor(watching_), QSocketNotifier::Read);
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { readTheRootsChanges(); });
    }

    void readTheRootsChanges()
    {
        const xcb_window_t root = rootOf(watching_);
        while (xcb_generic_event_t* event = xcb_poll_for_event(watching_)) {
            const uint8_t type = event->response_type & 0x7F;
            // Each of these names first the window it was asked for, then
            // the window it tells of.
            const auto* told = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
            if ((type == XCB_CONFIGURE_NOTIFY || type == XCB_MAP_NOTIFY || type == XCB_CIRCULATE_NOTIFY)
                && told->event == root && told->window != root)
                moved_ << quintptr(told->window);
            std::free(event);
        }
        if (!moved_.isEmpty() && !pending_ && owner_) {
            pending_ = true;
            QMetaObject::invokeMethod(
                owner_.data(),
                [this] {
                    pending_ = false;
                    const QVector<quintptr> moved = std::exchange(moved_, {});
                    if (owner_ && restacked_)
                        restacked_(moved);
                },
                Qt::QueuedConnection);
        }
    }

    bool known_ = false;
    std::optional<QByteArray> windowManager_;
    xcb_connection_t* watching_ = nullptr;  // the connection that hears of the root's changes
    QSocketNotifier* notifier_ = nullptr;
    bool pending_ = false;
    QPointer<QObject> owner_;
    std::function<void(const QVector<quintptr>&)> restacked_;
    QVector<quintptr> moved_;
    QPointer<QObject> workspacesOwner_;
    std::function<void(QWindow*)> workspaceChanged_;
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

void beTransientForTheGroup(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window)
        return;
    if (QWindow* root = rootWindow(c); root && window->transientParent() != root)
        window->setTransientParent(root);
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
    xcb_send_event(c, 0, told.window, XCB_EVENT_MASK_STRUCTURE_NOTIFY, reinterpret_cast<const char*>(&told));
    xcb_flush(c);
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
    QVector<xcb_atom_t> states;
    const auto reply =
        owned(xcb_get_property_reply(c, xcb_get_property(c, 0, own, atoms.state, XCB_ATOM_ATOM, 0, 64), nullptr));
    if (reply && reply->format == 32) {
        const auto* held = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / int(sizeof(xcb_atom_t));
        states = QVector<xcb_atom_t>(held, held + count);
    }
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
    const auto reply = owned(xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(window->winId()), Atoms::of(c).desktop, XCB_ATOM_CARDINAL, 0, 1),
        nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < int(sizeof(quint32)))
        return std::nullopt;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
}

bool onTheCurrentWorkspace(QWindow* window)
{
    xcb_connection_t* c = connection();
    const std::optional<quint32> workspace = workspaceOf(window);
    if (!c || !workspace || *workspace == 0xFFFFFFFF)
        return true;
    const auto reply = owned(xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootOf(c), Atoms::of(c).currentDesktop, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < int(sizeof(quint32)))
        return true;
    return *static_cast<const quint32*>(xcb_get_property_value(reply.get())) == *workspace;
}

void moveToWorkspace(QWindow* window, quint32 workspace)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle())
        return;
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = Atoms::of(c).desktop;
    message.data.data32[0] = workspace;
    message.data.data32[1] = 1; // asked by the program itself
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

void watchWorkspaces(QObject* owner, std::function<void(QWindow* window)> changed)
{
    if (connection())
        RootWatch::instance().setWorkspacesCall(owner, std::move(changed));
}

bool windowManagerKeepsGroupTransientsAbove()
{
    xcb_connection_t* c = connection();
    return c && keepsGroupTransientsAbove(RootWatch::instance().windowManager(c));
}

namespace {

// Whether a window manager runs that follows the conventions of today's
// desktops (it names its supporting window on the root, and that window
// names itself). Kept, and looked at again when the root's properties say
// that a window manager came or went.
bool windowManagerFollowsConventions()
{
    xcb_connection_t* c = connection();
    return c && RootWatch::instance().windowManager(c).has_value();
}

} // namespace

bool showingTheDesktop()
{
    xcb_connection_t* c = connection();
    if (!c)
        return false;
    const auto reply = owned(xcb_get_property_reply(
        c, xcb_get_property(c, 0, rootOf(c), Atoms::of(c).showingDesktop, XCB_ATOM_CARDINAL, 0, 1), nullptr));
    return reply && reply->format == 32 && xcb_get_property_value_length(reply.get()) >= int(sizeof(quint32))
           && *static_cast<const quint32*>(xcb_get_property_value(reply.get())) != 0;
}

quintptr heldAtTheRoot(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle())
        return 0;
    return quintptr(atTheRoot(c, xcb_window_t(window->winId()), rootOf(c)));
}

QVector<int> stackingPlaces(const QVector<QWindow*>& windows)
{
    QVector<int> places(windows.size(), -1);
    xcb_connection_t* c = connection();
    if (!c)
        return places;
    const xcb_window_t root = rootOf(c);
    const auto tree = owned(xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr));
    if (!tree)
        return places;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int i = 0; i < windows.size(); ++i) {
        const auto held = xcb_window_t(heldAtTheRoot(windows[i]));
        const auto at = std::find(children, children + count, held);
        if (held != XCB_WINDOW_NONE && at != children + count)
            places[i] = int(at - children);
    }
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
    if (windowManagerFollowsConventions()) {
        // fluxbox puts a window only below another on request: the other
        // goes right below it.
        xcb_client_message_event_t message {};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = sibling;
        message.type = Atoms::of(c).restack;
        message.data.data32[0] = 1; // asked by the program itself
        message.data.data32[1] = own;
        message.data.data32[2] = XCB_STACK_MODE_BELOW;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
        return;
    }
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
    // the two programs' windows, as the conventions between programs and
    // window managers want, by a request sent to the root.
    xcb_configure_request_event_t request {};
    request.response_type = XCB_CONFIGURE_REQUEST;
    request.stack_mode = XCB_STACK_MODE_ABOVE;
    request.parent = root;
    request.window = own;
    request.sibling = sibling;
    request.value_mask = XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(c);
}

void watchStacking(QObject* owner, std::function<void(const QVector<quintptr>& moved)> restacked)
{
    if (connection())
        RootWatch::instance().setCall(owner, std::move(restacked));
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

void beTransientForTheGroup(QWindow*) {}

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

void watchWorkspaces(QObject*, std::function<void(QWindow*)>) {}

bool windowManagerKeepsGroupTransientsAbove()
{
    return false;
}

bool showingTheDesktop()
{
    return false;
}

quintptr heldAtTheRoot(QWindow*)
{
    return 0;
}

QVector<int> stackingPlaces(const QVector<QWindow*>& windows)
{
    return QVector<int>(windows.size(), -1);
}

void stackRightAbove(QWindow*, QWindow*) {}

void watchStacking(QObject*, std::function<void(const QVector<quintptr>&)>) {}

#endif

} // namespace X11Windows

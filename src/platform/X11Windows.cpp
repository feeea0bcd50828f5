#include "platform/X11Windows.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMetaObject>
#include <QWindow>

#ifdef UMBRAK_HAS_XCB
#include <xcb/xcb.h>

#include <algorithm>
#include <initializer_list>
#include <cstdlib>
#include <cstring>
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

xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

xcb_window_t rootOf(xcb_connection_t* c)
{
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    return screen ? screen->root : xcb_window_t(XCB_WINDOW_NONE);
}

// The first window of the property, none when it has none.
xcb_window_t windowProperty(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property)
{
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, window, property, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    xcb_window_t result = XCB_WINDOW_NONE;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= int(sizeof(xcb_window_t)))
        result = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    free(reply);
    return result;
}

// The window that holds the window at the root: the frame a window manager
// put around it, else the window itself.
xcb_window_t atTheRoot(xcb_connection_t* c, xcb_window_t window, xcb_window_t root)
{
    for (int depth = 0; depth < 16 && window != XCB_WINDOW_NONE; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (!tree)
            return XCB_WINDOW_NONE;
        const xcb_window_t parent = tree->parent;
        free(tree);
        if (parent == root)
            return window;
        window = parent;
    }
    return XCB_WINDOW_NONE;
}

// Hands the restacking of the windows at the root to its call. The events
// come because the program asked for the root's substructure: Qt, which did
// not, is not given them (it would take a window's move at the root for a
// change of the screens).
class StackingWatch : public QAbstractNativeEventFilter {
public:
    static StackingWatch& instance()
    {
        static StackingWatch* watch = [] {
            auto* w = new StackingWatch();
            QCoreApplication::instance()->installNativeEventFilter(w);
            return w;
        }();
        return *watch;
    }

    void setCall(std::function<void()> restacked) { restacked_ = std::move(restacked); }
    void setRoot(xcb_window_t root) { root_ = root; }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || root_ == XCB_WINDOW_NONE)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // Every one of these events names first the window it was asked
        // for, then the window it tells of.
        switch (event->response_type & 0x7F) {
        case XCB_CONFIGURE_NOTIFY:
        case XCB_MAP_NOTIFY:
        case XCB_UNMAP_NOTIFY:
        case XCB_CIRCULATE_NOTIFY:
        case XCB_CREATE_NOTIFY:
        case XCB_DESTROY_NOTIFY:
        case XCB_REPARENT_NOTIFY:
        case XCB_GRAVITY_NOTIFY:
            break;
        default:
            return false;
        }
        const auto* told = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (told->event != root_ || told->window == root_)
            return false;
        const uint8_t type = event->response_type & 0x7F;
        if (type != XCB_CREATE_NOTIFY && type != XCB_DESTROY_NOTIFY && type != XCB_REPARENT_NOTIFY
            && type != XCB_GRAVITY_NOTIFY && !pending_ && restacked_) {
            pending_ = true;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this] {
                    pending_ = false;
                    if (restacked_) {
                        const std::function<void()> call = restacked_;
                        call();
                    }
                },
                Qt::QueuedConnection);
        }
        return true;
    }

private:
    std::function<void()> restacked_;
    xcb_window_t root_ = XCB_WINDOW_NONE;
    bool pending_ = false;
};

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
    const xcb_window_t root = rootOf(c);
    if (root == XCB_WINDOW_NONE)
        return std::nullopt;
    const xcb_translate_coordinates_cookie_t cookie =
        xcb_translate_coordinates(c, xcb_window_t(window->winId()), root, 0, 0);
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(c, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    const QPoint position(reply->dst_x, reply->dst_y);
    free(reply);
    return position;
}

void leaveTheProgramsGroup(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle())
        return;
    const auto own = xcb_window_t(window->winId());
    // WM_HINTS: flags, input, initial state, icon pixmap, icon window, icon
    // x and y, icon mask, window group. The group goes; the rest stays.
    constexpr uint32_t WindowGroupHint = 1u << 6;
    uint32_t hints[9] = {};
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, own, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        if (reply->format == 32)
            memcpy(hints, xcb_get_property_value(reply),
                   std::min(sizeof hints, size_t(xcb_get_property_value_length(reply))));
        free(reply);
    }
    if (!(hints[0] & WindowGroupHint))
        return;
    hints[0] &= ~WindowGroupHint;
    hints[8] = 0;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, own, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9, hints);
    xcb_flush(c);
}

namespace {

// Asks the window manager, by a message sent to the root, to do what the
// message type names for the window.
void askWindowManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t window, const char* type,
                      std::initializer_list<uint32_t> data)
{
    xcb_client_message_event_t message {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(c, type);
    std::copy(data.begin(), data.end(), message.data.data32);
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
}

// Whether a window manager runs that says it supports the hint.
bool windowManagerSupports(const char* hint)
{
    xcb_connection_t* c = connection();
    const xcb_window_t root = c ? rootOf(c) : xcb_window_t(XCB_WINDOW_NONE);
    if (root == XCB_WINDOW_NONE)
        return false;
    // A window manager that runs names a window of its own on the root,
    // and that window names itself; one that has gone leaves the name of a
    // window that is gone.
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_window_t own = windowProperty(c, root, check);
    if (own == XCB_WINDOW_NONE || windowProperty(c, own, check) != own)
        return false;
    const xcb_atom_t wanted = atom(c, hint);
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, root, atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 0, 4096);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    bool supported = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / int(sizeof(xcb_atom_t));
        supported = std::find(atoms, atoms + count, wanted) != atoms + count;
    }
    free(reply);
    return supported;
}

} // namespace

bool windowManagerKeepsWindowsAbove()
{
    return windowManagerSupports("_NET_WM_STATE_ABOVE");
}

bool windowManagerRestacksOnRequest()
{
    return windowManagerSupports("_NET_RESTACK_WINDOW");
}

void keepAbove(QWindow* window, bool above)
{
    xcb_connection_t* c = connection();
    const xcb_window_t root = c ? rootOf(c) : xcb_window_t(XCB_WINDOW_NONE);
    if (root == XCB_WINDOW_NONE || !window || !window->handle())
        return;
    // Add or remove the state; the last 1: asked by the program itself.
    askWindowManager(c, root, xcb_window_t(window->winId()), "_NET_WM_STATE",
                     {above ? 1u : 0u, atom(c, "_NET_WM_STATE_ABOVE"), 0, 1});
    xcb_flush(c);
}

QVector<int> stackingPlacesOf(const QVector<quintptr>& windows)
{
    QVector<int> places(windows.size(), -1);
    xcb_connection_t* c = connection();
    const xcb_window_t root = c ? rootOf(c) : xcb_window_t(XCB_WINDOW_NONE);
    if (root == XCB_WINDOW_NONE)
        return places;
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!tree)
        return places;
    const xcb_window_t* children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    for (int i = 0; i < windows.size(); ++i) {
        const xcb_window_t held = windows[i] ? atTheRoot(c, xcb_window_t(windows[i]), root) : xcb_window_t(XCB_WINDOW_NONE);
        const auto at = std::find(children, children + count, held);
        if (held != XCB_WINDOW_NONE && at != children + count)
            places[i] = int(at - children);
    }
    free(tree);
    return places;
}

QVector<int> stackingPlaces(const QVector<QWindow*>& windows)
{
    QVector<quintptr> ids;
    for (QWindow* w : windows)
        ids << (w && w->handle() ? quintptr(w->winId()) : 0);
    return stackingPlacesOf(ids);
}

quintptr activeWindowOfAnotherProgram()
{
    xcb_connection_t* c = connection();
    const xcb_window_t root = c ? rootOf(c) : xcb_window_t(XCB_WINDOW_NONE);
    if (root == XCB_WINDOW_NONE)
        return 0;
    const xcb_window_t active = windowProperty(c, root, atom(c, "_NET_ACTIVE_WINDOW"));
    if (active == XCB_WINDOW_NONE)
        return 0;
    for (const QWindow* own : QGuiApplication::allWindows())
        if (own->handle() && xcb_window_t(own->winId()) == active)
            return 0;
    return active;
}

void stackRightAbove(QWindow* window, QWindow* below)
{
    xcb_connection_t* c = connection();
    const xcb_window_t root = c ? rootOf(c) : xcb_window_t(XCB_WINDOW_NONE);
    if (root == XCB_WINDOW_NONE || !window || !window->handle() || !below || !below->handle())
        return;
    const auto own = xcb_window_t(window->winId());
    const auto sibling = xcb_window_t(below->winId());
    if (atTheRoot(c, own, root) == own) {
        // No window manager holds it: the two are siblings at the root. A
        // request the server refuses is dropped here, not reported.
        const uint32_t values[] = {sibling, XCB_STACK_MODE_ABOVE};
        const xcb_void_cookie_t cookie =
            xcb_configure_window_checked(c, own, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE, values);
        free(xcb_request_check(c, cookie));
        return;
    }
    // The window manager's frames are the siblings: it is asked in terms of
    // the two programs' windows, as the hints it supports say, else as the
    // conventions between programs and window managers want, by a request
    // sent to the root.
    if (windowManagerRestacksOnRequest()) {
        // The 2: as a pager asks, for the user.
        askWindowManager(c, root, own, "_NET_RESTACK_WINDOW", {2, sibling, XCB_STACK_MODE_ABOVE});
    } else {
        xcb_configure_request_event_t request {};
        request.response_type = XCB_CONFIGURE_REQUEST;
        request.stack_mode = XCB_STACK_MODE_ABOVE;
        request.parent = root;
        request.window = own;
        request.sibling = sibling;
        request.value_mask = XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE;
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&request));
    }
    xcb_flush(c);
}

void watchStacking(std::function<void()> restacked)
{
    xcb_connection_t* c = connection();
    const xcb_window_t root = c ? rootOf(c) : xcb_window_t(XCB_WINDOW_NONE);
    if (root == XCB_WINDOW_NONE)
        return;
    StackingWatch& watch = StackingWatch::instance();
    watch.setCall(std::move(restacked));
    watch.setRoot(root);
    const xcb_get_window_attributes_cookie_t cookie = xcb_get_window_attributes(c, root);
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(c, cookie, nullptr);
    if (!attributes)
        return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    free(attributes);
    xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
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

void leaveTheProgramsGroup(QWindow*) {}

bool windowManagerKeepsWindowsAbove()
{
    return false;
}

bool windowManagerRestacksOnRequest()
{
    return false;
}

void keepAbove(QWindow*, bool) {}

QVector<int> stackingPlaces(const QVector<QWindow*>& windows)
{
    return QVector<int>(windows.size(), -1);
}

QVector<int> stackingPlacesOf(const QVector<quintptr>& windows)
{
    return QVector<int>(windows.size(), -1);
}

quintptr activeWindowOfAnotherProgram()
{
    return 0;
}

void stackRightAbove(QWindow*, QWindow*) {}

void watchStacking(std::function<void()>) {}

#endif

} // namespace X11Windows

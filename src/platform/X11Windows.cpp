#include "platform/X11Windows.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QMetaObject>
#include <QPointer>
#include <QWindow>

#ifdef UMBRAK_HAS_XCB
#include <xcb/xcb.h>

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

// The window Qt names as the program's own (WM_CLIENT_LEADER), none when it
// names none.
xcb_window_t clientLeaderOf(xcb_connection_t* c, xcb_window_t window)
{
    const xcb_atom_t leader = atom(c, "WM_CLIENT_LEADER");
    if (leader == XCB_ATOM_NONE)
        return XCB_WINDOW_NONE;
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, window, leader, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    xcb_window_t result = XCB_WINDOW_NONE;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= int(sizeof(xcb_window_t)))
        result = *static_cast<const xcb_window_t*>(xcb_get_property_value(reply));
    free(reply);
    return result;
}

// Hands the visibility changes of the watched windows to their calls.
class CoveringWatch : public QAbstractNativeEventFilter {
public:
    static CoveringWatch& instance()
    {
        static CoveringWatch* watch = [] {
            auto* w = new CoveringWatch();
            QCoreApplication::instance()->installNativeEventFilter(w);
            return w;
        }();
        return *watch;
    }

    bool watches(xcb_window_t window) const
    {
        const auto it = calls_.constFind(window);
        return it != calls_.constEnd() && it->handle;
    }

    void watch(xcb_window_t window, QWindow* handle, std::function<void()> covered)
    {
        calls_.insert(window, Call{handle, std::move(covered)});
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_VISIBILITY_NOTIFY)
            return false;
        const auto* visibility = reinterpret_cast<const xcb_visibility_notify_event_t*>(event);
        auto it = calls_.find(visibility->window);
        if (it == calls_.end())
            return false;
        if (!it->handle) {
            calls_.erase(it);
            return false;
        }
        if (visibility->state != XCB_VISIBILITY_UNOBSCURED) {
            // Not from inside the window system's event: the call may ask it
            // for more.
            const std::function<void()> covered = it->covered;
            QMetaObject::invokeMethod(it->handle.data(), [covered] { covered(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    struct Call {
        QPointer<QWindow> handle;
        std::function<void()> covered;
    };
    QHash<xcb_window_t, Call> calls_;
};

} // namespace

bool active()
{
    return connection() != nullptr;
}

void watchCovering(QWindow* window, std::function<void()> covered)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle())
        return;
    const auto id = xcb_window_t(window->winId());
    if (CoveringWatch::instance().watches(id))
        return;
    // The window's own events, as Qt asked for them, and its visibility.
    const xcb_get_window_attributes_cookie_t cookie = xcb_get_window_attributes(c, id);
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(c, cookie, nullptr);
    if (!attributes)
        return;
    const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_VISIBILITY_CHANGE;
    free(attributes);
    xcb_change_window_attributes(c, id, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c);
    CoveringWatch::instance().watch(id, window, std::move(covered));
}

void updateTransientFor(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle())
        return;
    const auto own = xcb_window_t(window->winId());
    const QWindow* parent = window->transientParent();
    const xcb_window_t target = parent && parent->handle() ? xcb_window_t(parent->winId()) : clientLeaderOf(c, own);
    if (target == XCB_WINDOW_NONE || target == own)
        xcb_delete_property(c, own, XCB_ATOM_WM_TRANSIENT_FOR);
    else
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, own, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &target);
    xcb_flush(c);
}

std::optional<QPoint> clientPosition(QWindow* window)
{
    xcb_connection_t* c = connection();
    if (!c || !window || !window->handle())
        return std::nullopt;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!screen)
        return std::nullopt;
    const xcb_translate_coordinates_cookie_t cookie =
        xcb_translate_coordinates(c, xcb_window_t(window->winId()), screen->root, 0, 0);
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(c, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    const QPoint position(reply->dst_x, reply->dst_y);
    free(reply);
    return position;
}

#else

bool active()
{
    return false;
}

void updateTransientFor(QWindow*) {}

std::optional<QPoint> clientPosition(QWindow*)
{
    return std::nullopt;
}

void watchCovering(QWindow*, std::function<void()>) {}

#endif

} // namespace X11Windows

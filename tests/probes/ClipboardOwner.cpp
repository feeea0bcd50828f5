// A program that takes the clipboard and then keeps another program waiting,
// for trying what a paste costs then (scripts/probe-clipboard-cost.sh).
//
//   umbrak_clipboard_owner silent      answers no request at all
//   umbrak_clipboard_owner formats     answers the list of formats (a PNG
//                                      and a BMP picture) and never sends
//                                      the data of one
//
// Prints "owner" once it holds the clipboard, then one line for each request
// it receives: the format asked for. It stays until it is killed or another
// program takes the clipboard.
#include "XDisplay.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string nameOf(xcb_connection_t* c, xcb_atom_t a)
{
    xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, a), nullptr);
    std::string name = reply ? std::string(xcb_get_atom_name_name(reply), size_t(xcb_get_atom_name_name_length(reply)))
                             : std::string("?");
    std::free(reply);
    return name;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "silent" && mode != "formats") {
        std::fprintf(stderr, "usage: %s silent|formats\n", argv[0]);
        return 2;
    }
    const XDisplay display = openDisplayOrExit(argv[0]);
    xcb_connection_t* c = display.connection;
    const xcb_screen_t* screen = display.screen;

    // An unmapped window of its own holds the clipboard.
    const xcb_window_t window = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      screen->root_visual, 0, nullptr);
    const xcb_atom_t clipboard = atom(c, "CLIPBOARD");
    const xcb_atom_t targets = atom(c, "TARGETS");
    const xcb_atom_t offered[] = {targets, atom(c, "image/png"), atom(c, "image/bmp")};
    xcb_set_selection_owner(c, window, clipboard, XCB_CURRENT_TIME);
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, clipboard), nullptr);
    const bool owns = owner && owner->owner == window;
    std::free(owner);
    if (!owns) {
        std::fprintf(stderr, "%s: the clipboard could not be taken\n", argv[0]);
        return 1;
    }
    std::printf("owner\n");
    std::fflush(stdout);

    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        const int type = event->response_type & 0x7f;
        if (type == XCB_SELECTION_CLEAR) {
            std::free(event);
            break;
        }
        if (type == XCB_SELECTION_REQUEST) {
            const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
            std::printf("%s\n", nameOf(c, request->target).c_str());
            std::fflush(stdout);
            if (mode == "formats" && request->target == targets && request->property != XCB_ATOM_NONE) {
                xcb_change_property(c, XCB_PROP_MODE_REPLACE, request->requestor, request->property, XCB_ATOM_ATOM,
                                    32, uint32_t(sizeof offered / sizeof offered[0]), offered);
                xcb_selection_notify_event_t notify{};
                notify.response_type = XCB_SELECTION_NOTIFY;
                notify.time = request->time;
                notify.requestor = request->requestor;
                notify.selection = request->selection;
                notify.target = request->target;
                notify.property = request->property;
                xcb_send_event(c, 0, request->requestor, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&notify));
                xcb_flush(c);
            }
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}

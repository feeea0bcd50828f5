// A desktop panel for trying window placement under a window manager: a
// dock window along the top of the screen that reserves its height there
// (_NET_WM_STRUT_PARTIAL and _NET_WM_STRUT, set before it is mapped), so
// that the window manager's work area starts below it. It stays until it is
// killed.
//
//   umbrak_probe_panel [HEIGHT]      (default 40 pixels)
//
// Prints the panel's window id once the panel is mapped.
#include "XDisplay.h"

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void setCardinals(xcb_connection_t* c, xcb_window_t window, const char* name, const uint32_t* values, uint32_t count)
{
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, atom(c, name), XCB_ATOM_CARDINAL, 32, count, values);
}

} // namespace

int main(int argc, char** argv)
{
    const int height = argc > 1 ? std::atoi(argv[1]) : 40;
    if (height < 1 || height > 1000) {
        std::fprintf(stderr, "usage: %s [HEIGHT]\n", argv[0]);
        return 2;
    }
    const XDisplay display = openDisplayOrExit(argv[0]);
    xcb_connection_t* c = display.connection;
    const xcb_screen_t* screen = display.screen;
    const uint32_t width = screen->width_in_pixels;

    const xcb_window_t panel = xcb_generate_id(c);
    const uint32_t background[] = {0x404040};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, panel, screen->root, 0, 0, uint16_t(width), uint16_t(height), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL, background);
    const char title[] = "Probe panel";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(std::strlen(title)), title);
    const xcb_atom_t dock = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &dock);
    // Left, right, top, bottom; then the start and end of each edge's strip.
    const uint32_t strut[] = {0, 0, uint32_t(height), 0};
    const uint32_t partial[] = {0, 0, uint32_t(height), 0, 0, 0, 0, 0, 0, width - 1, 0, 0};
    setCardinals(c, panel, "_NET_WM_STRUT", strut, 4);
    setCardinals(c, panel, "_NET_WM_STRUT_PARTIAL", partial, 12);

    // Its place and size are given, as a user would give them: a window
    // manager that places new windows (fluxbox) keeps them.
    enum : uint32_t { USPosition = 1, USSize = 2, PMinSize = 16, PMaxSize = 32 };
    uint32_t sizeHints[18] = {USPosition | USSize | PMinSize | PMaxSize, 0, 0, width, uint32_t(height)};
    sizeHints[5] = sizeHints[7] = width;
    sizeHints[6] = sizeHints[8] = uint32_t(height);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, panel, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        sizeHints);

    const uint32_t events[] = {XCB_EVENT_MASK_STRUCTURE_NOTIFY};
    xcb_change_window_attributes(c, panel, XCB_CW_EVENT_MASK, events);
    xcb_map_window(c, panel);
    xcb_flush(c);
    bool announced = false;
    while (xcb_generic_event_t* event = xcb_wait_for_event(c)) {
        if (!announced && (event->response_type & 0x7f) == XCB_MAP_NOTIFY) {
            std::printf("0x%x\n", unsigned(panel));
            std::fflush(stdout);
            announced = true;
        }
        std::free(event);
    }
    xcb_disconnect(c);
    return 0;
}

// The X11 window behind a window DC, and the pixel format bound to it.
#pragma once

#include <windows.h>

#include <gdk/gdkx.h>

#include <optional>

#include "glx_formats.h"

namespace orva::wgl {

struct WindowTarget {
    GdkDisplay* gdkDisplay = nullptr;
    GdkWindow* gdkWindow = nullptr;
    Display* display = nullptr;
    Window window = 0;
    unsigned long visualId = 0;
};

// The X11 window of the DC's widget (realized if need be); nothing for a
// DC without a window, a non-X11 display or no display at all.
std::optional<WindowTarget> target_of_dc(HDC dc);

struct BoundFormat {
    int format = 0;       // 1-based
    Window drawable = 0;  // the window itself, or a child of the format's visual
};

const BoundFormat* bound_format_of(const WindowTarget& target);

// Binds the format once. A format whose visual is not the window's gets an
// unmapped child window of that visual to render into.
bool bind_format(const WindowTarget& target, const DisplayFormats& formats, int format);

// Runs an X request and reports whether the server refused it.
template <typename Request>
bool without_x_error(GdkDisplay* display, Request request)
{
    gdk_x11_display_error_trap_push(display);
    bool ok = request();
    XSync(gdk_x11_display_get_xdisplay(display), False);
    return gdk_x11_display_error_trap_pop(display) == 0 && ok;
}

}  // namespace orva::wgl

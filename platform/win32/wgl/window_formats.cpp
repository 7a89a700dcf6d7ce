/*
 * Resolves a DC to its X11 window and keeps the pixel format chosen for it. target_of_dc yields
 * the WindowTarget that the other two functions work on; bind_format attaches a BoundFormat to its
 * GdkWindow, where bound_format_of finds it again. The GdkWindow owns that record and frees it
 * when it is finalized or the record is replaced.
 */
#include "window_formats.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <memory>

namespace orva::wgl {
namespace {

constexpr const char* kBoundFormatKey = "orva-pixel-format";

}  // namespace

std::optional<WindowTarget> target_of_dc(HDC dc)
{
    HWND hwnd = dc != nullptr ? WindowFromDC(dc) : nullptr;
    if (hwnd == nullptr || !GTK_IS_WIDGET(hwnd)) return std::nullopt;
    GtkWidget* widget = GTK_WIDGET(hwnd);
    GdkDisplay* display = gtk_widget_get_display(widget);
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return std::nullopt;
    // Realizing creates the GdkWindow, and GTK can do that only for a widget inside a toplevel.
    // gtk_widget_get_toplevel returns the topmost ancestor whatever it is, hence the second check.
    if (!gtk_widget_get_realized(widget)) {
        GtkWidget* top = gtk_widget_get_toplevel(widget);
        if (!gtk_widget_is_toplevel(top)) return std::nullopt;
        gtk_widget_realize(widget);
    }
    GdkWindow* window = gtk_widget_get_window(widget);
    // A GdkWindow may exist only on the client side; it must be made native before it has an X
    // window of its own to render into.
    if (window == nullptr || !gdk_window_ensure_native(window) || !GDK_IS_X11_WINDOW(window))
        return std::nullopt;
    WindowTarget target;
    target.gdkDisplay = display;
    target.gdkWindow = window;
    target.display = gdk_x11_display_get_xdisplay(display);
    target.window = gdk_x11_window_get_xid(window);
    target.visualId =
        XVisualIDFromVisual(gdk_x11_visual_get_xvisual(gdk_window_get_visual(window)));
    return target;
}

// Null until a format is bound. The record belongs to the GdkWindow, so callers must not free it
// or keep it beyond that window's life.
const BoundFormat* bound_format_of(const WindowTarget& target)
{
    return static_cast<const BoundFormat*>(
        g_object_get_data(G_OBJECT(target.gdkWindow), kBoundFormatKey));
}

bool bind_format(const WindowTarget& target, const DisplayFormats& formats, int format)
{
    if (format < 1 || size_t(format) > formats.count()) return false;
    const FormatInfo info = formats.info(size_t(format) - 1);
    if (!info.drawToWindow || info.visualId == 0) return false;
    auto bound = std::make_unique<BoundFormat>();
    bound->format = format;
    bound->drawable = target.window;
    // An X window's visual is fixed at creation, so another visual needs another window.
    if (info.visualId != target.visualId) {
        XVisualInfo* visual =
            glXGetVisualFromFBConfig(target.display, formats.config(size_t(format) - 1));
        if (visual == nullptr) return false;
        bool created = without_x_error(target.gdkDisplay, [&] {
            XSetWindowAttributes attributes{};
            // The colormap and border pixel must be given: their defaults come from the parent,
            // and X refuses those with BadMatch when the visuals or depths differ.
            attributes.colormap =
                XCreateColormap(target.display, RootWindow(target.display, visual->screen),
                                visual->visual, AllocNone);
            attributes.border_pixel = 0;
            // X rejects a window of zero width or height.
            int width = std::max(1, gdk_window_get_width(target.gdkWindow));
            int height = std::max(1, gdk_window_get_height(target.gdkWindow));
            bound->drawable =
                XCreateWindow(target.display, target.window, 0, 0, unsigned(width),
                              unsigned(height), 0, visual->depth, InputOutput, visual->visual,
                              CWColormap | CWBorderPixel, &attributes);
            // XCreateWindow returns an id even if the server refuses the request; the sync and
            // error check in without_x_error reveal that.
            return bound->drawable != 0;
        });
        XFree(visual);
        if (!created) return false;
    }
    // The child window goes with its parent; only the record is freed here.
    g_object_set_data_full(G_OBJECT(target.gdkWindow), kBoundFormatKey, bound.release(),
                           [](gpointer p) { delete static_cast<BoundFormat*>(p); });
    return true;
}

}  // namespace orva::wgl

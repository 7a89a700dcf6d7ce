#include "screen_origin.h"

#include <cstdint>

namespace orva_ddraw {

namespace {

// Where a window is on the screen costs a round trip to the X server. A
// program blits to its window many times a refresh: the answer is kept for
// the rest of the refresh (at 60 Hz), and asked again at once when the
// toolkit has seen the window's toplevel move or resize.
struct KnownOrigin {
    GdkWindow* window = nullptr;
    std::int64_t refresh = -1;
    GdkRectangle toplevel{};
    int x = 0, y = 0;
};

void window_origin(GdkWindow* gdkWindow, int* x, int* y)
{
    static KnownOrigin known;
    constexpr std::int64_t kRefreshMicros = 1000000 / 60;
    const std::int64_t refresh = g_get_monotonic_time() / kRefreshMicros;
    GdkRectangle toplevel{};
    GdkWindow* top = gdk_window_get_toplevel(gdkWindow);
    gdk_window_get_position(top, &toplevel.x, &toplevel.y);
    toplevel.width = gdk_window_get_width(top);
    toplevel.height = gdk_window_get_height(top);
    if (known.window != gdkWindow || known.refresh != refresh ||
        !gdk_rectangle_equal(&known.toplevel, &toplevel)) {
        gdk_window_get_origin(gdkWindow, &known.x, &known.y);
        if (known.window != gdkWindow) {
            // Forgotten with the window, whatever takes its address next.
            if (known.window)
                g_object_remove_weak_pointer(G_OBJECT(known.window),
                                             reinterpret_cast<gpointer*>(&known.window));
            known.window = gdkWindow;
            g_object_add_weak_pointer(G_OBJECT(gdkWindow),
                                      reinterpret_cast<gpointer*>(&known.window));
        }
        known.refresh = refresh;
        known.toplevel = toplevel;
    }
    *x = known.x;
    *y = known.y;
}

}  // namespace

// Where the widget's own drawing origin is on the screen.
bool screen_origin(GtkWidget* widget, int* x, int* y)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (!gdkWindow) return false;
    window_origin(gdkWindow, x, y);
    if (!gtk_widget_get_has_window(widget)) {
        GtkAllocation a;
        gtk_widget_get_allocation(widget, &a);
        *x += a.x;
        *y += a.y;
    }
    return true;
}

}  // namespace orva_ddraw

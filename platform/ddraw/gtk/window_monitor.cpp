// The monitor a window is on, as GDK finds it.
#include "window_monitor.h"

#include "widget_of.h"

#include <mutex>

namespace orva_ddraw {

namespace {

// Where GDK last saw a toplevel, and the monitor it was found on there.
struct KnownPlace {
    GdkWindow* toplevel = nullptr;  // referenced, as is the monitor
    GdkRectangle rect{};
    GdkMonitor* monitor = nullptr;
};

bool same_rect(const GdkRectangle& a, const GdkRectangle& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool still_there(GdkDisplay* display, GdkMonitor* monitor)
{
    for (int i = 0, n = gdk_display_get_n_monitors(display); i < n; ++i)
        if (gdk_display_get_monitor(display, i) == monitor) return true;
    return false;
}

// On X11 the monitor of a window is found from the window's place asked of
// the server, two round trips that wait behind whatever the server still
// draws; a full-screen scan-out asks at every refresh. The toplevel's place
// as GDK knows it from its configure events says when to ask again.
GdkMonitor* monitor_at_window(GdkDisplay* display, GdkWindow* gdkWindow)
{
    static std::mutex mutex;
    static KnownPlace known;
    GdkWindow* toplevel = gdk_window_get_toplevel(gdkWindow);
    GdkRectangle rect{};
    gdk_window_get_position(toplevel, &rect.x, &rect.y);
    rect.width = gdk_window_get_width(toplevel);
    rect.height = gdk_window_get_height(toplevel);
    std::lock_guard lock(mutex);
    if (known.toplevel == toplevel && !gdk_window_is_destroyed(toplevel) &&
        same_rect(known.rect, rect) && known.monitor && still_there(display, known.monitor))
        return known.monitor;
    GdkMonitor* monitor = gdk_display_get_monitor_at_window(display, gdkWindow);
    if (monitor) g_object_ref(monitor);
    if (known.monitor) g_object_unref(known.monitor);
    g_object_ref(toplevel);
    if (known.toplevel) g_object_unref(known.toplevel);
    known = {toplevel, rect, monitor};
    return monitor;
}

}  // namespace

GdkMonitor* monitor_of(HWND window)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return nullptr;
    if (GtkWidget* widget = widget_of(window)) {
        GdkWindow* gdkWindow = gtk_widget_get_window(widget);
        if (gdkWindow)
            if (GdkMonitor* monitor = monitor_at_window(display, gdkWindow)) return monitor;
    }
    if (GdkMonitor* primary = gdk_display_get_primary_monitor(display)) return primary;
    return gdk_display_get_n_monitors(display) > 0 ? gdk_display_get_monitor(display, 0) : nullptr;
}

}  // namespace orva_ddraw

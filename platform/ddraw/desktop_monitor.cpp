/*
 * Reads the desktop from GDK's default display as a DisplayMode, or as a bare scale factor. Both
 * lookups go through one monitor search, and desktop_mode turns a missing display or monitor into
 * the headless desktop.
 */
#include "desktop_monitor.h"

#include "ddraw_private.h"

#include "widget_of.h"

#include <gtk/gtk.h>

namespace orva_ddraw {

namespace {

GdkMonitor* monitor_of(HWND window)
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return nullptr;
    // A window without a widget, or a widget not yet realized and so without a GdkWindow, falls
    // through to the choices below.
    if (GtkWidget* widget = widget_of(window)) {
        GdkWindow* gdkWindow = gtk_widget_get_window(widget);
        if (gdkWindow)
            if (GdkMonitor* monitor = gdk_display_get_monitor_at_window(display, gdkWindow))
                return monitor;
    }
    if (GdkMonitor* primary = gdk_display_get_primary_monitor(display)) return primary;
    return gdk_display_get_n_monitors(display) > 0 ? gdk_display_get_monitor(display, 0) : nullptr;
}

}  // namespace

bool display_available() { return gdk_display_get_default() != nullptr; }

DisplayMode desktop_mode(HWND window)
{
    if (!display_available()) return headless_desktop();
    GdkMonitor* monitor = monitor_of(window);
    if (!monitor) return headless_desktop();
    GdkRectangle geometry;
    gdk_monitor_get_geometry(monitor, &geometry);
    // GDK gives geometry in application pixels and the rate in millihertz: 1920x1080 at scale 2
    // becomes 3840x2160, and 59940 rounds to 60.
    const int scale = gdk_monitor_get_scale_factor(monitor);
    DisplayMode mode{std::uint32_t(geometry.width * scale), std::uint32_t(geometry.height * scale),
                     32, std::uint32_t((gdk_monitor_get_refresh_rate(monitor) + 500) / 1000)};
    if (mode.refreshRate == 0) mode.refreshRate = 60;
    return mode;
}

int desktop_scale(HWND window)
{
    GdkMonitor* monitor = monitor_of(window);
    return monitor ? gdk_monitor_get_scale_factor(monitor) : 1;
}

}  // namespace orva_ddraw

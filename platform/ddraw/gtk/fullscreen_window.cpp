/*
 * Makes a window's toplevel cover its monitor and undoes that later. enter first leaves the
 * toplevel it held, then remembers the new one through a weak pointer, saves its geometry and asks
 * for full-screen; leave goes back through the same steps. The fields are valid from an enter that
 * found a toplevel to the next leave, which the destructor also calls.
 */
#include "fullscreen_window.h"

#include "ddraw_private.h"
#include "widget_of.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

namespace orva_ddraw {

namespace {

// Whether a window manager will honour gtk_window_fullscreen. A Wayland
// compositor always does; a bare X server has no manager to ask.
bool window_manager_does_fullscreen(GtkWidget* window)
{
#ifdef GDK_WINDOWING_X11
    GdkScreen* screen = gtk_widget_get_screen(window);
    if (GDK_IS_X11_SCREEN(screen))
        return gdk_x11_screen_supports_net_wm_hint(
            screen, gdk_atom_intern_static_string("_NET_WM_STATE_FULLSCREEN"));
#endif
    (void)window;
    return true;
}

// The monitor the window is on, its number and its logical geometry.
GdkMonitor* monitor_under(GtkWidget* window, int* number, GdkRectangle* geometry)
{
    GdkDisplay* display = gtk_widget_get_display(window);
    GdkWindow* gdkWindow = gtk_widget_get_window(window);
    // A widget not yet realized has no GdkWindow, so the primary monitor stands in, and the first
    // one where no primary is set.
    GdkMonitor* monitor = gdkWindow ? gdk_display_get_monitor_at_window(display, gdkWindow)
                                    : gdk_display_get_primary_monitor(display);
    if (!monitor && gdk_display_get_n_monitors(display) > 0)
        monitor = gdk_display_get_monitor(display, 0);
    *number = 0;
    // GTK takes the monitor by number when asked for full-screen, so the pointer is turned back
    // into its index.
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i)
        if (gdk_display_get_monitor(display, i) == monitor) *number = i;
    if (monitor) gdk_monitor_get_geometry(monitor, geometry);
    return monitor;
}

}  // namespace

void GtkFullscreenWindow::enter(HWND window)
{
    if (window_ == window) return;
    leave();
    GtkWidget* widget = widget_of(window);
    GtkWidget* toplevel = widget ? gtk_widget_get_toplevel(widget) : nullptr;
    if (!toplevel || !GTK_IS_WINDOW(toplevel)) return;
    window_ = reinterpret_cast<HWND>(toplevel);
    // GObject sets window_ to null when the toplevel is destroyed. It holds the address of the
    // member, so this object must not move while it watches.
    g_object_add_weak_pointer(G_OBJECT(toplevel), reinterpret_cast<gpointer*>(&window_));
    watching_ = true;
    GtkWindow* gtkWindow = GTK_WINDOW(toplevel);
    // Read before the full-screen request, or leave would restore the covering size.
    gtk_window_get_position(gtkWindow, &saved_.x, &saved_.y);
    gtk_window_get_size(gtkWindow, &saved_.width, &saved_.height);
    int number = 0;
    GdkRectangle monitor{0, 0, 0, 0};
    const bool onMonitor = monitor_under(toplevel, &number, &monitor) != nullptr;
    if (onMonitor)
        gtk_window_fullscreen_on_monitor(gtkWindow, gtk_widget_get_screen(toplevel), number);
    else
        gtk_window_fullscreen(gtkWindow);
    movedByUs_ = !window_manager_does_fullscreen(toplevel);
    if (movedByUs_ && onMonitor) {
        gtk_window_move(gtkWindow, monitor.x, monitor.y);
        gtk_window_resize(gtkWindow, monitor.width, monitor.height);
    }
    // Above the program's other windows, with the keyboard.
    gtk_window_present(gtkWindow);
    set_fullscreen_active(true);
}

void GtkFullscreenWindow::leave()
{
    // A null window_ with watching_ set means the toplevel was destroyed while covering: there is
    // nothing to restore, but the active flag must still be cleared below.
    if (!window_ && !watching_) return;
    if (window_) {
        GtkWindow* gtkWindow = GTK_WINDOW(widget_of(window_));
        gtk_window_unfullscreen(gtkWindow);
        if (movedByUs_) {
            gtk_window_move(gtkWindow, saved_.x, saved_.y);
            gtk_window_resize(gtkWindow, saved_.width, saved_.height);
        }
        // Without this, GObject would later write null into a member that may be gone.
        if (watching_)
            g_object_remove_weak_pointer(G_OBJECT(window_), reinterpret_cast<gpointer*>(&window_));
    }
    window_ = nullptr;
    watching_ = false;
    movedByUs_ = false;
    set_fullscreen_active(false);
}

}  // namespace orva_ddraw

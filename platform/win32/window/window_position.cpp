// SetWindowPos for top-level windows: the outer size is the window as the
// user sees it, its frame included.
#include <gdk/gdkx.h>

#include "widget_of.h"
#include "win32/user.h"

namespace {

void add_to_bounds(GtkWidget* child, gpointer data)
{
    if (!gtk_widget_get_visible(child)) return;
    auto& bounds = *static_cast<GdkRectangle*>(data);
    GtkAllocation area;
    gtk_widget_get_allocation(child, &area);
    if (bounds.width == 0)
        bounds = area;
    else
        gdk_rectangle_union(&bounds, &area, &bounds);
}

// How much less than the size given the user sees of the window. A window
// manager's frame lies outside the window and counts negative, once known.
// Where GTK draws the frame itself (client-side decorations, as on
// Wayland), the window also holds the shadow around that frame.
bool hidden_margin(GtkWindow* window, int& width, int& height)
{
    width = height = 0;
    GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window));
    if (!GDK_IS_X11_DISPLAY(gtk_widget_get_display(GTK_WIDGET(window)))) {
        GdkRectangle drawn{};
        gtk_container_forall(GTK_CONTAINER(window), add_to_bounds, &drawn);
        GtkAllocation whole;
        gtk_widget_get_allocation(GTK_WIDGET(window), &whole);
        if (drawn.width <= 0 || drawn.height <= 0) return false;
        width = whole.width - drawn.width;
        height = whole.height - drawn.height;
        return true;
    }
    if (gdkWindow == nullptr || !gdk_window_is_visible(gdkWindow)) return false;
    GdkRectangle frame;
    gdk_window_get_frame_extents(gdkWindow, &frame);
    // Not framed: with no manager at all the window is all there is; a
    // manager that has not framed it yet leaves the toolkit's estimate.
    if (frame.width == gdk_window_get_width(gdkWindow) &&
        frame.height == gdk_window_get_height(gdkWindow))
        return g_strcmp0(gdk_x11_screen_get_window_manager_name(
                             gtk_widget_get_screen(GTK_WIDGET(window))),
                         "unknown") == 0;
    width = gdk_window_get_width(gdkWindow) - frame.width;
    height = gdk_window_get_height(gdkWindow) - frame.height;
    return true;
}

}  // namespace

BOOL WINAPI SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags)
{
    GtkWidget* widget = widget_of(hwnd);
    if (widget == nullptr || !GTK_IS_WINDOW(widget)) return FALSE;
    GtkWindow* window = GTK_WINDOW(widget);
    if (!(flags & SWP_NOMOVE)) gtk_window_move(window, x, y);
    if (!(flags & SWP_NOSIZE)) {
        int marginWidth = 0, marginHeight = 0;
        // Until the window has a frame, the toolkit's own estimate stands.
        if (!hidden_margin(window, marginWidth, marginHeight)) return TRUE;
        const int width = cx + marginWidth, height = cy + marginHeight;
        if (width <= 0 || height <= 0) return FALSE;
        // A window of fixed size has the new size as its only one.
        if (!gtk_window_get_resizable(window)) {
            GdkGeometry hints{};
            hints.min_width = hints.max_width = width;
            hints.min_height = hints.max_height = height;
            gtk_window_set_geometry_hints(window, nullptr, &hints,
                                          GdkWindowHints(GDK_HINT_MIN_SIZE | GDK_HINT_MAX_SIZE));
        }
        gtk_window_resize(window, width, height);
    }
    return TRUE;
}

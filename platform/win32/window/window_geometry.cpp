// Client rectangle and client-to-screen mapping of a GTK widget: the area
// inside the window's decorations (client_area.h).
#include "client_area.h"
#include "widget_of.h"
#include "win32/user.h"

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect)
{
    GtkWidget* widget = widget_of(hwnd);
    if (widget == nullptr || rect == nullptr) return FALSE;
    const GdkRectangle area = client_area_of(widget);
    *rect = RECT{0, 0, area.width, area.height};
    return TRUE;
}

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point)
{
    GtkWidget* widget = widget_of(hwnd);
    if (widget == nullptr || point == nullptr) return FALSE;
    GdkWindow* window = gtk_widget_get_window(widget);
    if (window == nullptr || !gtk_widget_get_realized(widget)) return FALSE;
    int x = 0;
    int y = 0;
    gdk_window_get_origin(window, &x, &y);
    // A widget without a window of its own sits at its allocation inside its parent's.
    if (!gtk_widget_get_has_window(widget)) {
        GtkAllocation allocation;
        gtk_widget_get_allocation(widget, &allocation);
        x += allocation.x;
        y += allocation.y;
    }
    // Past a title bar and shadow the toplevel draws itself.
    const GdkRectangle area = client_area_of(widget);
    point->x += area.x;
    point->y += area.y;
    point->x += x;
    point->y += y;
    return TRUE;
}

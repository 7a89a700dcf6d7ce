// Enabled state as GTK sensitivity of the widget itself (not its parents).
#include "widget_of.h"
#include "win32/user.h"

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable)
{
    GtkWidget* widget = widget_of(hwnd);
    if (widget == nullptr) return FALSE;
    const BOOL wasDisabled = gtk_widget_get_sensitive(widget) ? FALSE : TRUE;
    gtk_widget_set_sensitive(widget, enable != FALSE);
    return wasDisabled;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd)
{
    GtkWidget* widget = widget_of(hwnd);
    return widget != nullptr && gtk_widget_get_sensitive(widget) ? TRUE : FALSE;
}

// Extended styles of top-level windows, kept on the GTK window.
#include "main_window_placement.h"
#include "widget_of.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace {

constexpr const char* kExStyleKey = "orva-window-exstyle";

GtkWindow* top_level_of(HWND hwnd)
{
    GtkWidget* widget = widget_of(hwnd);
    return widget != nullptr && GTK_IS_WINDOW(widget) ? GTK_WINDOW(widget) : nullptr;
}

LONG_PTR window_style(GtkWindow* window)
{
    LONG_PTR style = WS_CAPTION | WS_SYSMENU;
    if (gtk_window_get_resizable(window)) style |= WS_THICKFRAME;
    if (gtk_widget_get_visible(GTK_WIDGET(window))) style |= WS_VISIBLE;
    if (!gtk_widget_get_sensitive(GTK_WIDGET(window))) style |= WS_DISABLED;
    return style;
}

}  // namespace

LONG_PTR WINAPI GetWindowLongPtrW(HWND hwnd, int index)
{
    GtkWindow* window = top_level_of(hwnd);
    if (window == nullptr) return 0;
    if (index == GWL_STYLE) return window_style(window);
    if (index != GWL_EXSTYLE) return 0;
    return reinterpret_cast<LONG_PTR>(g_object_get_data(G_OBJECT(window), kExStyleKey));
}

LONG_PTR WINAPI SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value)
{
    GtkWindow* window = top_level_of(hwnd);
    if (window == nullptr) return 0;
    const LONG_PTR before = GetWindowLongPtrW(hwnd, index);
    if (index == GWL_STYLE) {
        // GTK keeps the current size as the fixed one.
        gtk_window_set_resizable(window, (value & WS_THICKFRAME) != 0);
        return before;
    }
    if (index != GWL_EXSTYLE) return 0;
    g_object_set_data(G_OBJECT(window), kExStyleKey, reinterpret_cast<gpointer>(value));
    // A dialog-type window without a transient parent is kept above every
    // window of its group and placed over the group by some managers.
    if ((value & WS_EX_APPWINDOW) && gtk_window_get_transient_for(window) == nullptr)
        gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_NORMAL);
    if (value & WS_EX_APPWINDOW) keep_main_window_position_until_shown(window);
    return before;
}

#include "main_window_return.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "main_window_placement.h"

namespace {

// Runs once the window has asked to be mapped, before the manager has
// placed it: the request to move comes after the one to map.
gboolean place_once_shown(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 1 || !G_VALUE_HOLDS(&values[0], GTK_TYPE_WINDOW)) return TRUE;
    GtkWidget* widget = GTK_WIDGET(g_value_get_object(&values[0]));
    auto* position = static_cast<MainWindowPosition*>(
        g_object_get_data(G_OBJECT(widget), kMainWindowPositionKey));
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (position == nullptr || gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow)) return TRUE;
    gtk_window_move(GTK_WINDOW(widget), position->x, position->y);
    g_object_set_data(G_OBJECT(widget), kMainWindowPositionKey, nullptr);
    return TRUE;
}

}  // namespace

void move_main_windows_back_as_shown()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, place_once_shown,
                               nullptr, nullptr);
}

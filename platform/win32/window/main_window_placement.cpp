#include "main_window_placement.h"

#include <gdk/gdkx.h>

namespace {

constexpr const char* kPositionKey = "orva-position-until-shown";
constexpr const char* kWatchedKey = "orva-keeps-position-until-shown";

struct Position {
    int x = 0, y = 0;
};

// Not yet shown: the position the toolkit will ask for.
void remember_position(GtkWidget* widget, gpointer)
{
    auto* position = new Position;
    gtk_window_get_position(GTK_WINDOW(widget), &position->x, &position->y);
    g_object_set_data_full(G_OBJECT(widget), kPositionKey, position,
                           [](gpointer data) { delete static_cast<Position*>(data); });
}

// Runs once the window has asked to be mapped, before the manager has
// placed it: the request to move comes after the one to map.
gboolean place_once_shown(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 1 || !G_VALUE_HOLDS(&values[0], GTK_TYPE_WINDOW)) return TRUE;
    GtkWidget* widget = GTK_WIDGET(g_value_get_object(&values[0]));
    auto* position = static_cast<Position*>(g_object_get_data(G_OBJECT(widget), kPositionKey));
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (position == nullptr || gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow)) return TRUE;
    gtk_window_move(GTK_WINDOW(widget), position->x, position->y);
    g_object_set_data(G_OBJECT(widget), kPositionKey, nullptr);
    return TRUE;
}

}  // namespace

void keep_main_window_position_until_shown(GtkWindow* window)
{
    static bool installed = false;
    if (g_object_get_data(G_OBJECT(window), kWatchedKey)) return;
    g_object_set_data(G_OBJECT(window), kWatchedKey, GINT_TO_POINTER(1));
    if (gtk_widget_get_realized(GTK_WIDGET(window))) remember_position(GTK_WIDGET(window), nullptr);
    g_signal_connect_after(window, "realize", G_CALLBACK(remember_position), nullptr);
    if (installed) return;
    installed = true;
    g_signal_add_emission_hook(g_signal_lookup("show", GTK_TYPE_WIDGET), 0, place_once_shown,
                               nullptr, nullptr);
}

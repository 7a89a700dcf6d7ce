/*
 * Records a window's position on the window itself whenever it is realized, replacing any earlier
 * record.
 */
#include "main_window_placement.h"

namespace {

constexpr const char* kWatchedKey = "orva-keeps-position-until-shown";

// Not yet shown: the position the toolkit will ask for.
void remember_position(GtkWidget* widget, gpointer)
{
    auto* position = new MainWindowPosition;
    gtk_window_get_position(GTK_WINDOW(widget), &position->x, &position->y);
    g_object_set_data_full(G_OBJECT(widget), kMainWindowPositionKey, position,
                           [](gpointer data) { delete static_cast<MainWindowPosition*>(data); });
}

}  // namespace

void keep_main_window_position_until_shown(GtkWindow* window)
{
    // Marks the window so that repeated calls connect the handler only once.
    if (g_object_get_data(G_OBJECT(window), kWatchedKey)) return;
    g_object_set_data(G_OBJECT(window), kWatchedKey, GINT_TO_POINTER(1));
    // A window already realized has missed the signal, so its position is taken now.
    if (gtk_widget_get_realized(GTK_WIDGET(window))) remember_position(GTK_WIDGET(window), nullptr);
    g_signal_connect_after(window, "realize", G_CALLBACK(remember_position), nullptr);
}

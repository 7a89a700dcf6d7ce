// Where a widget is on the screen, asked of the server at most once a
// refresh.
#pragma once

#include <gtk/gtk.h>

namespace orva_ddraw {

// Where the widget's own drawing origin is on the screen, if it has a window.
bool screen_origin(GtkWidget* widget, int* x, int* y);

}  // namespace orva_ddraw

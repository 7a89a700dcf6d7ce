// Some window managers (openbox) move a window to 0,0 while they work out
// its frame for the toolkit, before the window is shown; the window would
// then open there and not where the program placed it. A main window is
// moved back, as it is shown, to the position asked for before.
#pragma once

#include <gtk/gtk.h>

void keep_main_window_position_until_shown(GtkWindow* window);

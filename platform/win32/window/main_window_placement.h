// Some window managers (openbox) move a window to 0,0 while they work out
// its frame for the toolkit, before the window is shown; the window would
// then open there and not where the program placed it. A main window is
// moved back, as it is shown, to the position asked for before.
#pragma once

#include <gtk/gtk.h>

// Remembers, once realized, where this window is to open.
void keep_main_window_position_until_shown(GtkWindow* window);

// Where a main window is to open, kept on the window until it is shown;
// read by the layer's start-up hook on every `show`.
struct MainWindowPosition {
    int x = 0, y = 0;
};
inline constexpr const char* kMainWindowPositionKey = "orva-position-until-shown";

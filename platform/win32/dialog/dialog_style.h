// The look a dialog needs so that template geometry holds: its font, and
// controls that are no taller or wider than their text needs.
#pragma once

#include <windows.h>

#include <gtk/gtk.h>

#include "dialog_units.h"

namespace orva::dialog {

// Gives the window the template's font (DS_SETFONT) and the compact control
// rules; call before any control is created.
void style_dialog_window(GtkWidget* window, const DialogTemplate& dialog);

// Base units of the font the window's controls are drawn with.
BaseUnits measure_base_units(GtkWidget* window);

}  // namespace orva::dialog

// Which window handles the layer may use: an HWND is a GtkWidget*, and a
// handle that is no live widget must never be dereferenced.
#pragma once

#include <ddraw.h>

namespace orva_ddraw {

// True when window is a widget of a live toplevel window of this process
// (or, without a display, a handle a test registered). Only compares
// pointers: the handle itself is never read.
bool is_known_window(HWND window);

// Without a display there are no toolkit windows; tests register tokens.
void add_headless_window(HWND window);
void remove_headless_window(HWND window);

}  // namespace orva_ddraw

// What the DirectDraw asks of a window: where its client area is on the
// screen, and when it goes away.
#pragma once

#include "pixel_ops.h"

#include <ddraw.h>

#include <optional>

typedef struct _GtkWidget GtkWidget;

namespace orva_ddraw {

// Where the widget's own drawing origin is on the screen, if it has a window.
bool screen_origin(GtkWidget* widget, int* x, int* y);

// The window's client area in screen coordinates (those ClientToScreen
// gives); none for a null or destroyed window or without a display.
std::optional<PixelRect> window_screen_rect(HWND window);

// Keeps *slot pointing at the window until it is finalised, then nulls it.
// Returns whether it watches; only then may unwatch_window be called.
bool watch_window(HWND* slot);
void unwatch_window(HWND* slot);

}  // namespace orva_ddraw

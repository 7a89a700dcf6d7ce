// The desktop a window sees: the GDK monitor it is on (the primary monitor,
// or the first, for a window not yet on screen), in device pixels: the
// monitor's geometry times its scale factor. The same on X11 and Wayland.
#pragma once

#include "display_modes.h"
#include "pixel_ops.h"

#include <ddraw.h>

namespace orva_ddraw {

// True when the process has a display open (a GTK program has run gtk_init).
bool display_available();

// The desktop's mode at 32 bits: the monitor's size in device pixels and its
// refresh rate (60 when it does not say). The headless desktop without a
// display.
DisplayMode desktop_mode(HWND window = nullptr);

// The GDK scale factor of the window's monitor (1 without a display).
int desktop_scale(HWND window);

}  // namespace orva_ddraw

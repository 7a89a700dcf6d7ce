// The monitor a window is on; the primary (or first) monitor when the
// window has none yet; null without a display.
#pragma once

#include <gtk/gtk.h>
#include <win32/types.h>

namespace orva_ddraw {

GdkMonitor* monitor_of(HWND window);

}  // namespace orva_ddraw

// A program whose X server goes away ends with a line on stderr that says
// so, and exit code 1: GDK's own end says why only in its debug output.
#pragma once

#include <gdk/gdk.h>

// For the first X11 display; nothing on another backend.
void say_why_when_the_x_display_is_lost(GdkDisplay* display);

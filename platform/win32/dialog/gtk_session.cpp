#include "gtk_session.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstring>

namespace orva::dialog {
namespace {

XIOErrorHandler toolkitHandler = nullptr;

// GDK ends the program when the X server goes away, saying why only in its
// debug output.
int on_display_lost(Display* display)
{
    std::fprintf(stderr, "%s: lost the connection to the X display %s\n",
                 g_get_prgname() != nullptr ? g_get_prgname() : "program",
                 display != nullptr ? DisplayString(display) : "");
    return toolkitHandler != nullptr ? toolkitHandler(display) : 1;
}

}  // namespace

bool ensure_gtk_started(int* argc, char*** argv)
{
    if (gdk_display_get_default() != nullptr) return true;
    // WGL works on X11 windows only: Xwayland under a Wayland session.
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(argc, argv) || gdk_display_get_default() == nullptr) return false;
    if (GDK_IS_X11_DISPLAY(gdk_display_get_default()))
        toolkitHandler = XSetIOErrorHandler(on_display_lost);
    return true;
}

}  // namespace orva::dialog

#include "x_display_loss.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

namespace {

XIOErrorHandler toolkit_handler = nullptr;

int on_display_lost(Display* display)
{
    std::fprintf(stderr, "%s: lost the connection to the X display %s\n",
                 g_get_prgname() != nullptr ? g_get_prgname() : "program",
                 display != nullptr ? DisplayString(display) : "");
    std::fflush(stderr);
    if (toolkit_handler != nullptr) toolkit_handler(display);
    // Xlib ends the program when the handler returns; no handler of the
    // toolkit's or of the program's may run against a display gone.
    std::_Exit(1);
}

}  // namespace

void say_why_when_the_x_display_is_lost(GdkDisplay* display)
{
    static bool installed = false;
    if (installed || display == nullptr || !GDK_IS_X11_DISPLAY(display)) return;
    installed = true;
    toolkit_handler = XSetIOErrorHandler(on_display_lost);
}

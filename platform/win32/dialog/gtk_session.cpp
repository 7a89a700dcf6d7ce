#include "gtk_session.h"

#include <gtk/gtk.h>

#include "x_display_loss.h"

namespace orva::dialog {

bool ensure_gtk_started(int* argc, char*** argv)
{
    if (gdk_display_get_default() != nullptr) return true;
    // WGL works on X11 windows only: Xwayland under a Wayland session.
    gdk_set_allowed_backends("x11");
    if (!gtk_init_check(argc, argv) || gdk_display_get_default() == nullptr) return false;
    say_why_when_the_x_display_is_lost();
    return true;
}

}  // namespace orva::dialog

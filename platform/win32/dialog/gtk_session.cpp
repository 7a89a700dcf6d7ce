#include "gtk_session.h"

#include <gtk/gtk.h>

namespace orva::dialog {

bool ensure_gtk_started(int* argc, char*** argv)
{
    if (gdk_display_get_default() != nullptr) return true;
    // WGL works on X11 windows only: Xwayland under a Wayland session.
    gdk_set_allowed_backends("x11");
    return gtk_init_check(argc, argv) && gdk_display_get_default() != nullptr;
}

}  // namespace orva::dialog

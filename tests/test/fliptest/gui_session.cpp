#include "gui_session.h"

#include <cstdlib>

// X11's macros come last: they clash with names in the headers above.
#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

unsigned long XWindowOf(wxWindow* window)
{
    GtkWidget* widget = static_cast<GtkWidget*>(window->GetHandle());
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    return gdkWindow ? gdk_x11_window_get_xid(gdkWindow) : 0;
}

int RunCommand(const std::string& command) { return std::system(command.c_str()); }

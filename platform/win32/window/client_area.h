// A window's client area: the part inside its decorations, whoever draws
// them. A toplevel GtkWindow drawing its own title bar and shadow (client-side
// decorations, as on Wayland) allocates its content child inside them; that
// child's allocation, in the toplevel's coordinates, is the client area.
// Without client-side decorations it is the whole toplevel. Any other
// widget's client area is its own allocation.
#pragma once

#include <gtk/gtk.h>

// The client area in the widget's own window coordinates: x and y are its
// offset from the origin of the widget's GdkWindow.
inline GdkRectangle client_area_of(GtkWidget* widget)
{
    GtkAllocation own;
    gtk_widget_get_allocation(widget, &own);
    GdkRectangle area{0, 0, own.width, own.height};
    if (GTK_IS_WINDOW(widget)) {
        GtkWidget* content = gtk_bin_get_child(GTK_BIN(widget));
        if (content && gtk_widget_get_visible(content)) {
            GtkAllocation inner;
            gtk_widget_get_allocation(content, &inner);
            if (inner.width > 1 || inner.height > 1) area = inner;
        }
    }
    return area;
}

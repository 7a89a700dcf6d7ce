// The GTK widget behind an HWND, or null when the handle is not one: the
// one way from a handle to a widget in the whole layer (libddraw.so too).
#pragma once

#include <gtk/gtk.h>

#include "win32/types.h"

inline GtkWidget* widget_of(HWND hwnd)
{
    auto* widget = reinterpret_cast<GtkWidget*>(hwnd);
    return widget != nullptr && GTK_IS_WIDGET(widget) ? widget : nullptr;
}

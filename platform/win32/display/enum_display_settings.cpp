// EnumDisplaySettingsW over GDK's monitors: only the current mode is listed.
#include <gtk/gtk.h>

#include "display_mode.h"

using orva::display::MonitorMode;

BOOL WINAPI EnumDisplaySettingsW(LPCWSTR deviceName, DWORD modeNum, DEVMODEW* devMode)
{
    if (devMode == nullptr) return FALSE;
    // Mode 0 is the single entry of the list; 1 and up fail, which ends a caller's loop over the
    // modes.
    if (modeNum != ENUM_CURRENT_SETTINGS && modeNum != ENUM_REGISTRY_SETTINGS && modeNum != 0)
        return FALSE;
    GdkDisplay* display = gdk_display_get_default();
    if (display == nullptr) return FALSE;

    int count = gdk_display_get_n_monitors(display);
    // Stays 0, the first monitor, when GDK names no primary one.
    int primary = 0;
    GdkMonitor* primaryMonitor = gdk_display_get_primary_monitor(display);
    for (int i = 0; i < count; ++i)
        if (gdk_display_get_monitor(display, i) == primaryMonitor) primary = i;
    std::optional<int> index = orva::display::monitor_index(deviceName, primary);
    // monitor_index checks only the form of the name, so the range is checked here; this also
    // covers a display with no monitors.
    if (!index || *index >= count) return FALSE;

    GdkMonitor* monitor = gdk_display_get_monitor(display, *index);
    GdkRectangle area;
    gdk_monitor_get_geometry(monitor, &area);
    int scale = gdk_monitor_get_scale_factor(monitor);
    GdkVisual* visual = gdk_screen_get_system_visual(gdk_display_get_default_screen(display));
    // GDK gives geometry in scaled units, and the factor turns it into device pixels: a width of
    // 1920 at scale 2 is reported as 3840.
    MonitorMode mode{*index,
                     area.x * scale,
                     area.y * scale,
                     area.width * scale,
                     area.height * scale,
                     visual != nullptr ? gdk_visual_get_depth(visual) : 24,
                     gdk_monitor_get_refresh_rate(monitor)};
    return orva::display::fill_dev_mode(mode, devMode) ? TRUE : FALSE;
}

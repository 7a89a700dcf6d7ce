// The display of a GTK process: HWNDs are GtkWidget pointers, the desktop is
// the GDK monitor a window is on in device pixels (its geometry times its
// scale factor), the same on X11 and Wayland.
#include "client_area.h"
#include "ddraw_private.h"
#include "display.h"
#include "fullscreen_window.h"
#include "headless_display.h"
#include "screen_origin.h"
#include "toolkit_clocks.h"
#include "widget_of.h"
#include "window_monitor.h"
#include "window_picture.h"

#include <gtk/gtk.h>
#include <win32/user.h>

namespace orva_ddraw {

namespace {

// The handle is compared, never used, until it is found among the widgets.
struct Search {
    HWND wanted;
    bool found;
};

// Walks the widget tree depth first, internal children included. gtk_container_forall cannot be
// stopped midway, so once the widget is found the remaining calls return at once.
void search_widget(GtkWidget* widget, gpointer data)
{
    auto* search = static_cast<Search*>(data);
    if (search->found) return;
    if (reinterpret_cast<HWND>(widget) == search->wanted) {
        search->found = true;
        return;
    }
    if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), search_widget, data);
}

// Keeps no state of its own: each answer is asked of GDK or of the helpers, and what must last,
// such as a full-screen window or a timer, is handed to the caller as an object to own.
class GtkDisplay final : public Display {
public:
    bool isKnownWindow(HWND window) override;
    std::optional<PixelRect> windowRect(HWND window) override;
    std::optional<PixelRect> windowRectNow(HWND window) override;
    DisplayMode desktopMode(HWND window) override;
    int desktopScale(HWND window) override;
    bool watchWindow(HWND* slot) override;
    void unwatchWindow(HWND* slot) override;
    std::unique_ptr<FullscreenWindow> enterFullscreen(HWND window) override;
    std::unique_ptr<WindowPicture> pictureIn(HWND window) override;
    std::unique_ptr<RefreshTimer> makeTimer(std::function<void()> onTime) override;
    std::unique_ptr<FrameClock> makeFrameClock(
        std::function<void(std::int64_t, std::int64_t)> onFrame) override;
};

bool GtkDisplay::isKnownWindow(HWND window)
{
    if (!window) return false;
    Search search{window, false};
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item && !search.found; item = item->next)
        search_widget(GTK_WIDGET(item->data), &search);
    // Frees the list alone; the toplevels in it belong to GTK.
    g_list_free(toplevels);
    return search.found;
}

// The client area in screen coordinates, from an origin that screen_origin may have kept since
// earlier in the same refresh. A widget at (100, 80) whose client area starts at (10, 30) and
// measures 640x480 gives {110, 110, 750, 590}. A widget without a GdkWindow gives no rectangle.
std::optional<PixelRect> GtkDisplay::windowRect(HWND window)
{
    if (!window) return std::nullopt;
    GtkWidget* widget = widget_of(window);
    int x, y;
    if (!widget || !screen_origin(widget, &x, &y)) return std::nullopt;
    const GdkRectangle client = client_area_of(widget);
    x += client.x;
    y += client.y;
    return PixelRect{x, y, x + client.width, y + client.height};
}

std::optional<PixelRect> GtkDisplay::windowRectNow(HWND window)
{
    RECT client;
    POINT origin{0, 0};
    if (!window || !GetClientRect(window, &client) || !ClientToScreen(window, &origin))
        return std::nullopt;
    // A client rectangle starts at 0, 0, so its right and bottom are the width and height.
    return PixelRect{origin.x, origin.y, origin.x + client.right, origin.y + client.bottom};
}

DisplayMode GtkDisplay::desktopMode(HWND window)
{
    GdkMonitor* monitor = monitor_of(window);
    if (!monitor) return headless_desktop();
    GdkRectangle geometry;
    gdk_monitor_get_geometry(monitor, &geometry);
    const int scale = gdk_monitor_get_scale_factor(monitor);
    // GDK gives the geometry in logical units and the rate in millihertz: 1280x720 at scale 2
    // becomes 2560x1440, and 59940 is rounded to 60 Hz.
    DisplayMode mode{std::uint32_t(geometry.width * scale), std::uint32_t(geometry.height * scale),
                     32, std::uint32_t((gdk_monitor_get_refresh_rate(monitor) + 500) / 1000)};
    // GDK reports 0 for a rate it does not know, which still rounds to 0 above.
    if (mode.refreshRate == 0) mode.refreshRate = 60;
    return mode;
}

int GtkDisplay::desktopScale(HWND window)
{
    GdkMonitor* monitor = monitor_of(window);
    return monitor ? gdk_monitor_get_scale_factor(monitor) : 1;
}

// From here on GObject writes null into *slot when the widget is destroyed. The slot must stay at
// its address until then or until unwatchWindow.
bool GtkDisplay::watchWindow(HWND* slot)
{
    if (!*slot) return false;
    g_object_add_weak_pointer(G_OBJECT(*slot), reinterpret_cast<gpointer*>(slot));
    return true;
}

// Needs the same slot, still holding the handle it was watched with. A slot already null has lost
// its window, and the weak pointer went with it.
void GtkDisplay::unwatchWindow(HWND* slot)
{
    if (*slot) g_object_remove_weak_pointer(G_OBJECT(*slot), reinterpret_cast<gpointer*>(slot));
}

std::unique_ptr<FullscreenWindow> GtkDisplay::enterFullscreen(HWND window)
{
    auto covering = std::make_unique<GtkFullscreenWindow>();
    covering->enter(window);
    // Null when the window has no toplevel to cover. Otherwise the window stays full-screen for as
    // long as the caller keeps the object, as its destructor calls leave.
    if (!covering->window()) return nullptr;
    return covering;
}

std::unique_ptr<WindowPicture> GtkDisplay::pictureIn(HWND window)
{
    return std::make_unique<GtkWindowPicture>(widget_of(window));
}

std::unique_ptr<RefreshTimer> GtkDisplay::makeTimer(std::function<void()> onTime)
{
    return std::make_unique<GtkRefreshTimer>(std::move(onTime));
}

std::unique_ptr<FrameClock> GtkDisplay::makeFrameClock(
    std::function<void(std::int64_t, std::int64_t)> onFrame)
{
    return std::make_unique<GtkFrameClock>(std::move(onFrame));
}

}  // namespace

Display& display()
{
    // A GTK program opens its display before it makes a DirectDraw object
    // (wxWidgets at its start, a test's main at gtk_init); a process that
    // has none by then never shows a window.
    static GtkDisplay gtk;
    // Chosen once, at the first call: a display opened after that does not change the answer.
    static Display& chosen = gdk_display_get_default() ? static_cast<Display&>(gtk)
                                                       : static_cast<Display&>(headless_display());
    return chosen;
}

}  // namespace orva_ddraw

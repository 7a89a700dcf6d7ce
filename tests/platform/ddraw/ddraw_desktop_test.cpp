// The desktop is the monitor the window is on, in device pixels: the mode
// DirectDraw reports, the largest mode it lists, and the full-screen
// picture, which covers every device pixel of the screen whatever GDK's
// scale. The X server's screen size is the expected desktop.
#include "ddraw_test_support.h"
#include "screen_support.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

// Takes the size of the X screen once and holds everything later against it: the display mode, the
// largest mode keep_largest finds, and the windowed primary surface. The same GTK window then
// passes to an exclusive session, whose front buffer is painted with tile and read back from the X
// root window. Each sampled screen pixel must equal tile at the source position that nearest
// gives. The windowed session sits in a block of its own, so it has ended before the exclusive one
// begins.
struct DeviceScreen {
    int width, height;
};

// The X server's own screen, in its pixels.
DeviceScreen x_screen()
{
    Display* x = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    return {DisplayWidth(x, DefaultScreen(x)), DisplayHeight(x, DefaultScreen(x))};
}

// Compares by area and replaces only on a strictly larger one, so the first of equal modes stays.
// The caller starts from 0 by 0, and DDENUMRET_OK keeps the enumeration going to the last mode.
HRESULT WINAPI keep_largest(LPDDSURFACEDESC desc, LPVOID context)
{
    auto* largest = static_cast<DeviceScreen*>(context);
    if (int(desc->dwWidth) * int(desc->dwHeight) > largest->width * largest->height)
        *largest = {int(desc->dwWidth), int(desc->dwHeight)};
    return DDENUMRET_OK;
}

// Squares of 8 pixels whose red follows the column and green the row, so a shifted or wrongly
// scaled picture differs. Pixel (9, 17) is in column 1, row 2: red 40, green 120, 0x287833. The
// masks let the steps wrap, as at x 56, where 280 becomes 24.
std::uint32_t tile(int x, int y)
{
    return std::uint32_t((x / 8 * 40) & 0xFF) << 16 | std::uint32_t((y / 8 * 60) & 0xFF) << 8 |
           0x33;
}

TEST(Desktop, IsTheMonitorInDevicePixels)
{
    const DeviceScreen screen = x_screen();
    GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(widget), 200, 150);
    gtk_widget_show(widget);
    ASSERT_TRUE(wait_for([&] { return gtk_widget_get_mapped(widget); }));
    const HWND window = reinterpret_cast<HWND>(widget);

    {
        Session windowed(window, DDSCL_NORMAL);
        DDSURFACEDESC mode = desc108();
        ASSERT_EQ(windowed.dd->GetDisplayMode(&mode), DD_OK);
        EXPECT_EQ(int(mode.dwWidth), screen.width);
        EXPECT_EQ(int(mode.dwHeight), screen.height);
        DeviceScreen largest{0, 0};
        ASSERT_EQ(windowed.dd->EnumDisplayModes(0, nullptr, &largest, keep_largest), DD_OK);
        EXPECT_EQ(largest.width, screen.width);
        EXPECT_EQ(largest.height, screen.height);
        IDirectDrawSurface* primary = windowed.primary();
        DDSURFACEDESC desc = desc108();
        ASSERT_EQ(primary->GetSurfaceDesc(&desc), DD_OK);
        EXPECT_EQ(int(desc.dwWidth), screen.width) << "the windowed primary is the desktop";
        EXPECT_EQ(int(desc.dwHeight), screen.height);
        primary->Release();
    }

    // Full-screen: every device pixel shows the front buffer, scaled.
    DrivenClock clock;
    Session s(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 32, 60, 0), DD_OK);
    IDirectDrawSurface* front = s.primary();
    fill_pixels(front, tile);
    orva_ddraw_test_pass_refreshes(1);
    Display* x = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    std::string first;
    const bool shown = wait_for([&] {
        gdk_display_sync(gdk_display_get_default());
        XImage* image = XGetImage(x, DefaultRootWindow(x), 0, 0, unsigned(screen.width),
                                  unsigned(screen.height), AllPlanes, ZPixmap);
        // No image counts as not shown yet, and the wait tries again.
        if (!image) return false;
        bool all = true;
        for (int y = 0; y < screen.height && all; y += 3)
            for (int sx = 0; sx < screen.width && all; sx += 3) {
                const std::uint32_t expected =
                    tile(nearest(sx, 640, screen.width), nearest(y, 480, screen.height));
                // Keeps the 24 colour bits; the rest of the pixel carries nothing tile could
                // predict.
                const std::uint32_t got = std::uint32_t(XGetPixel(image, sx, y)) & 0xFFFFFF;
                if (got != expected) {
                    char text[96];
                    std::snprintf(text, sizeof text, "at %d,%d got %06x expected %06x", sx, y, got,
                                  expected);
                    // Each failed attempt overwrites the text, so the message describes the last
                    // picture read before the wait gave up.
                    first = text;
                    all = false;
                }
            }
        XDestroyImage(image);
        return all;
    });
    EXPECT_TRUE(shown) << first;
    front->Release();
    gtk_widget_destroy(widget);
}

}  // namespace

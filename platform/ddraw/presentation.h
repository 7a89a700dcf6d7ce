// Presentation of surfaces in GTK windows (HWND is a GtkWidget*). The layer
// keeps each window's current picture and paints it from a "draw" handler
// connected after the toolkit's own; a new picture queues a redraw, so the
// program's own paint handler runs again. Without a display nothing is shown.
#pragma once

#include "display_modes.h"
#include "pixel_ops.h"

#include <ddraw.h>

#include <map>
#include <memory>
#include <optional>

namespace orva_ddraw {

// True when the process has a display open (a GTK program has run gtk_init).
bool display_available();

// The desktop's size and refresh rate (60 when the display does not say).
DisplayMode desktop_mode();

// The window's client area in screen coordinates; none for a null or
// destroyed window or without a display.
std::optional<PixelRect> window_screen_rect(HWND window);

// Keeps *slot pointing at the window until it is finalised, then nulls it.
// Returns whether it watches; only then may unwatch_window be called.
bool watch_window(HWND* slot);
void unwatch_window(HWND* slot);

class WindowPicture;

class Presentation {
public:
    // Null without a display.
    static std::unique_ptr<Presentation> create();
    // Restores a full-screen window and stops painting into every window.
    ~Presentation();

    // The window covers the screen (full-screen, or moved and resized to it
    // where no window manager does that) until leaveFullscreen.
    void enterFullscreen(HWND window);
    void leaveFullscreen();
    // Shows src scaled to the whole screen in this (the full-screen) window;
    // it is converted when the window paints.
    void showFullscreen(HWND window, const PixelView& src);
    // Shows the part of a desktop-sized surface under the window (clipped to
    // region, screen coordinates) in the window. windowRect: the window's
    // client area on the screen if the caller has just found it. A picture
    // that covers the whole window is painted from the surface's memory.
    void showInWindow(HWND window, const PixelView& desktop, const PixelRect& region,
                      const std::optional<PixelRect>& windowRect = std::nullopt);

    // Surface memory is about to change or be freed: pictures shown from it
    // take their own copy first, unless the presentation that follows the
    // change (in window target at windowRect, when known) shows it anyway.
    void keepPicturesOf(const std::uint8_t* bits, HWND target,
                        const std::optional<PixelRect>& windowRect);

private:
    Presentation() = default;
    WindowPicture* pictureFor(HWND window);

    std::map<HWND, std::unique_ptr<WindowPicture>> pictures_;
    HWND fullscreenWindow_ = nullptr;
    bool watchingFullscreen_ = false;
    bool movedByUs_ = false;
    struct SavedGeometry {
        int x, y, width, height;
    } saved_{};
};

}  // namespace orva_ddraw

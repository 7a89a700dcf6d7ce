// What the DirectDraw asks of the windowing system, in one place: where a
// window is on the screen, its monitor, watching it go, covering the
// monitor for exclusive mode, painting a picture into it, and the timers
// the refreshes run on. One implementation draws into GTK windows
// (gtk_display.cpp), another stands for a process without a display
// (headless_display.cpp), where handles are a test's tokens that must never
// be read and nothing is shown. Which one serves the process is chosen once.
#pragma once

#include "display_modes.h"
#include "pixel_ops.h"

#include <ddraw.h>
#include <time.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace orva_ddraw {

// Microseconds of the monotonic clock, the one GLib's timers and GDK's frame
// times are on.
inline std::int64_t monotonic_micros()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return std::int64_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// One window's picture: pixels of its own that the window paints, after the
// program's own paint handler, until the window goes.
class WindowPicture {
public:
    virtual ~WindowPicture() = default;

    // False once the window is destroyed.
    virtual bool alive() const = 0;
    // Pixels of this size to write the picture into; what was there is kept
    // where it fits. screenAnchored: placed at the screen's origin (the whole
    // screen), not the client area's. scale: device pixels per window unit.
    // whole: the caller writes every pixel; flip: the picture shows a flip.
    virtual PixelView view(int width, int height, bool screenAnchored, int scale,
                           bool whole = false, bool flip = false) = 0;
    // Whether a whole picture written now would have nowhere to wait: a
    // flip is waiting to be painted and another flip waits behind it.
    virtual bool full(bool flip) const = 0;
    // The window paints again.
    virtual void queueDraw() = 0;
    // A windowed picture of this size written beside the one shown, to be
    // shown whole at a refresh by showStage; none before a windowed picture
    // of that size has been shown. shown: what the window shows.
    virtual PixelView stage(int width, int height) = 0;
    virtual void showStage() = 0;
    virtual PixelView staged() = 0;
    virtual PixelView shown() = 0;
};

// A toplevel made to cover its monitor; put back as it was when this goes.
class FullscreenWindow {
public:
    virtual ~FullscreenWindow() = default;
    // The toplevel; null once it is destroyed.
    virtual HWND window() const = 0;
};

// Calls back, from the toolkit's main loop, when the time asked for comes.
class RefreshTimer {
public:
    virtual ~RefreshTimer() = default;
    // The next call at this time of monotonic_micros(); -1: none.
    virtual void callAt(std::int64_t micros) = 0;
};

// A window's frame clock: calls back before each frame it paints.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Follows the clock of this window's frames from now on (null: none).
    // Returns whether that is another clock than the one followed so far.
    virtual bool follow(HWND window) = 0;
};

class Display {
public:
    virtual ~Display() = default;

    // Whether the handle is a window of this process the layer may use.
    // Only compares the handle, never reads through it.
    virtual bool isKnownWindow(HWND window) = 0;

    // The window's client area in screen coordinates (those ClientToScreen
    // gives), as last seen this refresh; none for a null or destroyed window.
    virtual std::optional<PixelRect> windowRect(HWND window) = 0;
    // The same, asked of the window now (GetClientRect, ClientToScreen).
    virtual std::optional<PixelRect> windowRectNow(HWND window) = 0;

    // The desktop's mode at 32 bits: the size in device pixels of the
    // monitor the window is on (the primary, or the first, for none), and
    // its refresh rate (60 when it does not say).
    virtual DisplayMode desktopMode(HWND window = nullptr) = 0;
    // Device pixels per window unit on the window's monitor.
    virtual int desktopScale(HWND window) = 0;

    // Keeps *slot pointing at the window until it is finalised, then nulls
    // it. Returns whether it watches; only then may unwatchWindow be called.
    virtual bool watchWindow(HWND* slot) = 0;
    virtual void unwatchWindow(HWND* slot) = 0;

    // The window's toplevel covers its monitor (full-screen, or moved and
    // resized to it where no window manager does that) for as long as the
    // result lives. Null where nothing covers it.
    virtual std::unique_ptr<FullscreenWindow> enterFullscreen(HWND window) = 0;

    // The picture shown in a live window; null where nothing is shown.
    virtual std::unique_ptr<WindowPicture> pictureIn(HWND window) = 0;

    // Null where nothing runs the toolkit's loop.
    virtual std::unique_ptr<RefreshTimer> makeTimer(std::function<void()> onTime) = 0;
    // onFrame gets the frame's time and the clock's interval between frames
    // (0: unknown). Null where there are no frames.
    virtual std::unique_ptr<FrameClock> makeFrameClock(
        std::function<void(std::int64_t time, std::int64_t interval)> onFrame) = 0;
};

// The process's display: the GTK one when a display is open the first time
// this is asked (the program has started its toolkit before it makes a
// DirectDraw object), the headless one otherwise, for the process's life.
Display& display();

}  // namespace orva_ddraw

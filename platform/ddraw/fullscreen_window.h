// A window made to cover its monitor for exclusive mode, and put back as it
// was when that ends.
#pragma once

#include <ddraw.h>

namespace orva_ddraw {

class FullscreenWindow {
public:
    FullscreenWindow() = default;
    ~FullscreenWindow() { leave(); }
    FullscreenWindow(const FullscreenWindow&) = delete;
    FullscreenWindow& operator=(const FullscreenWindow&) = delete;

    // The window's toplevel covers its monitor (full-screen, or moved and
    // resized to it where no window manager does that) until leave. Nothing
    // without a display.
    void enter(HWND window);
    void leave();
    // The toplevel that covers its monitor; null without one, and once it is
    // destroyed.
    HWND window() const { return window_; }

private:
    HWND window_ = nullptr;
    bool watching_ = false;
    bool movedByUs_ = false;
    struct SavedGeometry {
        int x, y, width, height;
    } saved_{};
};

}  // namespace orva_ddraw

// A GTK toplevel made to cover its monitor for exclusive mode, and put back
// as it was when that ends.
#pragma once

#include "display.h"

namespace orva_ddraw {

class GtkFullscreenWindow final : public FullscreenWindow {
public:
    GtkFullscreenWindow() = default;
    ~GtkFullscreenWindow() override { leave(); }
    GtkFullscreenWindow(const GtkFullscreenWindow&) = delete;
    GtkFullscreenWindow& operator=(const GtkFullscreenWindow&) = delete;

    // The window's toplevel covers its monitor (full-screen, or moved and
    // resized to it where no window manager does that) until leave.
    // Nothing for a window that has no toplevel.
    void enter(HWND window);
    void leave();
    HWND window() const override { return window_; }

private:
    HWND window_ = nullptr;
    bool watching_ = false;
    bool movedByUs_ = false;
    struct SavedGeometry {
        int x, y, width, height;
    } saved_{};
};

}  // namespace orva_ddraw

// The display of a process that has none: no window is shown, and a handle
// is only a token a test registered, compared but never read.
#pragma once

#include "display.h"

#include <vector>

namespace orva_ddraw {

class HeadlessDisplay final : public Display {
public:
    bool isKnownWindow(HWND window) override;
    std::optional<PixelRect> windowRect(HWND) override { return std::nullopt; }
    std::optional<PixelRect> windowRectNow(HWND) override { return std::nullopt; }
    // The desktop a test set (orva_ddraw_test_set_headless_desktop).
    DisplayMode desktopMode(HWND) override;
    int desktopScale(HWND) override { return 1; }
    bool watchWindow(HWND*) override { return false; }
    void unwatchWindow(HWND*) override {}
    std::unique_ptr<FullscreenWindow> enterFullscreen(HWND) override { return nullptr; }
    std::unique_ptr<WindowPicture> pictureIn(HWND) override { return nullptr; }
    std::unique_ptr<RefreshTimer> makeTimer(std::function<void()>) override { return nullptr; }
    std::unique_ptr<FrameClock> makeFrameClock(
        std::function<void(std::int64_t, std::int64_t)>) override
    {
        return nullptr;
    }

    void addWindow(HWND window);
    void removeWindow(HWND window);

private:
    std::vector<HWND> tokens_;
};

HeadlessDisplay& headless_display();

// Registers a token as a window of the headless display, once.
void add_headless_window(HWND window);
void remove_headless_window(HWND window);

}  // namespace orva_ddraw

/*
 * Keeps the registered window handles in one process-wide list, which the free functions change
 * and isKnownWindow searches by value.
 */
#include "headless_display.h"

#include "ddraw_private.h"

#include <algorithm>

namespace orva_ddraw {

bool HeadlessDisplay::isKnownWindow(HWND window)
{
    return window && std::find(tokens_.begin(), tokens_.end(), window) != tokens_.end();
}

DisplayMode HeadlessDisplay::desktopMode(HWND) { return headless_desktop(); }

void HeadlessDisplay::addWindow(HWND window) { tokens_.push_back(window); }

void HeadlessDisplay::removeWindow(HWND window)
{
    // A handle that is not in the list leaves it unchanged.
    tokens_.erase(std::remove(tokens_.begin(), tokens_.end(), window), tokens_.end());
}

HeadlessDisplay& headless_display()
{
    static HeadlessDisplay headless;
    return headless;
}

// Asks nothing of display(): a test may register its tokens before the
// process's display is chosen.
void add_headless_window(HWND window)
{
    HeadlessDisplay& headless = headless_display();
    // Null and repeated handles are stopped here, because addWindow appends whatever it is given.
    if (window && !headless.isKnownWindow(window)) headless.addWindow(window);
}

void remove_headless_window(HWND window) { headless_display().removeWindow(window); }

}  // namespace orva_ddraw

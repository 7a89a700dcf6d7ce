/*
 * Keeps the launches in a function-local static, built on first use and handed out by reference,
 * so entries last until a caller clears them.
 */
#include "recording_flip_test.h"

#include "flip_test_window.h"

std::vector<FlipTestLaunch>& RecordedFlipTests()
{
    static std::vector<FlipTestLaunch> launches;
    return launches;
}

void RunFlipTest(int width, int height, int bpp, int refreshRate, int backBufferCount,
                 bool fullscreen, bool resizable, wxWindow* parent)
{
    RecordedFlipTests().push_back(
        {width, height, bpp, refreshRate, backBufferCount, fullscreen, resizable, parent});
}

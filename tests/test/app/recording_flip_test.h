// Stands in for the flip test where a test is about what the dialog passes:
// each call of RunFlipTest is recorded and nothing opens.
#pragma once

#include <ostream>
#include <vector>

#include <wx/window.h>

struct FlipTestLaunch {
    int width, height, bpp, refreshRate, backBufferCount;
    bool fullscreen, resizable;
    wxWindow* parent;

    bool operator==(const FlipTestLaunch&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FlipTestLaunch& l)
{
    return out << l.width << "x" << l.height << "x" << l.bpp << "," << l.refreshRate
               << "Hz back buffers " << l.backBufferCount
               << (l.fullscreen ? " fullscreen" : " windowed") << (l.resizable ? " resizable" : "")
               << " parent " << l.parent;
}

std::vector<FlipTestLaunch>& RecordedFlipTests();

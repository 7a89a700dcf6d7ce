// The GLX frame-buffer configurations of an X display, as pixel formats
// numbered from 1 in the order the server lists them.
#pragma once

#include <windows.h>

#include <GL/glx.h>

#include <vector>

#include "pixel_format_match.h"

namespace orva::wgl {

struct DisplayFormats {
    Display* display = nullptr;
    std::vector<GLXFBConfig> configs;
    std::vector<FormatInfo> infos;
};

// Null when the display has no GLX 1.3 or later.
const DisplayFormats* FormatsOf(Display* display);

}  // namespace orva::wgl

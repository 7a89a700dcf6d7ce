// Pixel formats as the layer describes its GLX configurations, and the
// choice of the one closest to a requested descriptor.
#pragma once

#include <windows.h>

#include <vector>

namespace orva::wgl {

struct FormatInfo {
    bool drawToWindow = false;
    bool drawToBitmap = false;
    bool rgba = false;
    bool colorIndex = false;
    bool doubleBuffer = false;
    bool stereo = false;
    bool slow = false;   // a caveat such as software emulation of a feature
    int bufferBits = 0;  // colour bits per pixel, alpha included
    int redBits = 0, greenBits = 0, blueBits = 0, alphaBits = 0;
    int redShift = 0, greenShift = 0, blueShift = 0, alphaShift = 0;
    int depthBits = 0, stencilBits = 0, auxBuffers = 0;
    int accumRedBits = 0, accumGreenBits = 0, accumBlueBits = 0, accumAlphaBits = 0;
    unsigned long visualId = 0;  // 0: no X visual, so no window can show it
};

// The 0-based index of the best format for the request, or -1. Hard
// requirements: the drawing targets, pixel type and (unless "don't care")
// double buffering and stereo. Then, in order: fewest missing bits of
// colour, alpha, depth, stencil, accumulation and aux buffers; the given
// window visual; no caveat; fewest extra bits; lowest index.
int choose_format(const PIXELFORMATDESCRIPTOR& request, const std::vector<FormatInfo>& formats,
                  unsigned long windowVisual);

// True when the format has every bit of colour, alpha, depth, stencil,
// accumulation and aux buffers the request asks for.
bool lacks_nothing(const PIXELFORMATDESCRIPTOR& request, const FormatInfo& format);

PIXELFORMATDESCRIPTOR describe_format(const FormatInfo& format);

}  // namespace orva::wgl

/*
 * Ranks pixel formats against a requested descriptor, and turns a format back into a descriptor.
 * choose_format drops what is_acceptable rejects, then keeps the lowest Score from score_of.
 * lacks_nothing reads the first element of that same score, so both agree on what counts as
 * missing. describe_format takes no part in the choice. No state is kept between calls.
 */
#include "pixel_format_match.h"

#include <algorithm>
#include <tuple>

namespace orva::wgl {
namespace {

int missing_of(int have, int want) { return want > have ? want - have : 0; }
int extra_of(int have, int want) { return have > want ? have - want : 0; }

bool is_acceptable(const PIXELFORMATDESCRIPTOR& request, const FormatInfo& format)
{
    DWORD flags = request.dwFlags;
    if ((flags & PFD_DRAW_TO_WINDOW) && !(format.drawToWindow && format.visualId != 0))
        return false;
    if ((flags & PFD_DRAW_TO_BITMAP) && !format.drawToBitmap) return false;
    if (request.iPixelType == PFD_TYPE_COLORINDEX ? !format.colorIndex : !format.rgba) return false;
    // Leaving the flag out is a demand too: without PFD_DOUBLEBUFFER_DONTCARE, a request lacking
    // PFD_DOUBLEBUFFER rejects double-buffered formats. Stereo works the same way.
    if (!(flags & PFD_DOUBLEBUFFER_DONTCARE) &&
        bool(flags & PFD_DOUBLEBUFFER) != format.doubleBuffer)
        return false;
    if (!(flags & PFD_STEREO_DONTCARE) && bool(flags & PFD_STEREO) != format.stereo) return false;
    return true;
}

using Score = std::tuple<int, int, int, int, int>;

// Tuples compare left to right, so an element matters only when all earlier ones tie. The index
// comes last, so no two formats of one list score equal.
Score score_of(const PIXELFORMATDESCRIPTOR& request, const FormatInfo& format,
               unsigned long windowVisual, int index)
{
    int accumBits =
        format.accumRedBits + format.accumGreenBits + format.accumBlueBits + format.accumAlphaBits;
    // With PFD_DEPTH_DONTCARE no depth counts as missing and all of it counts as extra, so a
    // shallower depth buffer is preferred.
    bool depthMatters = !(request.dwFlags & PFD_DEPTH_DONTCARE);
    // A surplus in one buffer never offsets a lack in another: a request for 24 depth and 8
    // stencil bits, met by 32 and 0, gives 8 missing and 8 extra.
    int missing = missing_of(format.bufferBits, request.cColorBits) +
                  missing_of(format.alphaBits, request.cAlphaBits) +
                  (depthMatters ? missing_of(format.depthBits, request.cDepthBits) : 0) +
                  missing_of(format.stencilBits, request.cStencilBits) +
                  missing_of(accumBits, request.cAccumBits) +
                  missing_of(format.auxBuffers, request.cAuxBuffers);
    int extra = extra_of(format.bufferBits, request.cColorBits) +
                extra_of(format.alphaBits, request.cAlphaBits) +
                (depthMatters ? extra_of(format.depthBits, request.cDepthBits) : format.depthBits) +
                extra_of(format.stencilBits, request.cStencilBits) +
                extra_of(accumBits, request.cAccumBits) +
                extra_of(format.auxBuffers, request.cAuxBuffers);
    // A windowVisual of 0 states no preference, so no format is penalised.
    int otherVisual = windowVisual != 0 && format.visualId != windowVisual ? 1 : 0;
    return {missing, otherVisual, format.slow ? 1 : 0, extra, index};
}

}  // namespace

bool lacks_nothing(const PIXELFORMATDESCRIPTOR& request, const FormatInfo& format)
{
    // The visual and index do not affect the first element, so zeros do. The hard requirements of
    // is_acceptable are not tested here.
    return std::get<0>(score_of(request, format, 0, 0)) == 0;
}

int choose_format(const PIXELFORMATDESCRIPTOR& request, const std::vector<FormatInfo>& formats,
                  unsigned long windowVisual)
{
    int best = -1;
    Score bestScore{};
    for (size_t i = 0; i < formats.size(); ++i) {
        if (!is_acceptable(request, formats[i])) continue;
        Score score = score_of(request, formats[i], windowVisual, int(i));
        // The first acceptable format must be taken unconditionally, since bestScore starts as all
        // zeros and no score would beat that.
        if (best < 0 || score < bestScore) {
            best = int(i);
            bestScore = score;
        }
    }
    return best;
}

PIXELFORMATDESCRIPTOR describe_format(const FormatInfo& format)
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_SUPPORT_OPENGL | (format.drawToWindow ? PFD_DRAW_TO_WINDOW : 0) |
                  (format.drawToBitmap ? PFD_DRAW_TO_BITMAP : 0) |
                  (format.doubleBuffer ? PFD_DOUBLEBUFFER : 0) | (format.stereo ? PFD_STEREO : 0);
    pfd.iPixelType = format.rgba ? PFD_TYPE_RGBA : PFD_TYPE_COLORINDEX;
    // A plain cast to BYTE would wrap, turning 256 into 0; clamping gives 255.
    auto byte = [](int v) { return BYTE(std::clamp(v, 0, 255)); };
    pfd.cColorBits = byte(format.bufferBits);
    pfd.cRedBits = byte(format.redBits);
    pfd.cRedShift = byte(format.redShift);
    pfd.cGreenBits = byte(format.greenBits);
    pfd.cGreenShift = byte(format.greenShift);
    pfd.cBlueBits = byte(format.blueBits);
    pfd.cBlueShift = byte(format.blueShift);
    pfd.cAlphaBits = byte(format.alphaBits);
    pfd.cAlphaShift = byte(format.alphaShift);
    pfd.cAccumRedBits = byte(format.accumRedBits);
    pfd.cAccumGreenBits = byte(format.accumGreenBits);
    pfd.cAccumBlueBits = byte(format.accumBlueBits);
    pfd.cAccumAlphaBits = byte(format.accumAlphaBits);
    pfd.cAccumBits = byte(format.accumRedBits + format.accumGreenBits + format.accumBlueBits +
                          format.accumAlphaBits);
    pfd.cDepthBits = byte(format.depthBits);
    pfd.cStencilBits = byte(format.stencilBits);
    pfd.cAuxBuffers = byte(format.auxBuffers);
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

}  // namespace orva::wgl

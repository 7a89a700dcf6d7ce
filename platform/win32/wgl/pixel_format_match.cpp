#include "pixel_format_match.h"

#include <algorithm>
#include <tuple>

namespace orva::wgl {
namespace {

int Missing(int have, int want) { return want > have ? want - have : 0; }
int Extra(int have, int want) { return have > want ? have - want : 0; }

bool Acceptable(const PIXELFORMATDESCRIPTOR& request, const FormatInfo& format)
{
    DWORD flags = request.dwFlags;
    if ((flags & PFD_DRAW_TO_WINDOW) && !(format.drawToWindow && format.visualId != 0))
        return false;
    if ((flags & PFD_DRAW_TO_BITMAP) && !format.drawToBitmap) return false;
    if (request.iPixelType == PFD_TYPE_COLORINDEX ? !format.colorIndex : !format.rgba) return false;
    if (!(flags & PFD_DOUBLEBUFFER_DONTCARE) &&
        bool(flags & PFD_DOUBLEBUFFER) != format.doubleBuffer)
        return false;
    if (!(flags & PFD_STEREO_DONTCARE) && bool(flags & PFD_STEREO) != format.stereo) return false;
    return true;
}

using Score = std::tuple<int, int, int, int, int>;

Score ScoreOf(const PIXELFORMATDESCRIPTOR& request, const FormatInfo& format,
              unsigned long windowVisual, int index)
{
    int accumBits =
        format.accumRedBits + format.accumGreenBits + format.accumBlueBits + format.accumAlphaBits;
    bool depthMatters = !(request.dwFlags & PFD_DEPTH_DONTCARE);
    int missing = Missing(format.bufferBits, request.cColorBits) +
                  Missing(format.alphaBits, request.cAlphaBits) +
                  (depthMatters ? Missing(format.depthBits, request.cDepthBits) : 0) +
                  Missing(format.stencilBits, request.cStencilBits) +
                  Missing(accumBits, request.cAccumBits) +
                  Missing(format.auxBuffers, request.cAuxBuffers);
    int extra =
        Extra(format.bufferBits, request.cColorBits) + Extra(format.alphaBits, request.cAlphaBits) +
        (depthMatters ? Extra(format.depthBits, request.cDepthBits) : format.depthBits) +
        Extra(format.stencilBits, request.cStencilBits) + Extra(accumBits, request.cAccumBits) +
        Extra(format.auxBuffers, request.cAuxBuffers);
    int otherVisual = windowVisual != 0 && format.visualId != windowVisual ? 1 : 0;
    return {missing, otherVisual, format.slow ? 1 : 0, extra, index};
}

}  // namespace

bool LacksNothing(const PIXELFORMATDESCRIPTOR& request, const FormatInfo& format)
{
    return std::get<0>(ScoreOf(request, format, 0, 0)) == 0;
}

int ChooseFormat(const PIXELFORMATDESCRIPTOR& request, const std::vector<FormatInfo>& formats,
                 unsigned long windowVisual)
{
    int best = -1;
    Score bestScore{};
    for (size_t i = 0; i < formats.size(); ++i) {
        if (!Acceptable(request, formats[i])) continue;
        Score score = ScoreOf(request, formats[i], windowVisual, int(i));
        if (best < 0 || score < bestScore) {
            best = int(i);
            bestScore = score;
        }
    }
    return best;
}

PIXELFORMATDESCRIPTOR DescribeFormat(const FormatInfo& format)
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_SUPPORT_OPENGL | (format.drawToWindow ? PFD_DRAW_TO_WINDOW : 0) |
                  (format.drawToBitmap ? PFD_DRAW_TO_BITMAP : 0) |
                  (format.doubleBuffer ? PFD_DOUBLEBUFFER : 0) | (format.stereo ? PFD_STEREO : 0);
    pfd.iPixelType = format.rgba ? PFD_TYPE_RGBA : PFD_TYPE_COLORINDEX;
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

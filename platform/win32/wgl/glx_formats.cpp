/*
 * Turns the GLX configurations of a display into FormatInfo descriptions and picks one for a pixel
 * format request. formats_of builds one DisplayFormats per display and keeps it. A choice first
 * lets the server narrow the list by attributes, then describes just those candidates and leaves
 * the decision to choose_format. Descriptions are filled in on first use and kept under the
 * object's mutex. Indices are 0-based positions in the server's list throughout.
 */
#include "glx_formats.h"

#include <algorithm>
#include <bit>
#include <map>
#include <memory>
#include <mutex>

namespace orva::wgl {
namespace {

// A failed query reads as 0, the same as an attribute the configuration does not have.
int config_attribute(Display* display, GLXFBConfig config, int attribute)
{
    int value = 0;
    return glXGetFBConfigAttrib(display, config, attribute, &value) == Success ? value : 0;
}

// The lowest set bit: a mask of 0xff0000 gives 16. An empty mask would give the full width of the
// type, hence the 0.
int shift_of(unsigned long mask) { return mask == 0 ? 0 : std::countr_zero(mask); }

FormatInfo describe_config(Display* display, GLXFBConfig config)
{
    FormatInfo info;
    int drawable = config_attribute(display, config, GLX_DRAWABLE_TYPE);
    int render = config_attribute(display, config, GLX_RENDER_TYPE);
    info.drawToWindow = (drawable & GLX_WINDOW_BIT) != 0;
    info.drawToBitmap = (drawable & GLX_PIXMAP_BIT) != 0;
    info.rgba = (render & GLX_RGBA_BIT) != 0;
    info.colorIndex = (render & GLX_COLOR_INDEX_BIT) != 0;
    info.doubleBuffer = config_attribute(display, config, GLX_DOUBLEBUFFER) != 0;
    info.stereo = config_attribute(display, config, GLX_STEREO) != 0;
    info.slow = config_attribute(display, config, GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG;
    info.bufferBits = config_attribute(display, config, GLX_BUFFER_SIZE);
    info.redBits = config_attribute(display, config, GLX_RED_SIZE);
    info.greenBits = config_attribute(display, config, GLX_GREEN_SIZE);
    info.blueBits = config_attribute(display, config, GLX_BLUE_SIZE);
    info.alphaBits = config_attribute(display, config, GLX_ALPHA_SIZE);
    info.depthBits = config_attribute(display, config, GLX_DEPTH_SIZE);
    info.stencilBits = config_attribute(display, config, GLX_STENCIL_SIZE);
    info.auxBuffers = config_attribute(display, config, GLX_AUX_BUFFERS);
    info.accumRedBits = config_attribute(display, config, GLX_ACCUM_RED_SIZE);
    info.accumGreenBits = config_attribute(display, config, GLX_ACCUM_GREEN_SIZE);
    info.accumBlueBits = config_attribute(display, config, GLX_ACCUM_BLUE_SIZE);
    info.accumAlphaBits = config_attribute(display, config, GLX_ACCUM_ALPHA_SIZE);
    // A configuration without an X visual keeps the initial visual id and shifts of FormatInfo.
    if (XVisualInfo* visual = glXGetVisualFromFBConfig(display, config)) {
        info.visualId = visual->visualid;
        info.redShift = shift_of(visual->red_mask);
        info.greenShift = shift_of(visual->green_mask);
        info.blueShift = shift_of(visual->blue_mask);
        // X gives no mask for alpha, so it is taken from the bits of the pixel that no colour
        // claims. With 32 buffer bits and colours in the low 24, 0xff000000 is left and the shift
        // is 24.
        if (info.alphaBits > 0)
            info.alphaShift =
                shift_of(~(visual->red_mask | visual->green_mask | visual->blue_mask) &
                         ((1ul << info.bufferBits) - 1));
        XFree(visual);
    }
    return info;
}

// The hard requirements of a request (choose_format's Acceptable) as GLX
// attributes, so the server's chooser returns a superset of what is
// acceptable; the rest of GLX's defaults are opened up to "don't care".
std::vector<int> requirements_of(const PIXELFORMATDESCRIPTOR& request)
{
    const DWORD flags = request.dwFlags;
    const int drawable = ((flags & PFD_DRAW_TO_WINDOW) ? GLX_WINDOW_BIT : 0) |
                         ((flags & PFD_DRAW_TO_BITMAP) ? GLX_PIXMAP_BIT : 0);
    // The flags become 0 or 1 through bool, since GLX wants a truth value and not the flag's bit.
    // The list has no terminator yet: choose adds to it, and matching closes it.
    return {
        GLX_DRAWABLE_TYPE,
        drawable,
        GLX_RENDER_TYPE,
        request.iPixelType == PFD_TYPE_COLORINDEX ? GLX_COLOR_INDEX_BIT : GLX_RGBA_BIT,
        GLX_DOUBLEBUFFER,
        (flags & PFD_DOUBLEBUFFER_DONTCARE) ? int(GLX_DONT_CARE) : bool(flags & PFD_DOUBLEBUFFER),
        GLX_STEREO,
        (flags & PFD_STEREO_DONTCARE) ? int(GLX_DONT_CARE) : bool(flags & PFD_STEREO),
        GLX_TRANSPARENT_TYPE,
        int(GLX_DONT_CARE),
        GLX_X_RENDERABLE,
        int(GLX_DONT_CARE),
        GLX_CONFIG_CAVEAT,
        int(GLX_DONT_CARE)};
}

}  // namespace

DisplayFormats::DisplayFormats(Display* display, std::vector<GLXFBConfig> configs)
    : display_(display), configs_(std::move(configs)), infos_(configs_.size())
{
    // The way back from a configuration the server returns to its place in the list.
    for (std::size_t i = 0; i < configs_.size(); ++i) indexOf_.emplace(configs_[i], i);
}

// The index must be below count(); it is not checked. The lock is held during the queries, so two
// threads never describe the same format twice, and the caller gets a copy it can use without the
// lock.
FormatInfo DisplayFormats::info(std::size_t index) const
{
    std::lock_guard lock(mutex_);
    std::optional<FormatInfo>& info = infos_[index];
    if (!info) info = describe_config(display_, configs_[index]);
    return *info;
}

std::vector<std::size_t> DisplayFormats::matching(const std::vector<int>& attributes) const
{
    std::vector<int> list = attributes;
    list.push_back(None);
    int count = 0;
    GLXFBConfig* chosen = glXChooseFBConfig(display_, DefaultScreen(display_), list.data(), &count);
    std::vector<std::size_t> indices;
    // A configuration that is not in our list has no index and is left out.
    for (int i = 0; chosen != nullptr && i < count; ++i)
        if (auto found = indexOf_.find(chosen[i]); found != indexOf_.end())
            indices.push_back(found->second);
    if (chosen != nullptr) XFree(chosen);
    // The server answers in its own order of preference; sorting restores the order of the list.
    std::sort(indices.begin(), indices.end());
    return indices;
}

int DisplayFormats::chooseAmong(const PIXELFORMATDESCRIPTOR& request, unsigned long windowVisual,
                                const std::vector<std::size_t>& indices) const
{
    std::vector<FormatInfo> candidates;
    candidates.reserve(indices.size());
    for (std::size_t index : indices) candidates.push_back(info(index));
    const int best = choose_format(request, candidates, windowVisual);
    // choose_format answers with a position among the candidates: with indices 4, 9 and 12, a best
    // of 1 means format index 9.
    return best < 0 ? -1 : int(indices[std::size_t(best)]);
}

// Works in two passes. The first also asks for the requested sizes, which keeps the candidates
// few, and its winner counts only when it lacks nothing. Otherwise the second pass asks for the
// hard requirements alone and lets choose_format weigh what is missing.
int DisplayFormats::choose(const PIXELFORMATDESCRIPTOR& request, unsigned long windowVisual) const
{
    // Formats that lack nothing the request asks for come first in
    // choose_format's order; when the server has one, the best is among them.
    std::vector<int> complete = requirements_of(request);
    // A minimum depth of 0 rules no configuration out.
    const bool depthMatters = !(request.dwFlags & PFD_DEPTH_DONTCARE);
    complete.insert(complete.end(),
                    {GLX_BUFFER_SIZE, request.cColorBits, GLX_ALPHA_SIZE, request.cAlphaBits,
                     GLX_DEPTH_SIZE, depthMatters ? request.cDepthBits : 0, GLX_STENCIL_SIZE,
                     request.cStencilBits, GLX_AUX_BUFFERS, request.cAuxBuffers});
    const int best = chooseAmong(request, windowVisual, matching(complete));
    if (best >= 0 && lacks_nothing(request, info(std::size_t(best)))) return best;
    return chooseAmong(request, windowVisual, matching(requirements_of(request)));
}

// The lock is held while an entry is built, so each display is queried once. The objects are held
// by pointer, so a result stays valid as the map grows.
const DisplayFormats* formats_of(Display* display)
{
    static std::mutex mutex;
    static std::map<Display*, std::unique_ptr<DisplayFormats>> cache;
    if (display == nullptr) return nullptr;
    std::lock_guard lock(mutex);
    auto found = cache.find(display);
    if (found != cache.end()) return found->second.get();

    std::unique_ptr<DisplayFormats> formats;
    int errorBase = 0, eventBase = 0, major = 0, minor = 0;
    // Frame-buffer configurations came with GLX 1.3: 1.2 is refused, 1.4 passes.
    if (glXQueryExtension(display, &errorBase, &eventBase) &&
        glXQueryVersion(display, &major, &minor) && (major > 1 || minor >= 3)) {
        int count = 0;
        GLXFBConfig* configs = glXGetFBConfigs(display, DefaultScreen(display), &count);
        if (configs != nullptr && count > 0)
            formats = std::make_unique<DisplayFormats>(
                display, std::vector<GLXFBConfig>(configs, configs + count));
        // Frees the array only; the handles copied from it remain usable.
        if (configs != nullptr) XFree(configs);
    }
    // Read before the move leaves formats empty. A null result is cached as well, so a display
    // without usable GLX is not asked again.
    const DisplayFormats* result = formats.get();
    cache.emplace(display, std::move(formats));
    return result;
}

}  // namespace orva::wgl

#include "glx_formats.h"

#include <bit>
#include <map>
#include <memory>
#include <mutex>

namespace orva::wgl {
namespace {

int Attribute(Display* display, GLXFBConfig config, int attribute)
{
    int value = 0;
    return glXGetFBConfigAttrib(display, config, attribute, &value) == Success ? value : 0;
}

int ShiftOf(unsigned long mask) { return mask == 0 ? 0 : std::countr_zero(mask); }

FormatInfo Describe(Display* display, GLXFBConfig config)
{
    FormatInfo info;
    int drawable = Attribute(display, config, GLX_DRAWABLE_TYPE);
    int render = Attribute(display, config, GLX_RENDER_TYPE);
    info.drawToWindow = (drawable & GLX_WINDOW_BIT) != 0;
    info.drawToBitmap = (drawable & GLX_PIXMAP_BIT) != 0;
    info.rgba = (render & GLX_RGBA_BIT) != 0;
    info.colorIndex = (render & GLX_COLOR_INDEX_BIT) != 0;
    info.doubleBuffer = Attribute(display, config, GLX_DOUBLEBUFFER) != 0;
    info.stereo = Attribute(display, config, GLX_STEREO) != 0;
    info.slow = Attribute(display, config, GLX_CONFIG_CAVEAT) == GLX_SLOW_CONFIG;
    info.bufferBits = Attribute(display, config, GLX_BUFFER_SIZE);
    info.redBits = Attribute(display, config, GLX_RED_SIZE);
    info.greenBits = Attribute(display, config, GLX_GREEN_SIZE);
    info.blueBits = Attribute(display, config, GLX_BLUE_SIZE);
    info.alphaBits = Attribute(display, config, GLX_ALPHA_SIZE);
    info.depthBits = Attribute(display, config, GLX_DEPTH_SIZE);
    info.stencilBits = Attribute(display, config, GLX_STENCIL_SIZE);
    info.auxBuffers = Attribute(display, config, GLX_AUX_BUFFERS);
    info.accumRedBits = Attribute(display, config, GLX_ACCUM_RED_SIZE);
    info.accumGreenBits = Attribute(display, config, GLX_ACCUM_GREEN_SIZE);
    info.accumBlueBits = Attribute(display, config, GLX_ACCUM_BLUE_SIZE);
    info.accumAlphaBits = Attribute(display, config, GLX_ACCUM_ALPHA_SIZE);
    if (XVisualInfo* visual = glXGetVisualFromFBConfig(display, config)) {
        info.visualId = visual->visualid;
        info.redShift = ShiftOf(visual->red_mask);
        info.greenShift = ShiftOf(visual->green_mask);
        info.blueShift = ShiftOf(visual->blue_mask);
        if (info.alphaBits > 0)
            info.alphaShift = ShiftOf(~(visual->red_mask | visual->green_mask | visual->blue_mask) &
                                      ((1ul << info.bufferBits) - 1));
        XFree(visual);
    }
    return info;
}

}  // namespace

const DisplayFormats* FormatsOf(Display* display)
{
    static std::mutex mutex;
    static std::map<Display*, std::unique_ptr<DisplayFormats>> cache;
    if (display == nullptr) return nullptr;
    std::lock_guard lock(mutex);
    auto found = cache.find(display);
    if (found != cache.end()) return found->second.get();

    std::unique_ptr<DisplayFormats> formats;
    int errorBase = 0, eventBase = 0, major = 0, minor = 0;
    if (glXQueryExtension(display, &errorBase, &eventBase) &&
        glXQueryVersion(display, &major, &minor) && (major > 1 || minor >= 3)) {
        int count = 0;
        GLXFBConfig* configs = glXGetFBConfigs(display, DefaultScreen(display), &count);
        if (configs != nullptr && count > 0) {
            formats = std::make_unique<DisplayFormats>();
            formats->display = display;
            formats->configs.assign(configs, configs + count);
            for (GLXFBConfig config : formats->configs)
                formats->infos.push_back(Describe(display, config));
        }
        if (configs != nullptr) XFree(configs);
    }
    const DisplayFormats* result = formats.get();
    cache.emplace(display, std::move(formats));
    return result;
}

}  // namespace orva::wgl

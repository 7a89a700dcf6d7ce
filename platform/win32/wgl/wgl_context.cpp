// Pixel formats and rendering contexts of WGL, over GLX.
#include <windows.h>

#include <mutex>
#include <set>

#include "glx_formats.h"
#include "window_formats.h"

using namespace orva::wgl;

namespace {

struct RenderingContext {
    GdkDisplay* gdkDisplay;
    Display* display;
    GLXContext context;
    int format;
};

std::mutex contextsMutex;
std::set<RenderingContext*> contexts;

struct CurrentBinding {
    RenderingContext* context = nullptr;
    HDC dc = nullptr;
};
thread_local CurrentBinding current;

RenderingContext* FindContext(HGLRC handle)
{
    auto* context = reinterpret_cast<RenderingContext*>(handle);
    std::lock_guard lock(contextsMutex);
    return contexts.count(context) ? context : nullptr;
}

void ReleaseCurrent()
{
    if (current.context != nullptr) glXMakeCurrent(current.context->display, None, nullptr);
    current = {};
}

}  // namespace

int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor)
{
    if (descriptor == nullptr) return 0;
    std::optional<WindowTarget> target = TargetOfDc(dc);
    if (!target) return 0;
    const DisplayFormats* formats = FormatsOf(target->display);
    if (formats == nullptr) return 0;
    return formats->Choose(*descriptor, target->visualId) + 1;
}

BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*)
{
    std::optional<WindowTarget> target = TargetOfDc(dc);
    if (!target) return FALSE;
    const DisplayFormats* formats = FormatsOf(target->display);
    if (formats == nullptr) return FALSE;
    if (const BoundFormat* bound = BoundFormatOf(*target)) return bound->format == format;
    return BindFormat(*target, *formats, format) ? TRUE : FALSE;
}

int WINAPI GetPixelFormat(HDC dc)
{
    std::optional<WindowTarget> target = TargetOfDc(dc);
    const BoundFormat* bound = target ? BoundFormatOf(*target) : nullptr;
    return bound != nullptr ? bound->format : 0;
}

int WINAPI DescribePixelFormat(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR descriptor)
{
    std::optional<WindowTarget> target = TargetOfDc(dc);
    const DisplayFormats* formats = target ? FormatsOf(target->display) : nullptr;
    if (formats == nullptr) return 0;
    int count = int(formats->Count());
    if (descriptor != nullptr) {
        if (format < 1 || format > count || bytes < sizeof(PIXELFORMATDESCRIPTOR)) return 0;
        *descriptor = DescribeFormat(formats->Info(size_t(format) - 1));
    }
    return count;
}

BOOL WINAPI SwapBuffers(HDC dc)
{
    std::optional<WindowTarget> target = TargetOfDc(dc);
    const BoundFormat* bound = target ? BoundFormatOf(*target) : nullptr;
    if (bound == nullptr) return FALSE;
    glXSwapBuffers(target->display, bound->drawable);
    return TRUE;
}

HGLRC WINAPI wglCreateContext(HDC dc)
{
    std::optional<WindowTarget> target = TargetOfDc(dc);
    const BoundFormat* bound = target ? BoundFormatOf(*target) : nullptr;
    const DisplayFormats* formats = target ? FormatsOf(target->display) : nullptr;
    if (bound == nullptr || formats == nullptr) return nullptr;
    GLXContext context = nullptr;
    WithoutXError(target->gdkDisplay, [&] {
        context = glXCreateNewContext(target->display, formats->Config(size_t(bound->format) - 1),
                                      GLX_RGBA_TYPE, nullptr, True);
        return context != nullptr;
    });
    if (context == nullptr) return nullptr;
    auto* rc = new RenderingContext{target->gdkDisplay, target->display, context, bound->format};
    std::lock_guard lock(contextsMutex);
    contexts.insert(rc);
    return reinterpret_cast<HGLRC>(rc);
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC handle)
{
    if (handle == nullptr) {
        ReleaseCurrent();
        return TRUE;
    }
    RenderingContext* context = FindContext(handle);
    std::optional<WindowTarget> target = TargetOfDc(dc);
    const BoundFormat* bound = target ? BoundFormatOf(*target) : nullptr;
    // The window must carry the pixel format the context was made for.
    if (context == nullptr || bound == nullptr || bound->format != context->format ||
        target->display != context->display)
        return FALSE;
    bool made = WithoutXError(target->gdkDisplay, [&] {
        return glXMakeCurrent(target->display, bound->drawable, context->context) == True;
    });
    if (!made) return FALSE;
    current = {context, dc};
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC handle)
{
    RenderingContext* context = FindContext(handle);
    if (context == nullptr) return FALSE;
    if (current.context == context) ReleaseCurrent();
    WithoutXError(context->gdkDisplay, [&] {
        glXDestroyContext(context->display, context->context);
        return true;
    });
    {
        std::lock_guard lock(contextsMutex);
        contexts.erase(context);
    }
    delete context;
    return TRUE;
}

HGLRC WINAPI wglGetCurrentContext() { return reinterpret_cast<HGLRC>(current.context); }

HDC WINAPI wglGetCurrentDC() { return current.context != nullptr ? current.dc : nullptr; }

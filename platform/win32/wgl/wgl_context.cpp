// Pixel formats and rendering contexts of WGL, over GLX.
#include <windows.h>

#include <mutex>
#include <set>

#include "glx_formats.h"
#include "window_formats.h"

using namespace orva::wgl;

namespace {

// An HGLRC is a pointer to one of these. The format is the 1-based number bound to the window at
// creation, which wglMakeCurrent compares with that of the window it is given.
struct RenderingContext {
    GdkDisplay* gdkDisplay;
    Display* display;
    GLXContext context;
    int format;
};

// Guards the set itself, not the contexts it points to.
std::mutex contextsMutex;
std::set<RenderingContext*> contexts;

struct CurrentBinding {
    RenderingContext* context = nullptr;
    HDC dc = nullptr;
};
// Per thread, because GLX also keeps one current context for each thread.
thread_local CurrentBinding current;

// Looks the handle up by pointer value without dereferencing it, so a stale or invented handle
// gives null. Null is never inserted and so is never found.
RenderingContext* find_context(HGLRC handle)
{
    auto* context = reinterpret_cast<RenderingContext*>(handle);
    std::lock_guard lock(contextsMutex);
    return contexts.count(context) ? context : nullptr;
}

void release_current()
{
    if (current.context != nullptr) glXMakeCurrent(current.context->display, None, nullptr);
    current = {};
}

}  // namespace

// Adding 1 turns a 0-based index into a WGL format number, and a -1 for "no match" into 0, the
// failure result.
int WINAPI ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* descriptor)
{
    if (descriptor == nullptr) return 0;
    std::optional<WindowTarget> target = target_of_dc(dc);
    if (!target) return 0;
    const DisplayFormats* formats = formats_of(target->display);
    if (formats == nullptr) return 0;
    return formats->choose(*descriptor, target->visualId) + 1;
}

BOOL WINAPI SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*)
{
    std::optional<WindowTarget> target = target_of_dc(dc);
    if (!target) return FALSE;
    const DisplayFormats* formats = formats_of(target->display);
    if (formats == nullptr) return FALSE;
    // A window's format is set once: asking again for the same number succeeds, and a different
    // one fails without changing the binding.
    if (const BoundFormat* bound = bound_format_of(*target)) return bound->format == format;
    return bind_format(*target, *formats, format) ? TRUE : FALSE;
}

int WINAPI GetPixelFormat(HDC dc)
{
    std::optional<WindowTarget> target = target_of_dc(dc);
    const BoundFormat* bound = target ? bound_format_of(*target) : nullptr;
    return bound != nullptr ? bound->format : 0;
}

// A null descriptor just asks for the number of formats. Otherwise format must lie in 1..count:
// with 40 formats, 40 reads entry 39, while 41 returns 0 and leaves the descriptor untouched.
int WINAPI DescribePixelFormat(HDC dc, int format, UINT bytes, LPPIXELFORMATDESCRIPTOR descriptor)
{
    std::optional<WindowTarget> target = target_of_dc(dc);
    const DisplayFormats* formats = target ? formats_of(target->display) : nullptr;
    if (formats == nullptr) return 0;
    int count = int(formats->count());
    if (descriptor != nullptr) {
        if (format < 1 || format > count || bytes < sizeof(PIXELFORMATDESCRIPTOR)) return 0;
        *descriptor = describe_format(formats->info(size_t(format) - 1));
    }
    return count;
}

BOOL WINAPI SwapBuffers(HDC dc)
{
    std::optional<WindowTarget> target = target_of_dc(dc);
    const BoundFormat* bound = target ? bound_format_of(*target) : nullptr;
    if (bound == nullptr) return FALSE;
    // The bound drawable may be a child of the target window, so the swap must not go to
    // target->window.
    glXSwapBuffers(target->display, bound->drawable);
    return TRUE;
}

// SetPixelFormat has to come first: without a bound format there is no configuration to create the
// context from, and the result is null.
HGLRC WINAPI wglCreateContext(HDC dc)
{
    std::optional<WindowTarget> target = target_of_dc(dc);
    const BoundFormat* bound = target ? bound_format_of(*target) : nullptr;
    const DisplayFormats* formats = target ? formats_of(target->display) : nullptr;
    if (bound == nullptr || formats == nullptr) return nullptr;
    GLXContext context = nullptr;
    without_x_error(target->gdkDisplay, [&] {
        context = glXCreateNewContext(target->display, formats->config(size_t(bound->format) - 1),
                                      GLX_RGBA_TYPE, nullptr, True);
        return context != nullptr;
    });
    if (context == nullptr) return nullptr;
    auto* rc = new RenderingContext{target->gdkDisplay, target->display, context, bound->format};
    // From here on find_context accepts the handle.
    std::lock_guard lock(contextsMutex);
    contexts.insert(rc);
    return reinterpret_cast<HGLRC>(rc);
}

BOOL WINAPI wglMakeCurrent(HDC dc, HGLRC handle)
{
    // Releasing ignores the DC and succeeds even when nothing is current.
    if (handle == nullptr) {
        release_current();
        return TRUE;
    }
    RenderingContext* context = find_context(handle);
    std::optional<WindowTarget> target = target_of_dc(dc);
    const BoundFormat* bound = target ? bound_format_of(*target) : nullptr;
    // The window must carry the pixel format the context was made for.
    if (context == nullptr || bound == nullptr || bound->format != context->format ||
        target->display != context->display)
        return FALSE;
    bool made = without_x_error(target->gdkDisplay, [&] {
        return glXMakeCurrent(target->display, bound->drawable, context->context) == True;
    });
    if (!made) return FALSE;
    // Recorded only after GLX has accepted the switch, so a failed call leaves the previous
    // binding in the record.
    current = {context, dc};
    return TRUE;
}

BOOL WINAPI wglDeleteContext(HGLRC handle)
{
    RenderingContext* context = find_context(handle);
    if (context == nullptr) return FALSE;
    // Done before the delete, or this thread's record would keep a pointer to freed memory, which
    // the next release_current would dereference.
    if (current.context == context) release_current();
    without_x_error(context->gdkDisplay, [&] {
        glXDestroyContext(context->display, context->context);
        return true;
    });
    {
        // Taken out of the set before the memory is freed, so a lookup that starts later cannot
        // return a dangling pointer.
        std::lock_guard lock(contextsMutex);
        contexts.erase(context);
    }
    delete context;
    return TRUE;
}

HGLRC WINAPI wglGetCurrentContext() { return reinterpret_cast<HGLRC>(current.context); }

HDC WINAPI wglGetCurrentDC() { return current.context != nullptr ? current.dc : nullptr; }

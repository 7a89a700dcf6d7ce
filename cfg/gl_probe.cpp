// GLEW must come before any other OpenGL header.
#include <GL/glew.h>

#include "gl_probe.h"

#include "gl_capability_query.h"

namespace {

// Asked for when the current display mode cannot be queried.
constexpr DWORD kFallbackColorBits = 32;
constexpr BYTE kDepthBits = 24;
constexpr BYTE kStencilBits = 8;

DWORD CurrentColorBits()
{
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    mode.dmDriverExtra = 0;
    if (!EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode)) return kFallbackColorBits;
    return mode.dmBitsPerPel;
}

PIXELFORMATDESCRIPTOR ProbePixelFormat(DWORD colorBits)
{
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = LOBYTE(colorBits);
    pfd.cDepthBits = kDepthBits;
    pfd.cStencilBits = kStencilBits;
    pfd.cAuxBuffers = 0;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

}  // namespace

GLCapabilities ProbeGLCapabilities(HWND dialog)
{
    DWORD colorBits = CurrentColorBits();
    HDC dc = GetDC(dialog);
    PIXELFORMATDESCRIPTOR pfd = ProbePixelFormat(colorBits);
    int format = ChoosePixelFormat(dc, &pfd);
    SetPixelFormat(dc, format, &pfd);
    HGLRC context = wglCreateContext(dc);
    BOOL current = wglMakeCurrent(dc, context);
    glewInit();

    // GLEW's flags outlive a context; without one current they are stale, and
    // a machine without a context offers no extension.
    GLQueries gl;
    gl.hasTextureFilterAnisotropic = current && GLEW_EXT_texture_filter_anisotropic;
    gl.hasFramebufferMultisample = current && GLEW_EXT_framebuffer_multisample;
    gl.hasMultisampleCoverage = current && GLEW_NV_framebuffer_multisample_coverage;
    gl.getFloatv = glGetFloatv;
    gl.getIntegerv = glGetIntegerv;
    GLCapabilities caps = QueryGLCapabilities(gl);

    wglMakeCurrent(dc, nullptr);
    wglDeleteContext(context);
    ReleaseDC(dialog, dc);
    return caps;
}

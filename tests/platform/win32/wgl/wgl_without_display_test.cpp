// Without an X display the WGL, display and dialog calls fail as they do on
// the home platform, so that GLEW reports no extension.
#include <gtest/gtest.h>

#include <windows.h>

#include <GL/glew.h>

namespace {

// A valid dialog, so that the failure at the end comes from the missing display and not from the
// template.
const DialogItemTemplate kItems[] = {
    {u"OK", IDOK, WC_BUTTONW, WS_CHILD | WS_VISIBLE, 0, 0, 50, 14, 0}};
const DialogTemplate kDialog{0, 0, 100, 40, WS_CAPTION, 0, u"None", 8, u"Sans", kItems, 1};
const DialogResource kDialogs[] = {{103, &kDialog}};
const ResourceTable kResources{kDialogs, 1, nullptr, 0};

TEST(WithoutDisplayTest, NothingBecomesCurrentAndGlewReportsNoExtension)
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = 40;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.cColorBits = 32;
    pfd.cDepthBits = 24;
    pfd.cStencilBits = 8;

    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    EXPECT_FALSE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_EQ(mode.dmBitsPerPel, 0u);

    HDC dc = GetDC(nullptr);
    // Each failed result is passed on to the next call, as a program that ignores errors would do:
    // format 0 first, then the null context.
    int format = ChoosePixelFormat(dc, &pfd);
    EXPECT_EQ(format, 0);
    EXPECT_FALSE(SetPixelFormat(dc, format, &pfd));
    HGLRC context = wglCreateContext(dc);
    EXPECT_EQ(context, nullptr);
    EXPECT_NE(glewInit(), GLenum(GLEW_OK));
    // The GLEW flags start out as zero and stay so when glewInit fails.
    EXPECT_FALSE(GLEW_EXT_texture_filter_anisotropic);
    EXPECT_FALSE(GLEW_EXT_framebuffer_multisample);
    EXPECT_FALSE(GLEW_NV_framebuffer_multisample_coverage);
    // Releasing succeeds with nothing current, whereas deleting the null context fails.
    EXPECT_TRUE(wglMakeCurrent(dc, nullptr));
    EXPECT_FALSE(wglDeleteContext(context));
    ReleaseDC(nullptr, dc);

    HINSTANCE instance = orva_register_resource_table(&kResources);
    // -1 is the failure value of DialogBoxParamW. The dialog procedure can be null because no
    // dialog comes up to call it.
    EXPECT_EQ(DialogBoxParamW(instance, MAKEINTRESOURCEW(103), nullptr, nullptr, 0), -1);
}

}  // namespace

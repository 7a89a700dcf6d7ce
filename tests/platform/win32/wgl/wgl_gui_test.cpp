// WGL against the machine's real OpenGL (Mesa) under Xvfb: on a dialog's
// window as the configuration tool's probe does it, on a plain GTK window
// whose visual has no depth buffer, and the failures a program can meet.
#include <gtest/gtest.h>

#include <windows.h>

#include <GL/glew.h>
#include <GL/glx.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "glx_formats.h"

namespace {

// The button only completes the template: ProbeProc ends the dialog during its initialisation, so
// nobody has to press it.
const DialogItemTemplate kItems[] = {
    {u"OK", IDOK, WC_BUTTONW, WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 10, 50, 14,
     0},
};
const DialogTemplate kDialog{
    0, 0, 100, 40, WS_CAPTION | WS_SYSMENU | DS_SETFONT, 0, u"GL", 8, u"Ms Shell Dlg 2", kItems, 1};
// 103 is the identifier that the DialogBoxParamW call below passes through MAKEINTRESOURCEW.
const DialogResource kDialogs[] = {{103, &kDialog}};
// The tables refer to each other by pointer, so they live at namespace scope and stay valid after
// the registration.
const ResourceTable kResources{kDialogs, 1, nullptr, 0};

// Tells whether this run was started with Mesa hiding anisotropic filtering: a minus before a name
// in that variable disables the extension. The probe test takes its expectation from this, so it
// holds in both kinds of run.
bool AnisotropyTakenAway()
{
    const char* overrides = std::getenv("MESA_EXTENSION_OVERRIDE");
    return overrides != nullptr && std::strstr(overrides, "-GL_EXT_texture_filter_anisotropic");
}

// Asks for a double-buffered window format with 24 bits of depth and 8 of stencil. The tests below
// use it as it is or change single fields.
PIXELFORMATDESCRIPTOR ProbeDescriptor(BYTE colourBits)
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = 40;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = colourBits;
    pfd.cDepthBits = 24;
    pfd.cStencilBits = 8;
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

// Clears the current drawable to a colour and reads a pixel back.
unsigned ClearAndRead(float r, float g, float b)
{
    glClearColor(r, g, b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    unsigned char pixel[4] = {};
    // A double-buffered context reads from the back buffer by default, the one glClear has just
    // written, so no swap is needed.
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    // Packs the pixel as 0xRRGGBB without alpha, so pure red gives 0xff0000 and pure blue
    // 0x0000ff.
    return unsigned(pixel[0]) << 16 | unsigned(pixel[1]) << 8 | pixel[2];
}

// Filled by ProbeProc and checked once the dialog has closed. otherFormatAgain and deletedAgain
// start as TRUE because the calls behind them must fail, and glew starts at an error value, so a
// step that never ran cannot pass for the expected result.
struct ProbeResult {
    BOOL displayQueried = FALSE;
    DWORD bitsPerPixel = 0;
    int format = 0;
    BOOL formatSet = FALSE, sameFormatAgain = FALSE, otherFormatAgain = TRUE;
    int formatRead = 0;
    PIXELFORMATDESCRIPTOR described{};
    bool contextMade = false, madeCurrent = false, reportedCurrent = false;
    GLenum glew = GLEW_OK + 1;
    std::string renderer;
    bool anisotropy = false, multisample = false;
    float maxAnisotropy = 0;
    unsigned cleared = 0;
    BOOL released = FALSE;
    bool nothingCurrent = false;
    BOOL deleted = FALSE, deletedAgain = TRUE;
    int dcReleased = 0;
} probe;

// Runs the whole probe while the dialog is being initialised, in the order WGL needs: pixel
// format, context, making it current, GLEW and drawing, then the release in reverse. It asserts
// nothing itself but stores each outcome in probe, so a failing step does not leave the dialog
// open.
INT_PTR CALLBACK ProbeProc(HWND dialog, UINT message, WPARAM, LPARAM)
{
    if (message != WM_INITDIALOG) return FALSE;
    ProbeResult& p = probe;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmDriverExtra = 0;
    p.displayQueried = EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode);
    p.bitsPerPixel = mode.dmBitsPerPel;
    HDC dc = GetDC(dialog);
    // The colour depth asked for is that of the current display mode, so the mode has to be
    // queried first.
    PIXELFORMATDESCRIPTOR pfd = ProbeDescriptor(BYTE(mode.dmBitsPerPel));
    p.format = ChoosePixelFormat(dc, &pfd);
    p.formatSet = SetPixelFormat(dc, p.format, &pfd);
    p.sameFormatAgain = SetPixelFormat(dc, p.format, &pfd);
    // The neighbouring number stands for a different format, which must be refused now that the
    // window has one, while repeating the same number above must succeed.
    p.otherFormatAgain = SetPixelFormat(dc, p.format + 1, &pfd);
    p.formatRead = GetPixelFormat(dc);
    DescribePixelFormat(dc, p.format, sizeof p.described, &p.described);
    HGLRC context = wglCreateContext(dc);
    p.contextMade = context != nullptr;
    p.madeCurrent = wglMakeCurrent(dc, context) == TRUE;
    // Asks GLX as well as WGL, so that a context merely recorded as current would not be enough.
    p.reportedCurrent = wglGetCurrentContext() == context && wglGetCurrentDC() == dc &&
                        glXGetCurrentContext() != nullptr;
    // glewInit reads the version and extensions of the current context, so it has to come after
    // wglMakeCurrent, and the GLEW flags below mean nothing before it.
    p.glew = glewInit();
    // glGetString can return null, which must not be assigned to a std::string.
    if (const GLubyte* renderer = glGetString(GL_RENDERER))
        p.renderer = reinterpret_cast<const char*>(renderer);
    p.anisotropy = GLEW_EXT_texture_filter_anisotropic;
    p.multisample = GLEW_EXT_framebuffer_multisample;
    // Without the extension this enum is invalid and the query would only raise a GL error, so
    // maxAnisotropy then stays 0.
    if (p.anisotropy) glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &p.maxAnisotropy);
    p.cleared = ClearAndRead(1.0f, 0.0f, 0.0f);
    // A null context releases the current one, even though a device context is passed along.
    p.released = wglMakeCurrent(dc, nullptr);
    p.nothingCurrent = wglGetCurrentContext() == nullptr && glXGetCurrentContext() == nullptr;
    p.deleted = wglDeleteContext(context);
    // The handle is stale by now and must be refused, not deleted twice.
    p.deletedAgain = wglDeleteContext(context);
    p.dcReleased = ReleaseDC(dialog, dc);
    // IDOK becomes the return value of DialogBoxParamW, which the test checks.
    EndDialog(dialog, IDOK);
    return TRUE;
}

TEST(WglTest, ProbeOnTheDialogWindowMakesARealContextCurrent)
{
    HINSTANCE instance = orva_register_resource_table(&kResources);
    // The call is modal and returns only after EndDialog, so probe is complete from here on.
    ASSERT_EQ(DialogBoxParamW(instance, MAKEINTRESOURCEW(103), nullptr, ProbeProc, 0), IDOK);
    const ProbeResult& p = probe;
    EXPECT_TRUE(p.displayQueried);
    EXPECT_EQ(p.bitsPerPixel, 32u);
    EXPECT_GT(p.format, 0);
    EXPECT_TRUE(p.formatSet);
    EXPECT_TRUE(p.sameFormatAgain);
    EXPECT_FALSE(p.otherFormatAgain) << "a window's pixel format is set once";
    EXPECT_EQ(p.formatRead, p.format);
    EXPECT_TRUE(p.described.dwFlags & PFD_DOUBLEBUFFER);
    // Depth and stencil sizes are minimums, since the chosen format may have more than was asked
    // for.
    EXPECT_GE(p.described.cDepthBits, 24);
    EXPECT_GE(p.described.cStencilBits, 8);
    EXPECT_TRUE(p.contextMade);
    EXPECT_TRUE(p.madeCurrent);
    EXPECT_TRUE(p.reportedCurrent);
    EXPECT_EQ(p.glew, GLenum(GLEW_OK));
    EXPECT_FALSE(p.renderer.empty());
    EXPECT_EQ(p.cleared, 0xff0000u);
    EXPECT_EQ(p.anisotropy, !AnisotropyTakenAway());
    if (p.anisotropy) {
        EXPECT_GE(p.maxAnisotropy, 2.0f);
    }
    EXPECT_TRUE(p.multisample) << "only the named extension is taken away";
    EXPECT_TRUE(p.released);
    EXPECT_TRUE(p.nothingCurrent);
    EXPECT_TRUE(p.deleted);
    EXPECT_FALSE(p.deletedAgain);
    EXPECT_EQ(p.dcReleased, 1);
}

// GDK gives ordinary windows a visual with no depth buffer; the format the
// request needs comes with a window of its own visual inside it.
TEST(WglTest, WindowOfAnotherVisualStillRenders)
{
    // gtk_init_check reports a missing display where gtk_init would end the process, so the test
    // fails in the normal way.
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 64, 64);
    // The window is shown before anything is drawn, because pixels read back from a window that is
    // not on screen are undefined.
    gtk_widget_show(window);
    // A window handle is the GtkWidget pointer itself, so the cast is all that is needed.
    HWND hwnd = reinterpret_cast<HWND>(window);
    HDC dc = GetDC(hwnd);
    PIXELFORMATDESCRIPTOR pfd = ProbeDescriptor(32);
    int format = ChoosePixelFormat(dc, &pfd);
    ASSERT_GT(format, 0);
    PIXELFORMATDESCRIPTOR described{};
    ASSERT_GT(DescribePixelFormat(dc, format, sizeof described, &described), 0);
    EXPECT_GE(described.cDepthBits, 24);
    ASSERT_TRUE(SetPixelFormat(dc, format, &pfd));
    HGLRC context = wglCreateContext(dc);
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, context));
    GLint depthBits = 0;
    // Asks the current context itself, so the depth buffer is confirmed where drawing happens and
    // not only in the description.
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    EXPECT_GE(depthBits, 24);
    EXPECT_EQ(ClearAndRead(0.0f, 0.0f, 1.0f), 0x0000ffu);
    EXPECT_TRUE(wglDeleteContext(context));  // deleting the current context releases it
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_EQ(glXGetCurrentContext(), nullptr);
    ReleaseDC(hwnd, dc);
    gtk_widget_destroy(window);
}

TEST(WglTest, CallsFailAsWin32DoesWithoutWindowOrFormat)
{
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    PIXELFORMATDESCRIPTOR pfd = ProbeDescriptor(32);
    // A null window gives the device context of the screen, which has no window to carry a pixel
    // format.
    HDC desktop = GetDC(nullptr);
    EXPECT_EQ(ChoosePixelFormat(desktop, &pfd), 0);
    EXPECT_FALSE(SetPixelFormat(desktop, 1, &pfd));
    EXPECT_EQ(wglCreateContext(desktop), nullptr);
    EXPECT_EQ(ChoosePixelFormat(nullptr, &pfd), 0);
    ReleaseDC(nullptr, desktop);

    GtkWidget* first = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* second = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Realizing gives each widget an X window without showing it, which is enough here because
    // nothing is drawn.
    gtk_widget_realize(first);
    gtk_widget_realize(second);
    HDC a = GetDC(reinterpret_cast<HWND>(first));
    HDC b = GetDC(reinterpret_cast<HWND>(second));
    EXPECT_EQ(ChoosePixelFormat(a, nullptr), 0);
    // This check has to come before SetPixelFormat succeeds on a.
    EXPECT_EQ(wglCreateContext(a), nullptr) << "no pixel format yet";
    EXPECT_FALSE(SetPixelFormat(a, 0, &pfd));
    // Format numbers start at 1, so 0 lies below the range, and 1 << 20, which is 1048576, is
    // meant to lie far above it.
    EXPECT_FALSE(SetPixelFormat(a, 1 << 20, &pfd));
    int format = ChoosePixelFormat(a, &pfd);
    ASSERT_TRUE(SetPixelFormat(a, format, &pfd));
    HGLRC context = wglCreateContext(a);
    ASSERT_NE(context, nullptr);
    EXPECT_FALSE(wglMakeCurrent(b, context)) << "b has no pixel format";
    // Without the double-buffer flag the same request leads b to a format other than a's, which
    // the next check depends on.
    PIXELFORMATDESCRIPTOR single = pfd;
    single.dwFlags &= ~DWORD(PFD_DOUBLEBUFFER);
    ASSERT_TRUE(SetPixelFormat(b, ChoosePixelFormat(b, &single), &single));
    EXPECT_FALSE(wglMakeCurrent(b, context)) << "b's format is not the context's";
    // The address of the descriptor serves as a handle that wglCreateContext never returned.
    EXPECT_FALSE(wglMakeCurrent(a, reinterpret_cast<HGLRC>(&pfd)));
    EXPECT_FALSE(wglDeleteContext(reinterpret_cast<HGLRC>(&pfd)));
    // No context has become current in this test, and releasing still succeeds.
    EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
    EXPECT_TRUE(wglDeleteContext(context));
    ReleaseDC(reinterpret_cast<HWND>(first), a);
    ReleaseDC(reinterpret_cast<HWND>(second), b);
    gtk_widget_destroy(first);
    gtk_widget_destroy(second);
}

// The server's chooser only narrows down what is described: every request
// gets the format a search over all of them would pick, also when no
// format has all it asks for.
TEST(WglTest, ChoosingAmongCandidatesPicksWhatASearchOfAllPicks)
{
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    Display* display = gdk_x11_display_get_xdisplay(gdk_display_get_default());
    const orva::wgl::DisplayFormats* formats = orva::wgl::formats_of(display);
    ASSERT_NE(formats, nullptr);
    std::vector<orva::wgl::FormatInfo> all;
    // Copied in index order, so that an index from choose_format means the same format as one from
    // choose.
    for (std::size_t i = 0; i < formats->count(); ++i) all.push_back(formats->info(i));
    const unsigned long visual =
        XVisualIDFromVisual(DefaultVisual(display, DefaultScreen(display)));

    // Returns the probe's request with one change applied, so each case differs from it only in
    // what its text names.
    auto with = [](BYTE colour, auto change) {
        PIXELFORMATDESCRIPTOR pfd = ProbeDescriptor(colour);
        change(pfd);
        return pfd;
    };
    const struct {
        const char* what;
        PIXELFORMATDESCRIPTOR request;
    } cases[] = {
        {"probe at 32 bits", ProbeDescriptor(32)},
        {"probe at 24 bits", ProbeDescriptor(24)},
        {"probe at 16 bits", ProbeDescriptor(16)},
        {"single-buffered", with(32, [](auto& p) { p.dwFlags &= ~DWORD(PFD_DOUBLEBUFFER); })},
        {"any buffering and stereo",
         with(32, [](auto& p) { p.dwFlags |= PFD_DOUBLEBUFFER_DONTCARE | PFD_STEREO_DONTCARE; })},
        {"no depth wanted", with(32, [](auto& p) { p.dwFlags |= PFD_DEPTH_DONTCARE; })},
        {"alpha", with(32, [](auto& p) { p.cAlphaBits = 8; })},
        {"accumulation no format has", with(32, [](auto& p) { p.cAccumBits = 255; })},
        {"more aux buffers than any", with(32, [](auto& p) { p.cAuxBuffers = 200; })},
        {"stereo, which nothing has", with(32, [](auto& p) { p.dwFlags |= PFD_STEREO; })},
    };
    for (const auto& c : cases) {
        // Both sides are computed, because the formats and their order depend on the machine's
        // OpenGL and no fixed index would hold everywhere.
        EXPECT_EQ(formats->choose(c.request, visual),
                  orva::wgl::choose_format(c.request, all, visual))
            << c.what;
        // Visual 0 names no real visual, so the choice must also agree when no format can be
        // preferred for matching the window.
        EXPECT_EQ(formats->choose(c.request, 0), orva::wgl::choose_format(c.request, all, 0))
            << c.what;
    }
}

}  // namespace

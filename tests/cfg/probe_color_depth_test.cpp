// The OpenGL probe asks for a pixel format of the display's colour depth:
// run on X screens of depth 16 and 24, it asks for the bits per pixel of the
// current display mode, and the format the dialog's window keeps has them.
//
// On a screen of depth 24 the layer picks the window's own 32-bit format
// for any request up to 32 bits, so the request itself is watched too: the
// test is linked with --wrap for ChoosePixelFormat, and the wrapper records
// the descriptor before the real function chooses.
#include "config_dialog_harness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
int requestedColorBits = -1;
}  // namespace

// The mangled name of ChoosePixelFormat(HDC, const PIXELFORMATDESCRIPTOR*).
extern "C" int __real__Z17ChoosePixelFormatP5HDC__PK21PIXELFORMATDESCRIPTOR(
    HDC dc, const PIXELFORMATDESCRIPTOR* pfd);
extern "C" int __wrap__Z17ChoosePixelFormatP5HDC__PK21PIXELFORMATDESCRIPTOR(
    HDC dc, const PIXELFORMATDESCRIPTOR* pfd)
{
    if (pfd != nullptr) requestedColorBits = pfd->cColorBits;
    return __real__Z17ChoosePixelFormatP5HDC__PK21PIXELFORMATDESCRIPTOR(dc, pfd);
}

namespace {

struct ProbedFormat {
    int format = 0;
    int colorBits = 0;
    DWORD displayBits = 0;
};

ProbedFormat FormatTheProbeChose(HWND dialog)
{
    ProbedFormat probed;
    DEVMODEW mode = {};
    mode.dmSize = sizeof(mode);
    if (EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &mode))
        probed.displayBits = mode.dmBitsPerPel;
    HDC dc = GetDC(dialog);
    probed.format = GetPixelFormat(dc);
    PIXELFORMATDESCRIPTOR pfd = {};
    if (probed.format != 0 && DescribePixelFormat(dc, probed.format, sizeof(pfd), &pfd) != 0)
        probed.colorBits = pfd.cColorBits;
    ReleaseDC(dialog, dc);
    return probed;
}

TEST(OpenGLProbe, AsksForTheDisplaysColourDepth)
{
    const char* expected = std::getenv("ORVA_EXPECTED_COLOR_BITS");
    ASSERT_NE(expected, nullptr) << "set ORVA_EXPECTED_COLOR_BITS to the screen's bits per pixel";
    const DWORD expectedBits = DWORD(std::atoi(expected));

    TemporaryConfigHome home({});
    ProbedFormat probed;
    DialogRun run = RunConfigDialog([&](HWND dialog) { probed = FormatTheProbeChose(dialog); },
                                    {Keys("Escape")});

    EXPECT_EQ(run.result, IDCANCEL);
    EXPECT_EQ(probed.displayBits, expectedBits)
        << "the X screen is not of the depth this run is for";
    EXPECT_EQ(DWORD(requestedColorBits), expectedBits) << "the colour bits the probe asked for";
    ASSERT_NE(probed.format, 0) << "the probe set no pixel format";
    EXPECT_EQ(DWORD(probed.colorBits), expectedBits);
}

}  // namespace

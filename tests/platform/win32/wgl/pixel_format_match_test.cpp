// Choosing a pixel format among described configurations.
#include <gtest/gtest.h>

#include "pixel_format_match.h"

using orva::wgl::choose_format;
using orva::wgl::describe_format;
using orva::wgl::FormatInfo;

namespace {

// Builds an RGBA configuration that can draw to a window. The colour channels stay at 8 bits
// whatever bits says, so a 24-bit and a 32-bit format differ in their total and, in the list
// below, in alpha.
FormatInfo Format(int bits, int alpha, int depth, int stencil, bool doubleBuffer,
                  unsigned long visual, bool slow = false)
{
    FormatInfo f;
    f.drawToWindow = true;
    f.rgba = true;
    f.doubleBuffer = doubleBuffer;
    f.bufferBits = bits;
    f.redBits = f.greenBits = f.blueBits = 8;
    f.alphaBits = alpha;
    f.depthBits = depth;
    f.stencilBits = stencil;
    f.visualId = visual;
    f.slow = slow;
    return f;
}

// Builds a request in which every field not set here is zero, so alpha, accumulation and auxiliary
// buffers are not asked for. The sizes are narrowed to BYTE and have to stay within 0 to 255.
PIXELFORMATDESCRIPTOR Request(DWORD flags, int colour, int depth, int stencil)
{
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = flags;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = BYTE(colour);
    pfd.cDepthBits = BYTE(depth);
    pfd.cStencilBits = BYTE(stencil);
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

constexpr DWORD kWindowGl = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;

TEST(PixelFormatMatchTest, ClosestAcceptableFormatWins)
{
    // The position in this list is the answer the cases expect, so a new entry belongs at the end.
    // Order also settles ties: for visual 0x99 formats 3 and 5 are equally good, and 3 wins by
    // coming first.
    const std::vector<FormatInfo> formats = {
        Format(32, 8, 0, 0, true, 0x21),         // 0: no depth or stencil
        Format(32, 8, 24, 8, false, 0x21),       // 1: single-buffered
        Format(32, 8, 24, 8, true, 0),           // 2: no visual: cannot show in a window
        Format(32, 8, 24, 8, true, 0x30),        // 3: another visual
        Format(32, 8, 24, 8, true, 0x21, true),  // 4: slow
        Format(32, 8, 24, 8, true, 0x21),        // 5: exact on the window's visual
        Format(32, 8, 32, 8, true, 0x21),        // 6: more depth than asked
        Format(24, 0, 16, 0, true, 0x21),        // 7: 16-bit depth
    };
    // chosen is an index into formats, or -1 when none is acceptable. With
    // PFD_DOUBLEBUFFER_DONTCARE formats 1 and 5 fit equally well, so the earlier one is expected.
    // The stereo row expects -1, because Format marks no configuration as stereo and a demand for
    // it is not waived.
    struct Case {
        PIXELFORMATDESCRIPTOR request;
        unsigned long windowVisual;
        int chosen;
    } cases[] = {
        {Request(kWindowGl | PFD_DOUBLEBUFFER, 32, 24, 8), 0x21, 5},
        {Request(kWindowGl | PFD_DOUBLEBUFFER, 32, 24, 8), 0x30, 3},  // the window's visual first
        {Request(kWindowGl | PFD_DOUBLEBUFFER, 32, 24, 8), 0x99, 3},  // no match: the first best
        {Request(kWindowGl, 32, 24, 8), 0x21, 1},
        {Request(kWindowGl | PFD_DOUBLEBUFFER_DONTCARE, 32, 24, 8), 0x21, 1},
        {Request(kWindowGl | PFD_DOUBLEBUFFER, 32, 0, 0), 0x21, 0},
        {Request(kWindowGl | PFD_DOUBLEBUFFER, 32, 32, 8), 0x21, 6},
        {Request(kWindowGl | PFD_DOUBLEBUFFER, 24, 16, 0), 0x21, 7},
        {Request(kWindowGl | PFD_DOUBLEBUFFER | PFD_STEREO, 32, 24, 8), 0x21, -1},
    };
    // The message prints the flags in hexadecimal but the visual in decimal, so 0x21 shows as 33.
    for (const Case& c : cases)
        EXPECT_EQ(choose_format(c.request, formats, c.windowVisual), c.chosen)
            << "flags " << std::hex << c.request.dwFlags << " depth " << std::dec
            << int(c.request.cDepthBits) << " visual " << c.windowVisual;

    // All the formats are RGBA, so a colour-index request finds none, even with no depth or
    // stencil asked for.
    PIXELFORMATDESCRIPTOR colourIndex = Request(kWindowGl | PFD_DOUBLEBUFFER, 8, 0, 0);
    colourIndex.iPixelType = PFD_TYPE_COLORINDEX;
    EXPECT_EQ(choose_format(colourIndex, formats, 0x21), -1);
    // An empty list also gives -1, so callers need no check of their own.
    EXPECT_EQ(choose_format(Request(kWindowGl, 32, 24, 8), {}, 0x21), -1);
}

TEST(PixelFormatMatchTest, DescriptionCarriesTheFormat)
{
    FormatInfo f = Format(32, 8, 24, 8, true, 0x21);
    f.redShift = 16;
    f.greenShift = 8;
    f.alphaShift = 24;
    f.accumRedBits = f.accumGreenBits = f.accumBlueBits = f.accumAlphaBits = 16;
    PIXELFORMATDESCRIPTOR pfd = describe_format(f);
    EXPECT_EQ(pfd.nSize, 40);
    EXPECT_EQ(pfd.nVersion, 1);
    EXPECT_EQ(pfd.dwFlags, DWORD(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER));
    EXPECT_EQ(pfd.iPixelType, PFD_TYPE_RGBA);
    EXPECT_EQ(pfd.cColorBits, 32);
    EXPECT_EQ(pfd.cRedShift, 16);
    EXPECT_EQ(pfd.cGreenShift, 8);
    EXPECT_EQ(pfd.cAlphaBits, 8);
    EXPECT_EQ(pfd.cAlphaShift, 24);
    // The accumulation size is the sum over the four channels: 4 times 16 is 64.
    EXPECT_EQ(pfd.cAccumBits, 64);
    EXPECT_EQ(pfd.cDepthBits, 24);
    EXPECT_EQ(pfd.cStencilBits, 8);
    EXPECT_EQ(pfd.iLayerType, PFD_MAIN_PLANE);
}

}  // namespace

// The pixel formats an off-screen surface may have beside the display's:
// created from their DDPIXELFORMAT, reported back the same, filled with a
// raw colour, copied exactly to a surface of the same format, and shown in
// the display's X8R8G8B8 by their colours.
#include "ddraw_test_support.h"

#include <utility>

namespace {

// Runs one table of pixel formats through the same three checks: creation and report, copies that
// keep all bits, and conversion to 32-bit colour. ddpf turns a row into a DDPIXELFORMAT and create
// makes a surface from it; the tests write raw pixels and read them back. The two tests at the end
// pick rows of kFormats by index, so inserting or reordering rows means changing those indices
// too.
struct FormatCase {
    const char* name;
    DWORD bits, flags, red, green, blue, alpha;
    std::uint32_t fill;  // a raw pixel with every kind of bit in it
    std::vector<std::pair<std::uint32_t, std::uint32_t>> shown;  // pixel, its 0x00RRGGBB
};

const DWORD kRgb = DDPF_RGB, kRgba = DDPF_RGB | DDPF_ALPHAPIXELS;
// The shown pairs fix how narrow channels widen to 8 bits: the high bits are repeated below. In
// X1R5G5B5, 0x4210 holds 16 in each channel, and 16 * 8 + 16 / 4 is 132, or 0x84; a 4-bit 8
// becomes 0x88. The 10-bit channels lose their low bits instead: 0x200 becomes 0x80. Alpha has no
// effect on the colour, as 0x001F in A1R5G5B5 shows: its alpha bit is clear and it is still full
// blue.
const FormatCase kFormats[] = {
    {"X1R5G5B5",
     16,
     kRgb,
     0x7C00,
     0x03E0,
     0x001F,
     0,
     0x2A5F,
     {{0x7C00, 0xFF0000}, {0x03E0, 0x00FF00}, {0x001F, 0x0000FF}, {0x4210, 0x848484}}},
    {"A1R5G5B5",
     16,
     kRgba,
     0x7C00,
     0x03E0,
     0x001F,
     0x8000,
     0xAA5F,
     {{0xFC00, 0xFF0000}, {0x83E0, 0x00FF00}, {0x001F, 0x0000FF}}},
    {"A4R4G4B4",
     16,
     kRgba,
     0x0F00,
     0x00F0,
     0x000F,
     0xF000,
     0x9C3A,
     {{0xFF00, 0xFF0000}, {0xF0F0, 0x00FF00}, {0x000F, 0x0000FF}, {0x0800, 0x880000}}},
    {"X4R4G4B4",
     16,
     kRgb,
     0x0F00,
     0x00F0,
     0x000F,
     0,
     0x0C3A,
     {{0x0F00, 0xFF0000}, {0x0084, 0x008844}}},
    {"A8R8G8B8",
     32,
     kRgba,
     0xFF0000,
     0x00FF00,
     0x0000FF,
     0xFF000000,
     0x80123456,
     {{0xFF123456, 0x123456}, {0xFFFF0000, 0xFF0000}}},
    {"X8B8G8R8",
     32,
     kRgb,
     0x0000FF,
     0x00FF00,
     0xFF0000,
     0,
     0x00123456,
     {{0x000000FF, 0xFF0000}, {0x00FF0000, 0x0000FF}, {0x00563412, 0x123456}}},
    {"A8B8G8R8",
     32,
     kRgba,
     0x0000FF,
     0x00FF00,
     0xFF0000,
     0xFF000000,
     0x7F123456,
     {{0xFF0000FF, 0xFF0000}, {0xFF563412, 0x123456}}},
    {"A2R10G10B10",
     32,
     kRgba,
     0x3FF00000,
     0x000FFC00,
     0x000003FF,
     0xC0000000,
     0x9ABCDEF1,
     {{0xFFF00000, 0xFF0000},
      {0xC00FFC00, 0x00FF00},
      {0xC00003FF, 0x0000FF},
      {0xE0000000, 0x800000}}},
    {"R3G3B2",
     8,
     kRgb,
     0xE0,
     0x1C,
     0x03,
     0,
     0xB6,
     {{0xE0, 0xFF0000}, {0x1C, 0x00FF00}, {0x03, 0x0000FF}}},
};

// GoogleTest finds this by argument lookup and prints the name instead of the bytes of the row.
void PrintTo(const FormatCase& f, std::ostream* out) { *out << f.name; }

// Fields not set here stay zero through the memset, so a row of the table decides everything that
// varies.
DDPIXELFORMAT ddpf(const FormatCase& f)
{
    DDPIXELFORMAT pf;
    std::memset(&pf, 0, sizeof pf);
    pf.dwSize = sizeof pf;
    pf.dwFlags = f.flags;
    pf.dwRGBBitCount = f.bits;
    pf.dwRBitMask = f.red;
    pf.dwGBitMask = f.green;
    pf.dwBBitMask = f.blue;
    pf.dwRGBAlphaBitMask = f.alpha;
    return pf;
}

// Returns the HRESULT unchecked, since the refusal test needs the failure code. On success the
// caller owns the surface and releases it.
HRESULT create(Session& s, const DDPIXELFORMAT& pf, DWORD w, DWORD h, IDirectDrawSurface** out)
{
    DDSURFACEDESC d = desc108();
    // DDSD_PIXELFORMAT makes the format part of the request; the flag and ddpfPixelFormat below
    // belong together.
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    d.dwWidth = w;
    d.dwHeight = h;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    d.ddpfPixelFormat = pf;
    return s.dd->CreateSurface(&d, out, nullptr);
}

class OffscreenFormat : public ::testing::TestWithParam<FormatCase> {};

// The odd width makes the pitch rule visible: 7 pixels take 7 bytes at 8 bits and 14 at 16 bits,
// neither a multiple of 4, so those rows must be padded.
TEST_P(OffscreenFormat, CreatedAndReportedAsAsked)
{
    const FormatCase& f = GetParam();
    Session s;
    IDirectDrawSurface* surface = nullptr;
    ASSERT_EQ(create(s, ddpf(f), 7, 3, &surface), DD_OK);
    DDSURFACEDESC d = desc108();
    ASSERT_EQ(surface->GetSurfaceDesc(&d), DD_OK);
    DDPIXELFORMAT got;
    std::memset(&got, 0, sizeof got);
    got.dwSize = sizeof got;
    ASSERT_EQ(surface->GetPixelFormat(&got), DD_OK);
    // The format is reported by two calls, GetSurfaceDesc and GetPixelFormat, and both must give
    // back the masks that were asked for.
    for (const DDPIXELFORMAT& pf : {d.ddpfPixelFormat, got}) {
        EXPECT_EQ(pf.dwFlags, f.flags);
        EXPECT_EQ(pf.dwRGBBitCount, f.bits);
        EXPECT_EQ(pf.dwRBitMask, f.red);
        EXPECT_EQ(pf.dwGBitMask, f.green);
        EXPECT_EQ(pf.dwBBitMask, f.blue);
        EXPECT_EQ(pf.dwRGBAlphaBitMask, f.alpha);
    }
    EXPECT_GE(d.lPitch, LONG(7 * f.bits / 8));
    EXPECT_EQ(d.lPitch % 4, 0);
    surface->Release();
}

// Works on raw pixel values throughout, so a copy that went through colours and lost alpha or
// padding bits would fail. The fill comes first, then a copy doubled in both directions, then a
// BltFast over part of the result.
TEST_P(OffscreenFormat, FillAndSameFormatBlitsKeepEveryBit)
{
    const FormatCase& f = GetParam();
    Session s;
    IDirectDrawSurface* src = nullptr;
    IDirectDrawSurface* dst = nullptr;
    ASSERT_EQ(create(s, ddpf(f), 4, 2, &src), DD_OK);
    ASSERT_EQ(create(s, ddpf(f), 8, 4, &dst), DD_OK);
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof fx);
    fx.dwSize = sizeof fx;
    fx.dwFillColor = f.fill;
    ASSERT_EQ(dst->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) ASSERT_EQ(read_pixel(dst, x, y), f.fill) << x << "," << y;

    // Every pixel different, alpha and padding bits included.
    const std::uint32_t mask = f.bits == 32 ? 0xFFFFFFFFu : (1u << f.bits) - 1;
    auto pixel = [&](int x, int y) {
        return (f.fill * std::uint32_t(x * 2 + y * 9 + 1) + 0x9E3779B9u * x) & mask;
    };
    fill_pixels(src, pixel);
    ASSERT_EQ(dst->Blt(nullptr, src, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(read_pixel(dst, x, y), pixel(x / 2, y / 2)) << "stretched " << x << "," << y;
    // The 4 by 2 source fits wholly at (1, 1) in the 8 by 4 surface, and the checks below add that
    // offset to find each pixel.
    ASSERT_EQ(dst->BltFast(1, 1, src, nullptr, DDBLTFAST_WAIT), DD_OK);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            ASSERT_EQ(read_pixel(dst, x + 1, y + 1), pixel(x, y)) << "BltFast " << x << "," << y;
    src->Release();
    dst->Release();
}

// What a windowed program shows of them: blitted to the display's format.
TEST_P(OffscreenFormat, ConvertedToTheDisplayByColour)
{
    const FormatCase& f = GetParam();
    Session s;
    // One pixel for each pair of the row, so the surface is as wide as the list is long.
    const int n = int(f.shown.size());
    IDirectDrawSurface* src = nullptr;
    ASSERT_EQ(create(s, ddpf(f), DWORD(n), 1, &src), DD_OK);
    IDirectDrawSurface* dst = s.plain(DWORD(n), 1, 32);
    fill_pixels(src, [&](int x, int) { return f.shown[std::size_t(x)].first; });
    ASSERT_EQ(dst->Blt(nullptr, src, nullptr, 0, nullptr), DD_OK);
    for (int x = 0; x < n; ++x)
        EXPECT_EQ(read_pixel(dst, x, 0), f.shown[std::size_t(x)].second)
            << std::hex << "pixel " << f.shown[std::size_t(x)].first;
    src->Release();
    dst->Release();
}

// The format names become the test names, which GoogleTest allows only letters, digits and
// underscores in.
INSTANTIATE_TEST_SUITE_P(Formats, OffscreenFormat, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return std::string(info.param.name); });

// Into a format with unused bits, a converting copy leaves them clear.
TEST(OffscreenFormats, PaddingBitsStayClear)
{
    Session s;
    IDirectDrawSurface* src = s.plain(2, 1, 32);
    // Pixel 1 is white and is the one checked: with every colour bit set, a bit still clear in the
    // result is a padding bit.
    fill_pixels(src, [](int x, int) { return x ? 0x00FFFFFFu : 0x00808080u; });
    struct Case {
        const FormatCase* format;
        // The colour masks of the format joined: for X1R5G5B5, 0x7C00, 0x03E0 and 0x001F make
        // 0x7FFF, with the top bit clear.
        std::uint32_t white;
    } cases[] = {{&kFormats[0], 0x7FFF}, {&kFormats[3], 0x0FFF}, {&kFormats[5], 0x00FFFFFF}};
    for (const Case& c : cases) {
        IDirectDrawSurface* dst = nullptr;
        ASSERT_EQ(create(s, ddpf(*c.format), 2, 1, &dst), DD_OK);
        ASSERT_EQ(dst->Blt(nullptr, src, nullptr, 0, nullptr), DD_OK);
        EXPECT_EQ(read_pixel(dst, 1, 0), c.white) << c.format->name;
        dst->Release();
    }
    src->Release();
}

TEST(OffscreenFormats, NearMissesAreRefused)
{
    Session s;
    // ddpf returns a fresh structure, so the change touches this copy and leaves the table as it
    // is.
    auto with = [](const FormatCase& f, auto change) {
        DDPIXELFORMAT pf = ddpf(f);
        change(pf);
        return pf;
    };
    // Each row starts from a format that is accepted and changes one property, so a check that
    // looked only at flags, bit count or some of the masks would let one through.
    struct Case {
        const char* what;
        DDPIXELFORMAT pf;
    } cases[] = {
        {"alpha flag without the alpha mask",
         with(kFormats[1], [](DDPIXELFORMAT& pf) { pf.dwRGBAlphaBitMask = 0; })},
        {"another alpha mask",
         with(kFormats[4], [](DDPIXELFORMAT& pf) { pf.dwRGBAlphaBitMask = 0x7F000000; })},
        {"alpha at 24 bits", with(kFormats[4], [](DDPIXELFORMAT& pf) { pf.dwRGBBitCount = 24; })},
        {"16-bit masks at 32 bits",
         with(kFormats[0], [](DDPIXELFORMAT& pf) { pf.dwRGBBitCount = 32; })},
        {"swapped channels at 16 bits", with(kFormats[0],
                                             [](DDPIXELFORMAT& pf) {
                                                 // The red and blue masks change places. That order
                                                 // is accepted at 32 bits, as X8B8G8R8, but not at
                                                 // 16.
                                                 pf.dwRBitMask = 0x001F;
                                                 pf.dwBBitMask = 0x7C00;
                                             })},
        {"8-bit colour without masks",
         with(kFormats[8],
              [](DDPIXELFORMAT& pf) { pf.dwRBitMask = pf.dwGBitMask = pf.dwBBitMask = 0; })},
    };
    for (const Case& c : cases) {
        IDirectDrawSurface* surface = reinterpret_cast<IDirectDrawSurface*>(0x1);
        EXPECT_EQ(create(s, c.pf, 4, 4, &surface), DDERR_INVALIDPIXELFORMAT) << c.what;
    }
}

}  // namespace

// Blt: pixel-exact copies with stretch, format conversion and clipping at 8,
// 16, 24 and 32 bits, colour fills, and the refusals.
#include "ddraw_test_support.h"

#include <functional>

namespace {

using PixelFn = std::function<std::uint32_t(int, int)>;

// Nearest neighbour, the lower source pixel when a centre falls on an edge.
int nearest(int d, int srcSize, int dstSize)
{
    // The centre of destination pixel d lies at (2d+1)*srcSize/(2*dstSize) in source pixels;
    // taking 1 off the numerator before the division pushes an exact edge down to the lower pixel.
    // Halving 8 to 4, d = 1 gives (3*8-1)/8 = 2, though its centre sits on the edge at 3.0. The
    // 64-bit product keeps large sizes from overflowing.
    return int((std::int64_t(2 * d + 1) * srcSize - 1) / (2 * std::int64_t(dstSize)));
}

// Blue is 255 - i, so apart from the deliberate pair below, no two entries share a colour, even
// though red and green wrap at 256.
std::vector<PALETTEENTRY> test_palette()
{
    std::vector<PALETTEENTRY> e(256);
    for (int i = 0; i < 256; ++i) e[i] = {BYTE(i * 7), BYTE(i * 3), BYTE(255 - i), 0};
    e[200] = e[100];  // two indices of one colour: index copies must not merge them
    return e;
}

// Packs as 0xRRGGBB and drops peFlags; entry 1 of the test palette, {7, 3, 254}, becomes 0x0703FE.
std::uint32_t rgb_of(const PALETTEENTRY& e)
{
    return (std::uint32_t(e.peRed) << 16) | (std::uint32_t(e.peGreen) << 8) | e.peBlue;
}

// Truncates each channel to its top 5, 6 and 5 bits without rounding: 0xFF8040 becomes 0xFC08. A
// conversion that rounds would fail the cases using this.
std::uint32_t to565(std::uint32_t rgb)
{
    return (((rgb >> 19) & 0x1F) << 11) | (((rgb >> 10) & 0x3F) << 5) | ((rgb >> 3) & 0x1F);
}

// One row of the table below. The rectangles are in surface coordinates and may be smaller than
// their surfaces, which leaves a border that must stay unchanged.
struct BltCase {
    const char* what;
    int srcBpp, dstBpp;
    int srcW, srcH, dstW, dstH;
    RECT srcRect, dstRect;
    // Both fills the source and predicts the result, so it must depend on nothing but x and y.
    PixelFn srcPixel;
    // Expected destination pixel from the source pixel it maps to.
    std::function<std::uint32_t(std::uint32_t)> convert;
};

class BltPixels : public ::testing::TestWithParam<BltCase> {};

// Fills the source from a formula and the destination with a marker, blits once, then recomputes
// every destination pixel from the formula instead of reading the source back.
TEST_P(BltPixels, EveryDestinationPixel)
{
    const BltCase& c = GetParam();
    Session s;
    IDirectDrawSurface* src = s.plain(c.srcW, c.srcH, c.srcBpp);
    IDirectDrawSurface* dst = s.plain(c.dstW, c.dstH, c.dstBpp);
    // Hides the namespace-scope palette, which the conversions use. Both come from test_palette()
    // and must stay equal, or the 8-bit expectations no longer describe what the surfaces hold.
    auto palette = test_palette();
    IDirectDrawPalette* p = s.palette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, palette.data());
    if (c.srcBpp == 8) src->SetPalette(p);
    if (c.dstBpp == 8) dst->SetPalette(p);
    // Gives up the test's own reference; an 8-bit surface keeps one from SetPalette.
    p->Release();
    fill_pixels(src, c.srcPixel);
    // The marker has to fit the pixel size, as it is compared with what read_pixel returns: one
    // byte at 8 bits, two bytes for anything wider.
    const std::uint32_t kUntouched = c.dstBpp == 8 ? 0x5A : 0x5A5A;
    fill_pixels(dst, [&](int, int) { return kUntouched; });

    RECT srcRect = c.srcRect, dstRect = c.dstRect;
    ASSERT_EQ(dst->Blt(&dstRect, src, &srcRect, DDBLT_WAIT, nullptr), DD_OK);
    int sw = srcRect.right - srcRect.left, sh = srcRect.bottom - srcRect.top;
    int dw = dstRect.right - dstRect.left, dh = dstRect.bottom - dstRect.top;
    int wrong = 0;
    // Walks the whole surface, not just dstRect, so a write outside the rectangle is caught too.
    for (int y = 0; y < c.dstH; ++y)
        for (int x = 0; x < c.dstW; ++x) {
            bool inside =
                x >= dstRect.left && x < dstRect.right && y >= dstRect.top && y < dstRect.bottom;
            std::uint32_t expected = kUntouched;
            if (inside) {
                // Mapping is relative to the rectangles. In the "one and a half" case, x = 3 is
                // offset 2 in a width of 6, and nearest(2, 4, 6) = 19/12 = 1, so source column 1
                // is expected.
                int sx = srcRect.left + nearest(x - dstRect.left, sw, dw);
                int sy = srcRect.top + nearest(y - dstRect.top, sh, dh);
                expected = c.convert(c.srcPixel(sx, sy));
            }
            std::uint32_t got = read_pixel(dst, x, y);
            // Every mismatch is counted but only the first five are printed; the check after the
            // loop reports the total.
            if (got != expected && ++wrong <= 5)
                ADD_FAILURE() << c.what << " at " << x << "," << y << ": got 0x" << std::hex << got
                              << " expected 0x" << expected;
        }
    EXPECT_EQ(wrong, 0) << c.what;
    src->Release();
    dst->Release();
}

const auto palette = test_palette();
// Red follows x, green follows y and blue their product, so a swapped axis or channel shows.
// Within the 8x8 sources used here no channel carries into the next: (1, 2) gives 0x0A1C02.
const PixelFn kRgb = [](int x, int y) {
    return std::uint32_t(0x10000 * (x * 9 + 1) + 0x100 * (y * 13 + 2) + x * y);
};
// Wraps to stay a valid index: (15, 15) gives 340 & 0xFF = 84.
const PixelFn kIndex = [](int x, int y) { return std::uint32_t((x * 5 + y * 11 + 100) & 0xFF); };
// One step right adds 0x843, which is 1 in red, 2 in green and 3 in blue, so all three fields vary
// along a row.
const PixelFn k565 = [](int x, int y) { return std::uint32_t((x * 0x843 + y * 0x1111) & 0xFFFF); };
const auto same = [](std::uint32_t v) { return v; };
const auto low24 = [](std::uint32_t v) { return v & 0xFFFFFF; };

INSTANTIATE_TEST_SUITE_P(
    Formats, BltPixels,
    ::testing::Values(
        BltCase{
            "32 to 32 copy of a part", 32, 32, 8, 6, 8, 6, {2, 1, 6, 4}, {3, 2, 7, 5}, kRgb, same},
        BltCase{
            "32 to 32 stretched twice", 32, 32, 4, 3, 8, 6, {0, 0, 4, 3}, {0, 0, 8, 6}, kRgb, same},
        BltCase{"32 to 32 halved", 32, 32, 8, 8, 4, 4, {0, 0, 8, 8}, {0, 0, 4, 4}, kRgb, same},
        BltCase{
            "32 to 32 one and a half", 32, 32, 4, 4, 8, 8, {0, 0, 4, 4}, {1, 1, 7, 7}, kRgb, same},
        BltCase{
            "8 to 8 keeps indices", 8, 8, 16, 4, 16, 8, {0, 0, 16, 4}, {0, 0, 16, 8}, kIndex, same},
        BltCase{"16 to 16 stretched", 16, 16, 5, 5, 10, 5, {0, 0, 5, 5}, {0, 0, 10, 5}, k565, same},
        BltCase{"24 to 24 copy", 24, 24, 7, 3, 7, 3, {0, 0, 7, 3}, {0, 0, 7, 3}, kRgb, low24},
        BltCase{"8 to 32 through the palette",
                8,
                32,
                16,
                16,
                32,
                16,
                {0, 0, 16, 16},
                {0, 0, 32, 16},
                kIndex,
                [](std::uint32_t v) { return rgb_of(palette[v]); }},
        BltCase{"8 to 16 through the palette",
                8,
                16,
                16,
                2,
                16,
                2,
                {0, 0, 16, 2},
                {0, 0, 16, 2},
                kIndex,
                [](std::uint32_t v) { return to565(rgb_of(palette[v])); }},
        BltCase{"32 to 16", 32, 16, 6, 6, 6, 6, {0, 0, 6, 6}, {0, 0, 6, 6}, kRgb, to565},
        BltCase{"32 to 24", 32, 24, 6, 2, 12, 4, {0, 0, 6, 2}, {0, 0, 12, 4}, kRgb, low24},
        BltCase{"32 to 8, palette colours map to their index",
                32,
                8,
                16,
                1,
                16,
                1,
                {0, 0, 16, 1},
                {0, 0, 16, 1},
                [](int x, int) { return rgb_of(palette[x * 3 + 1]); },
                [](std::uint32_t v) {
                    // The source uses entries 1, 4, ... 46, which are all unique colours, so the
                    // first match is the only one and the fallback of 0 is not reached.
                    for (int i = 0; i < 256; ++i)
                        if (rgb_of(palette[i]) == v) return std::uint32_t(i);
                    return 0u;
                }}));

TEST(Blt, SixteenBitsWidenExactly)
{
    Session s;
    IDirectDrawSurface* src = s.plain(4, 1, 16);
    IDirectDrawSurface* dst = s.plain(4, 1, 32);
    const std::uint32_t in[] = {0xF800, 0x07E0, 0x001F, 0x0000};
    // A full 5- or 6-bit channel must widen to 0xFF; a bare shift would leave red at 0xF8.
    const std::uint32_t out[] = {0xFF0000, 0x00FF00, 0x0000FF, 0x000000};
    fill_pixels(src, [&](int x, int) { return in[x]; });
    ASSERT_EQ(dst->Blt(nullptr, src, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    for (int x = 0; x < 4; ++x) EXPECT_EQ(read_pixel(dst, x, 0), out[x]) << x;
    src->Release();
    dst->Release();
}

TEST(Blt, NearestPaletteColourWhenNoneMatches)
{
    Session s;
    // All other entries stay black, so black is itself a tie among many indices, and the last
    // pixel expects the lowest, 0.
    std::vector<PALETTEENTRY> e(256, PALETTEENTRY{0, 0, 0, 0});
    e[1] = {200, 0, 0, 0};
    e[2] = {0, 200, 0, 0};
    e[3] = {200, 0, 0, 0};  // a tie with 1: the lower index wins
    IDirectDrawSurface* src = s.plain(3, 1, 32);
    IDirectDrawSurface* dst = s.plain(3, 1, 8);
    IDirectDrawPalette* p = s.palette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, e.data());
    dst->SetPalette(p);
    p->Release();
    // None of these is in the palette. 0xF01010 is (240, 16, 16): 40, 16, 16 away from entry 1 but
    // 240, 16, 16 from black.
    const std::uint32_t in[] = {0xF01010, 0x10E010, 0x101010};
    fill_pixels(src, [&](int x, int) { return in[x]; });
    ASSERT_EQ(dst->Blt(nullptr, src, nullptr, 0, nullptr), DD_OK);
    EXPECT_EQ(read_pixel(dst, 0, 0), 1u);
    EXPECT_EQ(read_pixel(dst, 1, 0), 2u);
    EXPECT_EQ(read_pixel(dst, 2, 0), 0u);
    src->Release();
    dst->Release();
}

TEST(Blt, ClipListClipsToTheSurface)
{
    Session s;
    IDirectDrawSurface* src = s.plain(8, 8, 32);
    IDirectDrawSurface* dst = s.plain(6, 6, 32);
    fill_pixels(src, kRgb);
    fill_pixels(dst, [](int, int) { return 7; });
    RECT outside = {-4, -2, 4, 6};  // 8x8 onto 8x8: no stretch, shifted
    EXPECT_EQ(dst->Blt(&outside, src, nullptr, 0, nullptr), DDERR_INVALIDRECT)
        << "without a clipper a rectangle outside the surface is refused";
    // A refused blit must not have drawn the part that would have fit.
    EXPECT_EQ(read_pixel(dst, 0, 0), 7u);

    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(s.dd->CreateClipper(0, &clipper, nullptr), DD_OK);
    dst->SetClipper(clipper);
    // The surface holds its own reference from SetClipper, so the pointer is still usable for the
    // clip list below.
    clipper->Release();
    EXPECT_EQ(dst->Blt(&outside, src, nullptr, 0, nullptr), DDERR_NOCLIPLIST)
        << "a clipper with neither window nor clip list";
    // Far larger than the surface, so the surface's own edges are what limits the blit.
    ASSERT_EQ(set_clip_list(clipper, {{-100, -100, 100, 100}}), DD_OK);
    ASSERT_EQ(dst->Blt(&outside, src, nullptr, 0, nullptr), DD_OK);
    // The rectangle starts at (-4, -2), so pixel (0, 0) shows source (4, 2); columns 4 and 5 lie
    // past its right edge and keep 7.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            ASSERT_EQ(read_pixel(dst, x, y), x < 4 ? kRgb(x + 4, y + 2) : 7u) << x << "," << y;

    // Clipping a stretched blit keeps the mapping of the whole rectangle.
    RECT stretched = {-8, 0, 8, 2};  // 8 wide source over 16
    RECT srcRow = {0, 0, 8, 1};
    ASSERT_EQ(dst->Blt(&stretched, src, &srcRow, 0, nullptr), DD_OK);
    // Column 0 is offset 8 of 16 and shows source column 4. Clipping first and stretching
    // afterwards would restart at source column 0.
    for (int x = 0; x < 6; ++x) EXPECT_EQ(read_pixel(dst, x, 1), x < 8 ? kRgb((x + 8) / 2, 0) : 7u);
    src->Release();
    dst->Release();
}

TEST(Blt, OverlappingBlitWithinOneSurface)
{
    Session s;
    IDirectDrawSurface* surface = s.plain(8, 1, 32);
    fill_pixels(surface, [](int x, int) { return x + 1; });
    RECT from = {0, 0, 6, 1}, to = {2, 0, 8, 1};
    ASSERT_EQ(surface->Blt(&to, surface, &from, DDBLT_WAIT, nullptr), DD_OK);
    // Copying left to right in place would reread pixels already written and give 1, 2, 1, 2, 1,
    // 2, 1, 2.
    const std::uint32_t expected[] = {1, 2, 1, 2, 3, 4, 5, 6};
    for (int x = 0; x < 8; ++x) EXPECT_EQ(read_pixel(surface, x, 0), expected[x]) << x;
    surface->Release();

    // Rows below the top, moved down and right over themselves.
    IDirectDrawSurface* tall = s.plain(4, 5, 32);
    fill_pixels(tall, [](int x, int y) { return std::uint32_t(y * 10 + x); });
    // Row 2 is both source and destination, so a top-down copy would overwrite it before reading
    // it. Pixel (2, 3) must end as 21, the old value of (1, 2).
    RECT rows = {0, 1, 3, 3}, lower = {1, 2, 4, 4};
    ASSERT_EQ(tall->Blt(&lower, tall, &rows, DDBLT_WAIT, nullptr), DD_OK);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x) {
            const bool moved = y >= 2 && y < 4 && x >= 1;
            const std::uint32_t want = moved ? std::uint32_t((y - 1) * 10 + (x - 1)) : y * 10 + x;
            EXPECT_EQ(read_pixel(tall, x, y), want) << x << "," << y;
        }
    tall->Release();
}

TEST(Blt, ColourFill)
{
    Session s;
    for (int bpp : {8, 16, 24, 32}) {
        IDirectDrawSurface* surface = s.plain(5, 3, bpp);
        DDBLTFX fx;
        std::memset(&fx, 0, sizeof fx);
        fx.dwSize = sizeof fx;
        // Keeps the low bpp bits, so 0xD4 at 8 bits and 0xC3D4 at 16. 32 is handled apart because
        // shifting a 32-bit value by 32 is undefined.
        fx.dwFillColor = 0xA1B2C3D4u & (bpp == 32 ? 0xFFFFFFFFu : (1u << bpp) - 1);
        RECT r = {1, 1, 4, 3};
        ASSERT_EQ(surface->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                bool in = x >= 1 && x < 4 && y >= 1;
                // Nothing fills the surface beforehand, so the pixels outside r also check that a
                // new surface reads as zero.
                EXPECT_EQ(read_pixel(surface, x, y), in ? fx.dwFillColor : 0u) << bpp;
            }
        // The structure is otherwise still valid, so the refusal comes from the size alone.
        fx.dwSize = 4;
        EXPECT_EQ(surface->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_INVALIDPARAMS);
        EXPECT_EQ(surface->Blt(&r, nullptr, nullptr, DDBLT_COLORFILL, nullptr),
                  DDERR_INVALIDPARAMS);
        surface->Release();
    }
}

TEST(Blt, Refusals)
{
    Session s;
    IDirectDrawSurface* src = s.plain(4, 4, 32);
    IDirectDrawSurface* dst = s.plain(4, 4, 32);
    fill_pixels(dst, [](int, int) { return 9; });
    RECT inverted = {3, 0, 1, 2}, empty = {1, 1, 1, 3}, past = {0, 0, 5, 4},
         negative = {-1, 0, 2, 2};
    struct Case {
        const char* what;
        RECT* dest;
        IDirectDrawSurface* source;
        RECT* srcRect;
        DWORD flags;
        HRESULT expected;
    } cases[] = {
        {"inverted destination", &inverted, src, nullptr, 0, DDERR_INVALIDRECT},
        {"empty destination", &empty, src, nullptr, 0, DDERR_INVALIDRECT},
        {"destination past the edge", &past, src, nullptr, 0, DDERR_INVALIDRECT},
        {"destination before the edge", &negative, src, nullptr, 0, DDERR_INVALIDRECT},
        {"source past the edge", nullptr, src, &past, 0, DDERR_INVALIDRECT},
        {"inverted source", nullptr, src, &inverted, 0, DDERR_INVALIDRECT},
        {"no source", nullptr, nullptr, nullptr, DDBLT_WAIT, DDERR_INVALIDPARAMS},
        {"unknown flag", nullptr, src, nullptr, 0x40000000, DDERR_INVALIDPARAMS},
        {"source key on a source without one", nullptr, src, nullptr, DDBLT_KEYSRC,
         DDERR_NOCOLORKEY},
        {"destination key on a destination without one", nullptr, src, nullptr, DDBLT_KEYDEST,
         DDERR_NOCOLORKEY},
        {"destination key and its override", nullptr, src, nullptr,
         DDBLT_KEYDEST | DDBLT_KEYDESTOVERRIDE, DDERR_INVALIDPARAMS},
        {"destination key override without DDBLTFX", nullptr, src, nullptr, DDBLT_KEYDESTOVERRIDE,
         DDERR_INVALIDPARAMS},
        {"override without DDBLTFX", nullptr, src, nullptr, DDBLT_KEYSRCOVERRIDE,
         DDERR_INVALIDPARAMS},
        {"ROP without DDBLTFX", nullptr, src, nullptr, DDBLT_ROP, DDERR_INVALIDPARAMS},
    };
    // The last argument is null for every row, which is what the rows "without DDBLTFX" rely on. A
    // null rectangle stands for the whole surface.
    for (const Case& c : cases)
        EXPECT_EQ(dst->Blt(c.dest, c.source, c.srcRect, c.flags, nullptr), c.expected) << c.what;

    // A locked source makes the blit fail as busy, even with valid arguments.
    DDSURFACEDESC d = desc108();
    ASSERT_EQ(src->Lock(nullptr, &d, 0, nullptr), DD_OK);
    EXPECT_EQ(dst->Blt(nullptr, src, nullptr, 0, nullptr), DDERR_SURFACEBUSY);
    src->Unlock(nullptr);
    // Checked once after all the refusals: any of them that wrote to the destination would have
    // replaced a 9.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) ASSERT_EQ(read_pixel(dst, x, y), 9u) << "left intact";
    src->Release();
    dst->Release();
}

}  // namespace

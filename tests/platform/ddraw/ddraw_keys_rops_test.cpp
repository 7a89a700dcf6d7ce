// Destination colour keys, colour-space key ranges on either side, and the
// raster operations, as the published documentation describes them: every
// case a row of a table, checked pixel by pixel.
#include "ddraw_test_support.h"

#include <functional>

namespace {

// Checks blits on surfaces a few pixels wide, where the whole result can be written down as a
// list. fill_row sets up source and destination, one Blt or BltFast runs, and row reads the first
// line back for a single comparison. Blits change the destination and keys stay on a surface, so
// the loops fill the pixels again before each blit and set the keys a case depends on. blt_fx
// supplies a DDBLTFX with its size set and all else zero, to which a test adds keys, a raster
// operation or a pattern.
DDBLTFX blt_fx()
{
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof fx);
    fx.dwSize = sizeof fx;
    return fx;
}

std::vector<std::uint32_t> row(IDirectDrawSurface* s, int width)
{
    std::vector<std::uint32_t> out;
    for (int x = 0; x < width; ++x) out.push_back(read_pixel(s, x, 0));
    return out;
}

// The list needs at least as many entries as the surface is wide, since it is indexed by x without
// a check.
void fill_row(IDirectDrawSurface* s, const std::vector<std::uint32_t>& pixels)
{
    fill_pixels(s, [&](int x, int) { return pixels[std::size_t(x)]; });
}

// ---- Keys -------------------------------------------------------------------

TEST(ColourKeys, SetAndGetKeepTheRangeOnlyWithColourSpace)
{
    Session s;
    IDirectDrawSurface* surface = s.plain(2, 2, 32);
    // Without DDCKEY_COLORSPACE the high value is dropped and the low one stands for both: {0x10,
    // 0x20} comes back as {0x10, 0x10}.
    struct Case {
        const char* what;
        DWORD setFlags, getFlags;
        DDCOLORKEY key, expected;
    } cases[] = {
        {"source colour", DDCKEY_SRCBLT, DDCKEY_SRCBLT, {0x10, 0x20}, {0x10, 0x10}},
        {"source range",
         DDCKEY_SRCBLT | DDCKEY_COLORSPACE,
         DDCKEY_SRCBLT,
         {0x10, 0x20},
         {0x10, 0x20}},
        {"destination colour", DDCKEY_DESTBLT, DDCKEY_DESTBLT, {0xAB, 0}, {0xAB, 0xAB}},
        {"destination range",
         DDCKEY_DESTBLT | DDCKEY_COLORSPACE,
         DDCKEY_DESTBLT,
         {0x000000, 0x7F7F7F},
         {0x000000, 0x7F7F7F}},
    };
    for (const Case& c : cases) {
        // The starting value {1, 1} is none of the expected keys, so a GetColorKey that wrote
        // nothing would fail.
        DDCOLORKEY key = c.key, back = {1, 1};
        ASSERT_EQ(surface->SetColorKey(c.setFlags, &key), DD_OK) << c.what;
        ASSERT_EQ(surface->GetColorKey(c.getFlags, &back), DD_OK) << c.what;
        EXPECT_EQ(back.dwColorSpaceLowValue, c.expected.dwColorSpaceLowValue) << c.what;
        EXPECT_EQ(back.dwColorSpaceHighValue, c.expected.dwColorSpaceHighValue) << c.what;
    }
    // Depends on the last row of the table, which left the destination range on the surface. A row
    // added after it would change what is expected here.
    DDSURFACEDESC d = desc108();
    ASSERT_EQ(surface->GetSurfaceDesc(&d), DD_OK);
    EXPECT_TRUE(d.dwFlags & DDSD_CKDESTBLT);
    EXPECT_EQ(d.ddckCKDestBlt.dwColorSpaceHighValue, 0x7F7F7Fu);
    DDCOLORKEY key = {0, 0};
    EXPECT_EQ(surface->SetColorKey(DDCKEY_COLORSPACE, &key), DDERR_INVALIDPARAMS)
        << "a range needs a key to be";
    // Source and destination keys are set by separate calls; naming both in one is refused.
    EXPECT_EQ(surface->SetColorKey(DDCKEY_SRCBLT | DDCKEY_DESTBLT, &key), DDERR_INVALIDPARAMS);
    // A null key removes the key, and asking for it afterwards gives DDERR_NOCOLORKEY.
    ASSERT_EQ(surface->SetColorKey(DDCKEY_DESTBLT, nullptr), DD_OK);
    EXPECT_EQ(surface->GetColorKey(DDCKEY_DESTBLT, &key), DDERR_NOCOLORKEY);
    surface->Release();
}

// A destination key lets the source in only where the destination holds
// the key; with a source key too, both must agree.
TEST(ColourKeys, DestinationKeysAndRanges)
{
    Session s;
    IDirectDrawSurface* src = s.plain(6, 1, 32);
    IDirectDrawSurface* dst = s.plain(6, 1, 32);
    const std::uint32_t K = 0x00FF00FF, A = 0x00112233, B = 0x00445566;
    const std::vector<std::uint32_t> source = {1, 2, 3, 4, 5, 6};
    // K stands at 0, 2 and 5, which is where source pixels may land. 0x00FE00FF is K with red
    // lower by one: a single-colour key must miss it and a range can take it in.
    const std::vector<std::uint32_t> dest = {K, A, K, B, 0x00FE00FF, K};
    DDBLTFX fx = blt_fx();
    // The keys in fx differ from the one on the surface, so the override row tells which was used:
    // A is only at position 1, and only the source's 2 gets in.
    fx.ddckDestColorkey = {A, A};
    fx.ddckSrcColorkey = {3, 3};
    // Takes the key by value because SetColorKey wants a pointer to one that can be changed.
    // ASSERT_EQ leaves only this lambda, not the test.
    auto setDestKey = [&](DWORD flags, DDCOLORKEY key) {
        ASSERT_EQ(dst->SetColorKey(flags, &key), DD_OK);
    };
    struct Case {
        const char* what;
        std::function<void()> keys;
        std::function<HRESULT()> blit;
        // With both keys, positions 0, 2 and 5 pass the destination key, but source pixel 3 at
        // position 2 matches the source key and is left out. So 1 and 6 arrive and K stays between
        // them.
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {"Blt DDBLT_KEYDEST",
         [&] {
             setDestKey(DDCKEY_DESTBLT, {K, K});
         },
         [&] { return dst->Blt(nullptr, src, nullptr, DDBLT_KEYDEST | DDBLT_WAIT, nullptr); },
         {1, A, 3, B, 0x00FE00FF, 6}},
        {"Blt DDBLT_KEYDESTOVERRIDE",
         [&] {
             setDestKey(DDCKEY_DESTBLT, {K, K});
         },
         [&] { return dst->Blt(nullptr, src, nullptr, DDBLT_KEYDESTOVERRIDE, &fx); },
         {K, 2, K, B, 0x00FE00FF, K}},
        {"BltFast DDBLTFAST_DESTCOLORKEY",
         [&] {
             setDestKey(DDCKEY_DESTBLT, {K, K});
         },
         [&] { return dst->BltFast(0, 0, src, nullptr, DDBLTFAST_DESTCOLORKEY); },
         {1, A, 3, B, 0x00FE00FF, 6}},
        {"destination and source key together",
         [&] {
             setDestKey(DDCKEY_DESTBLT, {K, K});
         },
         [&] { return dst->Blt(nullptr, src, nullptr, DDBLT_KEYDEST | DDBLT_KEYSRCOVERRIDE, &fx); },
         {1, A, K, B, 0x00FE00FF, 6}},
        // Red 0xFE..0xFF, green 0, blue 0xFF: K and its neighbour, not A or B.
        {"destination range per channel",
         [&] {
             setDestKey(DDCKEY_DESTBLT | DDCKEY_COLORSPACE, {0x00FE00FF, 0x00FF00FF});
         },
         [&] { return dst->Blt(nullptr, src, nullptr, DDBLT_KEYDEST, nullptr); },
         {1, A, 3, B, 5, 6}},
        {"a range whose low is above its high keys nothing",
         [&] {
             // Red would have to be at least 0xFF and at most 0xFE, which no pixel meets. The blit
             // succeeds all the same and writes nothing.
             setDestKey(DDCKEY_DESTBLT | DDCKEY_COLORSPACE, {0x00FF00FF, 0x00FE00FF});
         },
         [&] { return dst->Blt(nullptr, src, nullptr, DDBLT_KEYDEST, nullptr); }, dest},
    };
    for (const Case& c : cases) {
        fill_row(src, source);
        fill_row(dst, dest);
        // Every row sets its own destination key, replacing the one the row before left on the
        // surface.
        c.keys();
        EXPECT_EQ(c.blit(), DD_OK) << c.what;
        EXPECT_EQ(row(dst, 6), c.expected) << c.what;
    }
    src->Release();
    dst->Release();
}

// A source range keys the pixels whose every channel lies in it, at each
// depth, through Blt, its override and BltFast.
TEST(ColourKeys, SourceRangesAtEveryDepth)
{
    // The range is tested channel by channel, not as one number. At 32 bits, 0x0000017F lies
    // between the two bounds as a number but its green 1 is outside 0 to 0, so it is not keyed.
    // 0xFF0000FF is above the upper bound as a number and still keyed, since the top byte is no
    // colour channel.
    struct Depth {
        int bpp;
        DDCOLORKEY range;
        std::vector<std::uint32_t> pixels;
        // Runs parallel to pixels: true where the source pixel is in the range and must not be
        // copied.
        std::vector<bool> keyed;
    } depths[] = {
        {8, {0x10, 0x1F}, {0x0F, 0x10, 0x18, 0x1F, 0x20}, {false, true, true, true, false}},
        // Red 0..1, green 0..63, blue 30..31.
        {16,
         {0x001E, 0x0FFF},
         {0x001E, 0x07FF, 0x081F, 0x001D, 0x1000},
         {true, true, true, false, false}},
        {24,
         {0x102030, 0x1020FF},
         {0x102030, 0x1020FF, 0x10202F, 0x112030, 0x102080},
         {true, true, false, false, true}},
        {32,
         {0x00000080, 0x00FF00FF},
         {0x00FF0080, 0x00800090, 0x0000017F, 0x0000007F, 0xFF0000FF},
         {true, true, false, false, true}},
    };
    Session s;
    for (const Depth& d : depths) {
        SCOPED_TRACE(d.bpp);
        const int n = int(d.pixels.size());
        IDirectDrawSurface* src = s.plain(DWORD(n), 1, d.bpp);
        IDirectDrawSurface* dst = s.plain(DWORD(n), 1, d.bpp);
        DDCOLORKEY range = d.range;
        // The range on the surface serves DDBLT_KEYSRC and DDBLTFAST_SRCCOLORKEY, the same range
        // in fx serves the override, and so all three blits share one expected row.
        ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT | DDCKEY_COLORSPACE, &range), DD_OK);
        DDBLTFX fx = blt_fx();
        fx.ddckSrcColorkey = d.range;
        // Fits into 8 bits and is none of the source pixels, so an untouched destination pixel
        // cannot be mistaken for a copied one.
        const std::uint32_t untouched = 0x5A;
        std::vector<std::uint32_t> expected;
        for (int x = 0; x < n; ++x) expected.push_back(d.keyed[x] ? untouched : d.pixels[x]);
        const std::function<HRESULT()> blits[] = {
            [&] { return dst->Blt(nullptr, src, nullptr, DDBLT_KEYSRC, nullptr); },
            [&] { return dst->Blt(nullptr, src, nullptr, DDBLT_KEYSRCOVERRIDE, &fx); },
            [&] { return dst->BltFast(0, 0, src, nullptr, DDBLTFAST_SRCCOLORKEY); },
        };
        for (const auto& blit : blits) {
            fill_row(src, d.pixels);
            fill_pixels(dst, [&](int, int) { return untouched; });
            EXPECT_EQ(blit(), DD_OK);
            EXPECT_EQ(row(dst, n), expected);
        }
        src->Release();
        dst->Release();
    }
}

// The destination has no key at first, so both ways of asking for one fail. Then the key is asked
// for from the surface and from fx at once, which is refused as contradictory. The pixels are
// compared after all three calls.
TEST(ColourKeys, RefusalsChangeNothing)
{
    Session s;
    IDirectDrawSurface* src = s.plain(2, 1, 32);
    IDirectDrawSurface* dst = s.plain(2, 1, 32);
    fill_row(dst, {7, 7});
    EXPECT_EQ(dst->BltFast(0, 0, src, nullptr, DDBLTFAST_DESTCOLORKEY), DDERR_NOCOLORKEY);
    EXPECT_EQ(dst->Blt(nullptr, src, nullptr, DDBLT_KEYDEST, nullptr), DDERR_NOCOLORKEY);
    DDBLTFX fx = blt_fx();
    EXPECT_EQ(dst->Blt(nullptr, src, nullptr, DDBLT_KEYDEST | DDBLT_KEYDESTOVERRIDE, &fx),
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(row(dst, 2), (std::vector<std::uint32_t>{7, 7}));
    src->Release();
    dst->Release();
}

// ---- Raster operations ----------------------------------------------------

// Each operation written out as GDI documents it, on pattern P, source S
// and destination D.
struct Rop {
    const char* name;
    DWORD code;
    // Called with pattern, source and destination, in that order. It works on 32 bits, so the
    // caller masks the result down to the depth.
    std::function<std::uint32_t(std::uint32_t, std::uint32_t, std::uint32_t)> result;
    // Decides what must happen when the blit has no source surface: refused when true, same result
    // as with a source when false.
    bool readsSource;
};
const Rop kRops[] = {
    {"SRCCOPY", SRCCOPY, [](auto, auto S, auto) { return S; }, true},
    {"BLACKNESS", BLACKNESS, [](auto, auto, auto) { return 0u; }, false},
    {"WHITENESS", WHITENESS, [](auto, auto, auto) { return ~0u; }, false},
    {"SRCPAINT", SRCPAINT, [](auto, auto S, auto D) { return S | D; }, true},
    {"SRCAND", SRCAND, [](auto, auto S, auto D) { return S & D; }, true},
    {"SRCINVERT", SRCINVERT, [](auto, auto S, auto D) { return S ^ D; }, true},
    {"SRCERASE", SRCERASE, [](auto, auto S, auto D) { return S & ~D; }, true},
    {"NOTSRCCOPY", NOTSRCCOPY, [](auto, auto S, auto) { return ~S; }, true},
    {"NOTSRCERASE", NOTSRCERASE, [](auto, auto S, auto D) { return ~(S | D); }, true},
    {"MERGECOPY", MERGECOPY, [](auto P, auto S, auto) { return P & S; }, true},
    {"MERGEPAINT", MERGEPAINT, [](auto, auto S, auto D) { return ~S | D; }, true},
    {"DSTINVERT", DSTINVERT, [](auto, auto, auto D) { return ~D; }, false},
    {"PATCOPY", PATCOPY, [](auto P, auto, auto) { return P; }, false},
    {"PATINVERT", PATINVERT, [](auto P, auto, auto D) { return P ^ D; }, false},
    {"PATPAINT", PATPAINT, [](auto P, auto S, auto D) { return P | ~S | D; }, true},
};

TEST(RasterOperations, EveryNamedOperationAtEveryDepth)
{
    Session s;
    for (int bpp : {8, 16, 24, 32}) {
        // The shift is avoided at 32 bits, where it would be undefined.
        const std::uint32_t mask = bpp == 32 ? 0xFFFFFFFFu : (1u << bpp) - 1;
        // Cut to each depth by the mask: at 8 bits the third pair is 0x78 over 0x21, for which
        // SRCERASE gives 0x78 & 0xDE, or 0x58.
        const std::vector<std::uint32_t> source = {0x00000000u & mask, 0xFFFFFFFFu & mask,
                                                   0x12345678u & mask, 0xA5C3F00Fu & mask};
        const std::vector<std::uint32_t> dest = {0xFFFFFFFFu & mask, 0x0F0F0F0Fu & mask,
                                                 0x87654321u & mask, 0x5A3C0FF0u & mask};
        const std::uint32_t pattern = 0x6B6B6B6Bu & mask;
        IDirectDrawSurface* src = s.plain(4, 1, bpp);
        IDirectDrawSurface* dst = s.plain(4, 1, bpp);
        for (const Rop& rop : kRops) {
            SCOPED_TRACE(::testing::Message() << rop.name << " at " << bpp);
            fill_row(src, source);
            fill_row(dst, dest);
            DDBLTFX fx = blt_fx();
            fx.dwROP = rop.code;
            // For raster operations the pattern is a solid colour, passed in dwFillColor.
            fx.dwFillColor = pattern;
            ASSERT_EQ(dst->Blt(nullptr, src, nullptr, DDBLT_ROP | DDBLT_WAIT, &fx), DD_OK);
            std::vector<std::uint32_t> expected;
            // The mask matters for operations with a complement: NOTSRCCOPY of 0x78 gives
            // 0xFFFFFF87, of which an 8-bit surface holds 0x87.
            for (int x = 0; x < 4; ++x)
                expected.push_back(rop.result(pattern, source[x], dest[x]) & mask);
            EXPECT_EQ(row(dst, 4), expected);
            // Without a source only the operations that read none.
            fill_row(dst, dest);
            // The destination was filled again just before, because it held the first result; a
            // DSTINVERT on top of that would have given back the original.
            const HRESULT alone = dst->Blt(nullptr, nullptr, nullptr, DDBLT_ROP, &fx);
            if (rop.readsSource) {
                EXPECT_EQ(alone, DDERR_INVALIDPARAMS);
                // A refused operation must leave the destination as it was filled, not half done.
                EXPECT_EQ(row(dst, 4), dest);
            } else {
                EXPECT_EQ(alone, DD_OK);
                EXPECT_EQ(row(dst, 4), expected);
            }
        }
        src->Release();
        dst->Release();
    }
}

// Operations compose with stretching, a part of the destination and keys.
TEST(RasterOperations, StretchedIntoAPartWithKeys)
{
    Session s;
    IDirectDrawSurface* src = s.plain(2, 1, 32);
    IDirectDrawSurface* dst = s.plain(6, 1, 32);
    const std::uint32_t D = 0x00F0F0F0;
    fill_row(src, {0x000F0000, 0x0000000F});
    DDBLTFX fx = blt_fx();
    fx.dwROP = SRCPAINT;
    // Four pixels wide, from 1 to 5, so each of the two source pixels covers two of them, and
    // positions 0 and 5 lie outside and must keep D.
    RECT part = {1, 0, 5, 1};
    struct Case {
        const char* what;
        DWORD flags;
        std::vector<std::uint32_t> expected;
    } cases[] = {
        {"stretched SRCPAINT",
         DDBLT_ROP,
         {D, D | 0x000F0000, D | 0x000F0000, D | 0x0000000F, D | 0x0000000F, D}},
        {"with a source key",
         DDBLT_ROP | DDBLT_KEYSRCOVERRIDE,
         {D, D, D, D | 0x0000000F, D | 0x0000000F, D}},
    };
    // Set for both rows but used only by the one with DDBLT_KEYSRCOVERRIDE. It keys the first
    // source pixel, so positions 1 and 2 keep D there.
    fx.ddckSrcColorkey = {0x000F0000, 0x000F0000};
    for (const Case& c : cases) {
        fill_pixels(dst, [&](int, int) { return D; });
        ASSERT_EQ(dst->Blt(&part, src, nullptr, c.flags, &fx), DD_OK) << c.what;
        EXPECT_EQ(row(dst, 6), c.expected) << c.what;
    }
    // An operation without the source still leaves the keyed source pixels.
    fill_pixels(dst, [&](int, int) { return D; });
    fx.dwROP = DSTINVERT;
    ASSERT_EQ(dst->Blt(&part, src, nullptr, DDBLT_ROP | DDBLT_KEYSRCOVERRIDE, &fx), DD_OK);
    // DSTINVERT takes no value from the source, yet the source key still chooses the pixels: 1 and
    // 2 fall under the keyed source pixel and stay, 3 and 4 are inverted.
    EXPECT_EQ(row(dst, 6), (std::vector<std::uint32_t>{D, D, D, ~D, ~D, D}));

    // A destination inverted over itself reads what it was, once.
    fill_row(dst, {1, 2, 3, 4, 5, 6});
    fx.dwROP = DSTINVERT;
    // Source and destination are the same surface, with all six pixels as the source of a part
    // four wide, so the two overlap. Each pixel of the part must still be inverted exactly once,
    // and 1 and 6 outside it must stay.
    ASSERT_EQ(dst->Blt(&part, dst, nullptr, DDBLT_ROP, &fx), DD_OK);
    EXPECT_EQ(row(dst, 6), (std::vector<std::uint32_t>{1, ~2u, ~3u, ~4u, ~5u, 6}));
    src->Release();
    dst->Release();
}

}  // namespace

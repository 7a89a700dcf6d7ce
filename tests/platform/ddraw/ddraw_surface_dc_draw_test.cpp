// What GDI draws through a surface's DC, read back through Lock: pixels and
// colours agree both ways, blits reach memory DCs and come back, and text
// keeps to what the calls promise at 16 and 8 bits.
#include "ddraw_test_support.h"

#include <win32/gdi.h>

#include <algorithm>
#include <functional>
#include <string>

namespace {

// Entry i is (i, 255 - i, i / 2): every entry differs, so a colour of the
// table finds its own index again.
std::vector<PALETTEENTRY> ramp_entries()
{
    std::vector<PALETTEENTRY> e(256);
    // The halving is integer division, so entry 37 is (37, 218, 18), the colour the 8-bit GetPixel
    // case expects for index 37.
    for (int i = 0; i < 256; ++i) e[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    return e;
}

// The surface holds its own reference once SetPalette succeeds, so the local one is released
// straight away. A failed assertion ends only this helper; the calling test goes on.
void attach_palette(Session& s, IDirectDrawSurface* surface, const std::vector<PALETTEENTRY>& e)
{
    IDirectDrawPalette* palette = s.palette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, e.data());
    ASSERT_EQ(surface->SetPalette(palette), DD_OK);
    palette->Release();
}

// Every pixel of a surface, row by row, through one Lock.
struct Pixels {
    // Both stay 0 when the lock gives no memory, which is why callers can check the width before
    // using at().
    int width = 0, height = 0;
    std::vector<std::uint32_t> values;
    // No bounds check: the values are packed without row padding, so on a surface 23 wide (5, 4)
    // is element 97.
    std::uint32_t at(int x, int y) const { return values[std::size_t(y * width + x)]; }
};

Pixels read_all(IDirectDrawSurface* surface)
{
    DDSURFACEDESC d = desc108();
    Pixels p;
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value. The null test below does the stopping.
    EXPECT_EQ(surface->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    if (!d.lpSurface) return p;
    p.width = int(d.dwWidth);
    p.height = int(d.dwHeight);
    const int bytes = int(d.ddpfPixelFormat.dwRGBBitCount / 8);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Rows are lPitch bytes apart, which may be more than width times bytes, so the
            // address is built from the pitch and not by running on from the previous row.
            const auto* at =
                static_cast<const std::uint8_t*>(d.lpSurface) + y * d.lPitch + x * bytes;
            std::uint32_t v = 0;
            // Lowest byte first: the bytes 56 34 12 become 0x123456. At 32 bits the top byte is
            // included, so comparisons against 0xABCDEF also require that byte to be 0.
            for (int i = 0; i < bytes; ++i) v |= std::uint32_t(at[i]) << (8 * i);
            p.values.push_back(v);
        }
    surface->Unlock(nullptr);
    return p;
}

// A BITMAPINFO with room for a colour table or three masks.
struct DibInfo {
    // CreateDIBSection gets this cast to BITMAPINFO, so the table must follow the header directly,
    // as bmiColors does there.
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

// Row 0 checks reading and row 1 checks writing. The raw values go in and come out through Lock,
// so the DC calls are compared with memory and not with each other.
TEST(SurfaceDCPixels, GetPixelAndSetPixelAgreeWithLock)
{
    Session s;
    struct Value {
        std::uint32_t pixel;
        COLORREF color;
    };
    struct Case {
        int bpp;
        std::vector<Value> values;
    };
    // 0x8410 holds red 16, green 32 and blue 16. Five bits 10000 widen to 10000100, 0x84, while
    // six bits 100000 widen to 10000010, 0x82, so green differs from its neighbours.
    const Case cases[] = {
        {8, {{37, RGB(37, 218, 18)}, {0, RGB(0, 255, 0)}, {255, RGB(255, 0, 127)}}},
        // Channels narrower than 8 bits widen by repeating their bits.
        {16,
         {{0xF800, RGB(255, 0, 0)},
          {0x07E0, RGB(0, 255, 0)},
          {0x001F, RGB(0, 0, 255)},
          {0x8410, RGB(0x84, 0x82, 0x84)},
          {0x0000, RGB(0, 0, 0)}}},
        {24, {{0x123456, RGB(0x12, 0x34, 0x56)}, {0xFFFFFF, RGB(255, 255, 255)}}},
        {32, {{0xABCDEF, RGB(0xAB, 0xCD, 0xEF)}, {0x000000, RGB(0, 0, 0)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.bpp) + " bits");
        const int n = int(c.values.size());
        // One column for each value and two rows, so the pixels just outside are x = n and y = 2.
        IDirectDrawSurface* surface = s.plain(DWORD(n), 2, c.bpp);
        ASSERT_NE(surface, nullptr);
        if (c.bpp == 8) attach_palette(s, surface, ramp_entries());
        fill_pixels(surface, [&](int x, int) { return c.values[std::size_t(x)].pixel; });

        HDC dc = nullptr;
        ASSERT_EQ(surface->GetDC(&dc), DD_OK);
        for (int x = 0; x < n; ++x) EXPECT_EQ(GetPixel(dc, x, 0), c.values[x].color) << x;
        // The first coordinates past the right and bottom edges. GetPixel answers CLR_INVALID
        // there instead of a colour.
        EXPECT_EQ(GetPixel(dc, n, 0), CLR_INVALID);
        EXPECT_EQ(GetPixel(dc, 0, 2), CLR_INVALID);
        // Row 1 gets the values in reverse through SetPixel.
        for (int x = 0; x < n; ++x)
            EXPECT_EQ(SetPixel(dc, x, 1, c.values[n - 1 - x].color), c.values[n - 1 - x].color);
        // The DC keeps the surface locked while it is held, so it has to go back before read_all
        // can lock.
        ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);

        const Pixels p = read_all(surface);
        ASSERT_EQ(p.width, n);
        for (int x = 0; x < n; ++x) {
            // Row 0 was only read through the DC, so it must still hold the filled values.
            EXPECT_EQ(p.at(x, 0), c.values[x].pixel) << "GetPixel wrote at " << x;
            EXPECT_EQ(p.at(x, 1), c.values[n - 1 - x].pixel) << x;
        }
        surface->Release();
    }
}

// A surface and a DIB section of the same size, the surface's pattern copied
// into the DIB and back.
TEST(SurfaceDCPixels, BitBltToAMemoryDCAndBackReachesTheSurfacesMemory)
{
    Session s;
    const int kW = 23, kH = 9;  // odd: rows carry padding at 8, 16 and 24 bits
    const std::vector<PALETTEENTRY> entries = ramp_entries();
    // Masked to the surface's depth, so the result can be compared with what Lock reads back. At 8
    // bits (5, 4) gives 35 + 52 = 87; at 32 bits the top byte stays 0.
    const auto pattern = [](int bpp, int x, int y) -> std::uint32_t {
        switch (bpp) {
        case 8: return std::uint32_t(x * 7 + y * 13) & 0xFF;
        case 16: return std::uint32_t(x * 0x0841 + y * 0x1234) & 0xFFFF;
        default: return std::uint32_t(x * 0x010203 + y * 0x302010) & 0xFFFFFF;
        }
    };
    struct Case {
        int surfaceBpp, dibBpp;
    };
    // Same depth, and across depths where the way back is exact.
    const Case cases[] = {{8, 8}, {16, 16}, {24, 24}, {32, 32}, {16, 32}, {32, 24}, {8, 32}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.surfaceBpp) + " to " + std::to_string(c.dibBpp));
        IDirectDrawSurface* surface = s.plain(kW, kH, c.surfaceBpp);
        ASSERT_NE(surface, nullptr);
        if (c.surfaceBpp == 8) attach_palette(s, surface, entries);
        fill_pixels(surface, [&](int x, int y) { return pattern(c.surfaceBpp, x, y); });

        DibInfo info{};
        info.header.biSize = sizeof info.header;
        info.header.biWidth = kW;
        // A negative height makes the DIB top-down, so its row y is the surface's row y. The raw
        // read of row 4 below relies on that.
        info.header.biHeight = -kH;
        info.header.biPlanes = 1;
        info.header.biBitCount = WORD(c.dibBpp);
        // BI_RGB at 16 bits would mean 5-5-5. The masks ask for 5-6-5, the surface's own layout,
        // so equal depths can be compared bit for bit.
        info.header.biCompression = c.dibBpp == 16 ? BI_BITFIELDS : BI_RGB;
        if (c.dibBpp == 16) {
            const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
            std::memcpy(info.colors, masks, sizeof masks);
        }
        // The DIB gets the same colours at the same indices as the surface, in RGBQUAD's blue,
        // green, red order, so that a copy should keep the indices.
        if (c.dibBpp == 8)
            for (int i = 0; i < 256; ++i)
                info.colors[i] = {entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
        void* bits = nullptr;
        // The bitmap owns the memory behind bits, which is valid only until DeleteObject.
        HBITMAP dib = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info),
                                       DIB_RGB_COLORS, &bits, nullptr, 0);
        ASSERT_NE(dib, nullptr);
        HDC memory = CreateCompatibleDC(nullptr);
        HGDIOBJ kept = SelectObject(memory, dib);

        HDC dc = nullptr;
        ASSERT_EQ(surface->GetDC(&dc), DD_OK);
        EXPECT_TRUE(BitBlt(memory, 0, 0, kW, kH, dc, 0, 0, SRCCOPY));
        // Compared as COLORREFs, which works across depths too. Mismatches are counted so a bad
        // copy gives one failure and not up to 207.
        int differ = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) differ += GetPixel(memory, x, y) != GetPixel(dc, x, y);
        EXPECT_EQ(differ, 0) << "pixels whose colour the copy changed";
        if (c.surfaceBpp == c.dibBpp) {
            // GDI may batch drawing; the flush makes sure the copy has reached the DIB's memory
            // before it is read by pointer.
            ASSERT_TRUE(GdiFlush()) << "the DIB's bits are read directly";
            // DIB rows are rounded up to 4 bytes: at 24 bits, 23 pixels are 552 bits, (552 + 31) /
            // 32 is 18, and 18 * 4 gives 72 bytes for 69 of pixels.
            const std::size_t stride = (std::size_t(kW) * c.dibBpp + 31) / 32 * 4;
            const auto* row = static_cast<const std::uint8_t*>(bits) + 4 * stride;
            // Starts at 0 because the copy fills only 1 to 4 bytes of it, depending on the depth.
            std::uint32_t raw = 0;
            std::memcpy(&raw, row + 5 * (c.dibBpp / 8), std::size_t(c.dibBpp / 8));
            EXPECT_EQ(raw, pattern(c.surfaceBpp, 5, 4)) << "the bits as they are";
        }

        // Back: a copy to an offset, and an exclusive-or over the original
        // that clears it.
        const RECT copied = {3, 2, 13, 7}, cleared = {14, 0, kW, kH};
        EXPECT_TRUE(BitBlt(dc, copied.left, copied.top, copied.right - copied.left,
                           copied.bottom - copied.top, memory, 0, 0, SRCCOPY));
        // Source and destination hold the same picture here, so the exclusive-or gives stored
        // value 0. At 8 bits that means index 0, which the ramp makes green and not black, so the
        // operation has to work on indices.
        EXPECT_TRUE(BitBlt(dc, cleared.left, cleared.top, cleared.right - cleared.left,
                           cleared.bottom - cleared.top, memory, cleared.left, cleared.top,
                           SRCINVERT));
        ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);

        const Pixels p = read_all(surface);
        const auto inside = [](const RECT& r, int x, int y) {
            return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        };
        int wrong = 0;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                // Inside the copy the pattern starts again from its origin: surface pixel (3, 2)
                // must hold pattern (0, 0).
                const std::uint32_t expected =
                    inside(copied, x, y)    ? pattern(c.surfaceBpp, x - copied.left, y - copied.top)
                    : inside(cleared, x, y) ? 0
                                            : pattern(c.surfaceBpp, x, y);
                // Counts each mismatch but prints only the first, with its position and both
                // values.
                if (p.at(x, y) != expected && wrong++ == 0)
                    ADD_FAILURE() << "at " << x << "," << y << " got 0x" << std::hex << p.at(x, y)
                                  << ", not 0x" << expected;
            }
        EXPECT_EQ(wrong, 0);

        // The DC's first bitmap goes back in before the cleanup, since a bitmap should not be
        // deleted while selected into a DC.
        SelectObject(memory, kept);
        DeleteDC(memory);
        DeleteObject(dib);
        surface->Release();
    }
}

// Text through the surface's DC. Which pixels a glyph covers is the
// toolkit's; what is checked is the promise: ink inside the extent or the
// clip, the DC's colours, the background where the mode or ETO_OPAQUE asks.
constexpr int kTextW = 160, kTextH = 48;
const std::u16string kText = u"Score 1230 Wg";
const COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255),
               kGreen = RGB(0, 255, 0);

// At 8 bits the colours sit at indices of their own in the surface's
// palette; green is the ramp's own entry 0.
constexpr BYTE kWhiteIndex = 255, kRedIndex = 201, kBlueIndex = 77, kGreenIndex = 0;

struct TextDepth {
    int bpp;
    std::uint32_t white, red, blue, green;  // as the surface stores them
};
// GoogleTest finds this by name and uses it to print the parameter in place of its raw bytes.
void PrintTo(const TextDepth& d, std::ostream* out) { *out << d.bpp << " bits"; }

const TextDepth kTextDepths[] = {
    {16, 0xFFFF, 0xF800, 0x001F, 0x07E0},
    {8, kWhiteIndex, kRedIndex, kBlueIndex, kGreenIndex},
};

struct TextCase {
    const char* name;
    // Draws and returns the rectangle the drawing may touch.
    std::function<RECT(HDC, SIZE extent)> draw;
    bool filled;          // every pixel of that rectangle changes
    // Where filled is false this is white, the surface's own fill, so such a case has no
    // background pixels to count.
    COLORREF background;  // the colour of what is not ink there
    int minimumInk;       // pixels of exactly the text colour
};

// Assumes the default text alignment, where the given point is the top left corner of the text's
// cell.
RECT cell_at(int x, int y, SIZE extent) { return {x, y, x + extent.cx, y + extent.cy}; }

// The test sets red text on a blue background before each draw; the cases choose their own
// background mode, and one its own background colour.
const TextCase kTextCases[] = {
    {"transparent TextOutW",
     [](HDC dc, SIZE extent) {
         SetBkMode(dc, TRANSPARENT);
         EXPECT_TRUE(TextOutW(dc, 10, 8, kText.data(), int(kText.size())));
         return cell_at(10, 8, extent);
     },
     false, kWhite, 30},
    {"opaque TextOutW",
     [](HDC dc, SIZE extent) {
         SetBkMode(dc, OPAQUE);
         EXPECT_TRUE(TextOutW(dc, 5, 20, kText.data(), int(kText.size())));
         return cell_at(5, 20, extent);
     },
     true, kBlue, 30},
    {"ExtTextOutW clipped",
     [](HDC dc, SIZE extent) {
         SetBkMode(dc, OPAQUE);
         // Starts 8 right of and 4 below the text's origin and takes half the extent each way.
         // With an extent over 60 by at least 16 it lies wholly inside the text's cell, so the
         // opaque background must fill it.
         const RECT clip = {20, 10, 20 + extent.cx / 2, 10 + extent.cy / 2};
         EXPECT_TRUE(
             ExtTextOutW(dc, 12, 6, ETO_CLIPPED, &clip, kText.data(), UINT(kText.size()), nullptr));
         return clip;
     },
     true, kBlue, 5},
    {"ExtTextOutW opaque rectangle in transparent mode",
     [](HDC dc, SIZE extent) {
         SetBkMode(dc, TRANSPARENT);
         // Not the blue set by the test, so the fill is seen to use the DC's current background
         // colour.
         SetBkColor(dc, kGreen);
         // One pixel larger than the text's cell on each side: the flag must fill the rectangle
         // itself, not just the cell.
         const RECT box = {2, 3, 4 + extent.cx, 5 + extent.cy};
         EXPECT_TRUE(
             ExtTextOutW(dc, 3, 4, ETO_OPAQUE, &box, kText.data(), UINT(kText.size()), nullptr));
         return box;
     },
     true, kGreen, 30},
    {"text past the surface's corner",
     [](HDC dc, SIZE extent) {
         SetBkMode(dc, OPAQUE);
         // Leaves 30 by 10 pixels of room, less than the asserted minimum extent, so the text runs
         // over both the right and the bottom edge.
         EXPECT_TRUE(TextOutW(dc, kTextW - 30, kTextH - 10, kText.data(), int(kText.size())));
         const RECT cell = cell_at(kTextW - 30, kTextH - 10, extent);
         return RECT{cell.left, cell.top, std::min<LONG>(cell.right, kTextW),
                     std::min<LONG>(cell.bottom, kTextH)};
     },
     true, kBlue, 1},
};

class SurfaceDCText : public testing::TestWithParam<TextDepth> {};

// Each case draws on a fresh white surface, and every pixel that is no longer white is then sorted
// by place and colour.
TEST_P(SurfaceDCText, InkBackgroundAndClippingAsPromised)
{
    const TextDepth& depth = GetParam();
    Session s;
    std::vector<PALETTEENTRY> entries = ramp_entries();
    // Puts the four test colours at exact entries. Index 255 was (255, 0, 127) in the ramp, for
    // example, and 201 was (201, 54, 100); entry 0 keeps its value.
    entries[kWhiteIndex] = {255, 255, 255, 0};
    entries[kRedIndex] = {255, 0, 0, 0};
    entries[kBlueIndex] = {0, 0, 255, 0};
    entries[kGreenIndex] = {0, 255, 0, 0};
    // Turns a case's COLORREF into the surface's stored value. Anything but red, blue or green
    // comes out as white, so a new background colour needs a branch here.
    const auto stored = [&](COLORREF c) {
        return c == kRed     ? depth.red
               : c == kBlue  ? depth.blue
               : c == kGreen ? depth.green
                             : depth.white;
    };
    for (const TextCase& c : kTextCases) {
        SCOPED_TRACE(c.name);
        IDirectDrawSurface* surface = s.plain(kTextW, kTextH, depth.bpp);
        ASSERT_NE(surface, nullptr);
        if (depth.bpp == 8) attach_palette(s, surface, entries);
        fill_pixels(surface, [&](int, int) { return depth.white; });

        HDC dc = nullptr;
        ASSERT_EQ(surface->GetDC(&dc), DD_OK);
        // A negative height asks for a character height of 16 pixels, not a cell height, so the
        // measured extent may be taller.
        HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_SWISS, u"DejaVu Sans");
        ASSERT_NE(font, nullptr);
        HGDIOBJ oldFont = SelectObject(dc, font);
        SetTextColor(dc, kRed);
        SetBkColor(dc, kBlue);
        SIZE extent{};
        ASSERT_TRUE(GetTextExtentPoint32W(dc, kText.data(), int(kText.size()), &extent));
        // The clip and corner cases depend on these minimums; with a smaller font their rectangles
        // would no longer be covered by the text's cell.
        ASSERT_GT(extent.cx, 60);
        ASSERT_GE(extent.cy, 16);
        const RECT box = c.draw(dc, extent);
        // The font must be out of the DC before it is deleted, and the DC released before the
        // pixels can be read through Lock.
        SelectObject(dc, oldFont);
        ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
        DeleteObject(font);

        const Pixels p = read_all(surface);
        ASSERT_EQ(p.width, kTextW);
        // Starts inside out, so the first changed pixel sets all four sides. Right and bottom are
        // kept one past the pixel, as in a RECT.
        RECT ink = {kTextW, kTextH, 0, 0};
        int changed = 0, outside = 0, red = 0, background = 0, blue = 0, between = 0;
        for (int y = 0; y < kTextH; ++y)
            for (int x = 0; x < kTextW; ++x) {
                const std::uint32_t v = p.at(x, y);
                if (v == depth.white) continue;
                ++changed;
                outside += !(x >= box.left && x < box.right && y >= box.top && y < box.bottom);
                red += v == depth.red;
                background += v == stored(c.background);
                blue += v == depth.blue;
                // Neither text nor background colour: blended glyph edges, which are allowed at 16
                // bits.
                between += v != depth.red && v != stored(c.background);
                ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                       std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
            }
        const int area = (box.right - box.left) * (box.bottom - box.top);
        EXPECT_EQ(outside, 0) << "pixels changed outside the extent or clip";
        EXPECT_GE(red, c.minimumInk) << "pixels in the text colour";
        if (c.filled) {
            // Together with no pixel changed outside, an equal count means that none inside the
            // rectangle was missed.
            EXPECT_EQ(changed, area) << "the background fills the whole rectangle";
            EXPECT_GT(background, area / 2);
        } else {
            // Blue is still the DC's background colour here, so one blue pixel would show that the
            // mode was ignored.
            EXPECT_EQ(blue, 0) << "no background in transparent mode";
            // Guards against a few stray pixels passing as text: the ink must reach across more
            // than half the extent in both directions.
            EXPECT_GT(ink.right - ink.left, extent.cx / 2) << "the ink spans the text";
            EXPECT_GT(ink.bottom - ink.top, extent.cy / 2);
        }
        // A colour table has no colours between the text's and the background's.
        if (depth.bpp == 8) {
            EXPECT_EQ(between, 0);
        }
        surface->Release();
    }
}

// The suffix names the instances 16bits and 8bits; GoogleTest needs these names unique and without
// spaces, so PrintTo's text would not do.
INSTANTIATE_TEST_SUITE_P(SixteenAndEightBits, SurfaceDCText, testing::ValuesIn(kTextDepths),
                         [](const auto& info) { return std::to_string(info.param.bpp) + "bits"; });

}  // namespace

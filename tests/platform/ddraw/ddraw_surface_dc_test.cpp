// Surface DCs: GDI draws into the surface's own memory at every depth, the
// surface is busy while its DC is out, and a DC outlived by its surface is
// dead, not dangling.
#include "ddraw_test_support.h"

#include <win32/gdi.h>

#include <functional>
#include <string>

namespace {

const HWND kWindow = headless_window();
const DWORD kExclusive = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN;

// Exact at 5-6-5: every channel's dropped bits are zero.
const COLORREF kColor = RGB(0xF8, 0x80, 0x08);
const std::uint32_t kPreset = 0x5A;  // written through Lock first

// Entry i is (i, 255 - i, i / 2), except entry 37, which is kColor.
std::vector<PALETTEENTRY> marked_entries(int marked = 37)
{
    std::vector<PALETTEENTRY> e(256);
    for (int i = 0; i < 256; ++i) e[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    e[marked] = {GetRValue(kColor), GetGValue(kColor), GetBValue(kColor), 0};
    return e;
}

// Fills rect with colour through the surface's DC, then gives the DC back.
void fill_through_dc(IDirectDrawSurface* surface, RECT rect, COLORREF color)
{
    HDC dc = nullptr;
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    ASSERT_NE(dc, nullptr);
    HBRUSH brush = CreateSolidBrush(color);
    EXPECT_EQ(FillRect(dc, &rect, brush), 1);
    DeleteObject(brush);
    ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
}

// The pixels GDI wrote and those it left: inside rect the fill, outside it
// what Lock wrote before.
void expect_filled(IDirectDrawSurface* surface, const RECT& rect, std::uint32_t inside,
                   const std::string& what)
{
    DDSURFACEDESC d = desc108();
    ASSERT_EQ(surface->GetSurfaceDesc(&d), DD_OK);
    int wrong = 0;
    for (DWORD y = 0; y < d.dwHeight; ++y)
        for (DWORD x = 0; x < d.dwWidth; ++x) {
            const bool in = LONG(x) >= rect.left && LONG(x) < rect.right && LONG(y) >= rect.top &&
                            LONG(y) < rect.bottom;
            const std::uint32_t got = read_pixel(surface, int(x), int(y));
            if (got != (in ? inside : kPreset) && wrong++ == 0)
                ADD_FAILURE() << what << ": at " << x << "," << y << " got 0x" << std::hex << got;
        }
    EXPECT_EQ(wrong, 0) << what;
}

TEST(SurfaceDC, GdiDrawsIntoTheMemoryLockSees)
{
    Session s;
    const std::vector<PALETTEENTRY> entries = marked_entries();
    struct Case {
        int bpp;
        std::uint32_t pixel;  // kColor as the surface stores it
    };
    const Case cases[] = {{8, 37}, {16, 0xFC01}, {24, 0xF88008}, {32, 0xF88008}};
    // Odd widths: the rows of 8 and 24 bits carry padding up to the pitch.
    const RECT rect = {1, 2, 6, 4};
    for (const Case& c : cases) {
        IDirectDrawSurface* surface = s.plain(7, 5, c.bpp);
        ASSERT_NE(surface, nullptr);
        if (c.bpp == 8) {
            IDirectDrawPalette* palette =
                s.palette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries.data());
            ASSERT_EQ(surface->SetPalette(palette), DD_OK);
            palette->Release();
        }
        fill_pixels(surface, [](int, int) { return kPreset; });
        fill_through_dc(surface, rect, kColor);
        expect_filled(surface, rect, c.pixel, std::to_string(c.bpp) + " bits");
        surface->Release();
    }
}

// The off-screen formats beside the display's: a DC where GDI can describe
// the memory as a DIB, none for R3G3B2.
struct FormatDcCase {
    const char* name;
    DWORD bits, flags, red, green, blue, alpha;
    bool dc;
    std::uint32_t preset;  // written through Lock, every kind of bit in it
    COLORREF presetColor;  // what GetPixel makes of it
    std::uint32_t filled;  // the colour bits of a kColor fill
    std::uint32_t white;   // the colour bits of SetPixel's white
};

const DWORD kRgb = DDPF_RGB, kRgba = DDPF_RGB | DDPF_ALPHAPIXELS;
const FormatDcCase kFormatDcCases[] = {
    {"X1R5G5B5", 16, kRgb, 0x7C00, 0x03E0, 0x001F, 0, true, 0xC210, RGB(0x84, 0x84, 0x84), 0x7E01,
     0x7FFF},
    {"A1R5G5B5", 16, kRgba, 0x7C00, 0x03E0, 0x001F, 0x8000, true, 0xFC1F, RGB(0xFF, 0, 0xFF),
     0x7E01, 0x7FFF},
    {"A4R4G4B4", 16, kRgba, 0x0F00, 0x00F0, 0x000F, 0xF000, true, 0x9C3A, RGB(0xCC, 0x33, 0xAA),
     0x0F80, 0x0FFF},
    {"X4R4G4B4", 16, kRgb, 0x0F00, 0x00F0, 0x000F, 0, true, 0xF084, RGB(0, 0x88, 0x44), 0x0F80,
     0x0FFF},
    {"A8R8G8B8", 32, kRgba, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000, true, 0x80123456,
     RGB(0x12, 0x34, 0x56), 0xF88008, 0xFFFFFF},
    {"X8B8G8R8", 32, kRgb, 0x0000FF, 0x00FF00, 0xFF0000, 0, true, 0xFF563412, RGB(0x12, 0x34, 0x56),
     0x0880F8, 0xFFFFFF},
    {"A8B8G8R8", 32, kRgba, 0x0000FF, 0x00FF00, 0xFF0000, 0xFF000000, true, 0x40ABCDEF,
     RGB(0xEF, 0xCD, 0xAB), 0x0880F8, 0xFFFFFF},
    // Ten-bit channels: 0xF8 widens to 0x3E3, 0xFF to 0x3FF.
    {"A2R10G10B10", 32, kRgba, 0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000, true, 0xFFF80004,
     RGB(0xFF, 0x80, 0x01), 0x3E380820, 0x3FFFFFFF},
    {"R3G3B2", 8, kRgb, 0xE0, 0x1C, 0x03, 0, false, 0xB6, 0, 0, 0},
};

IDirectDrawSurface* create_in_format(Session& s, const FormatDcCase& f, DWORD w, DWORD h)
{
    DDSURFACEDESC d = desc108();
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    d.dwWidth = w;
    d.dwHeight = h;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    d.ddpfPixelFormat.dwSize = sizeof d.ddpfPixelFormat;
    d.ddpfPixelFormat.dwFlags = f.flags;
    d.ddpfPixelFormat.dwRGBBitCount = f.bits;
    d.ddpfPixelFormat.dwRBitMask = f.red;
    d.ddpfPixelFormat.dwGBitMask = f.green;
    d.ddpfPixelFormat.dwBBitMask = f.blue;
    d.ddpfPixelFormat.dwRGBAlphaBitMask = f.alpha;
    IDirectDrawSurface* surface = nullptr;
    EXPECT_EQ(s.dd->CreateSurface(&d, &surface, nullptr), DD_OK) << f.name;
    return surface;
}

TEST(SurfaceDC, OffScreenFormatsGiveADCWhereGdiHasADibForThem)
{
    Session s;
    const RECT rect = {1, 2, 6, 4};
    for (const FormatDcCase& f : kFormatDcCases) {
        SCOPED_TRACE(f.name);
        IDirectDrawSurface* surface = create_in_format(s, f, 7, 5);
        ASSERT_NE(surface, nullptr);
        fill_pixels(surface, [&](int, int) { return f.preset; });
        HDC dc = reinterpret_cast<HDC>(0x1);
        if (!f.dc) {
            EXPECT_EQ(surface->GetDC(&dc), DDERR_CANTCREATEDC);
            EXPECT_EQ(dc, nullptr);
            // Nothing is left out: the surface is free and has no DC to give back.
            EXPECT_EQ(surface->ReleaseDC(dc), DDERR_NODC);
            EXPECT_EQ(read_pixel(surface, 6, 4), f.preset);
            surface->Release();
            continue;
        }
        ASSERT_EQ(surface->GetDC(&dc), DD_OK);
        EXPECT_EQ(GetPixel(dc, 6, 4), f.presetColor);
        HBRUSH brush = CreateSolidBrush(kColor);
        EXPECT_EQ(FillRect(dc, &rect, brush), 1);
        DeleteObject(brush);
        EXPECT_EQ(SetPixel(dc, 0, 0, RGB(255, 255, 255)), RGB(255, 255, 255));
        ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);

        // Alpha and X bits are GDI's to leave undefined where it draws.
        const std::uint32_t colour = f.red | f.green | f.blue;
        int wrong = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x) {
                const bool in =
                    x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
                const std::uint32_t got = read_pixel(surface, x, y);
                const bool right = in                 ? (got & colour) == f.filled
                                   : x == 0 && y == 0 ? (got & colour) == f.white
                                                      : got == f.preset;
                if (!right && wrong++ == 0)
                    ADD_FAILURE() << "at " << x << "," << y << " got 0x" << std::hex << got;
            }
        EXPECT_EQ(wrong, 0);
        surface->Release();
    }
}

TEST(SurfaceDC, EightBitTablesComeFromTheAttachedPaletteOrThePrimarys)
{
    Session s{kWindow, kExclusive};
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 8, 60, 0), DD_OK);
    IDirectDrawSurface* primary = s.primary();
    ASSERT_NE(primary, nullptr);
    const std::vector<PALETTEENTRY> primaryEntries = marked_entries(90);
    IDirectDrawPalette* palette = s.palette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, primaryEntries.data());
    ASSERT_EQ(primary->SetPalette(palette), DD_OK);
    palette->Release();

    const RECT rect = {0, 0, 3, 2};
    // The primary's own DC, and a surface with no palette of its own.
    fill_pixels(primary, [](int, int) { return kPreset; });
    fill_through_dc(primary, rect, kColor);
    EXPECT_EQ(read_pixel(primary, 2, 1), 90u);
    IDirectDrawSurface* plain = s.plain(4, 4, 8);
    fill_pixels(plain, [](int, int) { return kPreset; });
    fill_through_dc(plain, rect, kColor);
    expect_filled(plain, rect, 90, "without a palette");

    // A palette of its own comes first.
    const std::vector<PALETTEENTRY> ownEntries = marked_entries(200);
    IDirectDrawPalette* own = s.palette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, ownEntries.data());
    ASSERT_EQ(plain->SetPalette(own), DD_OK);
    own->Release();
    fill_pixels(plain, [](int, int) { return kPreset; });
    fill_through_dc(plain, rect, kColor);
    expect_filled(plain, rect, 200, "with its own palette");
    plain->Release();
    primary->Release();
}

TEST(SurfaceDC, WhileTheDCIsOutTheSurfaceIsBusy)
{
    Session s;
    IDirectDrawSurface* surface = s.plain(8, 8, 16);
    IDirectDrawSurface* other = s.plain(8, 8, 16);
    HDC foreign = CreateCompatibleDC(nullptr);

    // Before any DC is out.
    EXPECT_EQ(surface->GetDC(nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(surface->ReleaseDC(foreign), DDERR_NODC);
    DDSURFACEDESC locked = desc108();
    ASSERT_EQ(surface->Lock(nullptr, &locked, DDLOCK_WAIT, nullptr), DD_OK);
    HDC dc = reinterpret_cast<HDC>(0x1);
    EXPECT_EQ(surface->GetDC(&dc), DDERR_SURFACEBUSY);
    EXPECT_EQ(dc, nullptr);
    ASSERT_EQ(surface->Unlock(nullptr), DD_OK);

    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof fx);
    fx.dwSize = sizeof fx;
    struct Case {
        const char* what;
        std::function<HRESULT()> call;
        HRESULT expected;
    };
    const Case cases[] = {
        {"Lock",
         [&] {
             DDSURFACEDESC d = desc108();
             HRESULT hr = surface->Lock(nullptr, &d, DDLOCK_WAIT, nullptr);
             if (hr == DD_OK) surface->Unlock(nullptr);
             return hr;
         },
         DDERR_SURFACEBUSY},
        {"Blt into it", [&] { return surface->Blt(nullptr, other, nullptr, DDBLT_WAIT, nullptr); },
         DDERR_SURFACEBUSY},
        {"Blt from it", [&] { return other->Blt(nullptr, surface, nullptr, DDBLT_WAIT, nullptr); },
         DDERR_SURFACEBUSY},
        {"colour fill",
         [&] { return surface->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx); },
         DDERR_SURFACEBUSY},
        {"BltFast", [&] { return surface->BltFast(0, 0, other, nullptr, 0); }, DDERR_SURFACEBUSY},
        {"another GetDC",
         [&] {
             HDC second = reinterpret_cast<HDC>(0x1);
             HRESULT hr = surface->GetDC(&second);
             EXPECT_EQ(second, nullptr);
             return hr;
         },
         DDERR_DCALREADYCREATED},
        {"ReleaseDC of another DC", [&] { return surface->ReleaseDC(foreign); }, DDERR_NODC},
        {"ReleaseDC of null", [&] { return surface->ReleaseDC(nullptr); }, DDERR_NODC},
        {"its DC given to another surface", [&] { return other->ReleaseDC(dc); }, DDERR_NODC},
        {"Unlock", [&] { return surface->Unlock(nullptr); }, DDERR_NOTLOCKED},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;

    // None of the refusals took the DC away; after ReleaseDC all is free again.
    RECT r = {0, 0, 2, 2};
    HBRUSH brush = CreateSolidBrush(RGB(0, 0xFC, 0));
    EXPECT_EQ(FillRect(dc, &r, brush), 1);
    ASSERT_EQ(surface->ReleaseDC(dc), DD_OK);
    EXPECT_EQ(surface->ReleaseDC(dc), DDERR_NODC);
    EXPECT_EQ(FillRect(dc, &r, brush), 0) << "the DC went with ReleaseDC";
    EXPECT_EQ(read_pixel(surface, 1, 1), 0x07E0u);
    for (const Case& c : cases) {
        if (c.expected != DDERR_SURFACEBUSY) continue;
        EXPECT_EQ(c.call(), DD_OK) << c.what << " after";
    }

    DeleteObject(brush);
    DeleteDC(foreign);
    other->Release();
    surface->Release();
}

TEST(SurfaceDC, AChainDoesNotFlipWhileABufferHasItsDCOut)
{
    Session s{kWindow, kExclusive};
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 16, 60, 0), DD_OK);
    IDirectDrawSurface* front = s.primary(1);
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
    HDC dc = nullptr;
    ASSERT_EQ(back->GetDC(&dc), DD_OK);
    EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACEBUSY);
    ASSERT_EQ(back->ReleaseDC(dc), DD_OK);
    EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    // Flipped once, the front shows the back buffer's memory; going back to
    // its own waits for the DC as a flip does.
    ASSERT_EQ(back->GetDC(&dc), DD_OK);
    EXPECT_EQ(s.dd->FlipToGDISurface(), DDERR_SURFACEBUSY);
    ASSERT_EQ(back->ReleaseDC(dc), DD_OK);
    EXPECT_EQ(s.dd->FlipToGDISurface(), DD_OK);
    back->Release();
    front->Release();
}

TEST(SurfaceDC, ASurfaceReleasedWithItsDCOutTakesTheDCAlong)
{
    Session s;
    for (int bpp : {8, 16, 24, 32}) {
        IDirectDrawSurface* surface = s.plain(64, 64, bpp);
        HDC dc = nullptr;
        ASSERT_EQ(surface->GetDC(&dc), DD_OK);
        // Drawn into once, so that GDI knows the DC when the surface goes.
        RECT r = {0, 0, 64, 64};
        HBRUSH brush = CreateSolidBrush(kColor);
        EXPECT_EQ(FillRect(dc, &r, brush), 1) << bpp;
        EXPECT_EQ(surface->Release(), 0u);
        // The memory is gone: the handle finds nothing to draw into.
        EXPECT_EQ(FillRect(dc, &r, brush), 0) << bpp;
        EXPECT_EQ(SelectObject(dc, brush), nullptr) << bpp;
        EXPECT_EQ(DeleteDC(dc), FALSE) << bpp;
        DeleteObject(brush);
    }
}

TEST(SurfaceDC, ALostSurfaceKeepsItsDCUntilReleasedAndGivesNoNewOne)
{
    Session s{kWindow, kExclusive};
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 32, 60, 0), DD_OK);
    IDirectDrawSurface* surface = s.plain(8, 8, 32);
    HDC dc = nullptr;
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    ASSERT_EQ(s.dd->SetDisplayMode(800, 600, 32, 60, 0), DD_OK);
    EXPECT_EQ(surface->IsLost(), DDERR_SURFACELOST);
    // The memory stays with the surface: drawing is harmless, and the DC
    // goes back.
    RECT r = {0, 0, 8, 8};
    HBRUSH brush = CreateSolidBrush(kColor);
    EXPECT_EQ(FillRect(dc, &r, brush), 1);
    DeleteObject(brush);
    EXPECT_EQ(surface->ReleaseDC(dc), DD_OK);
    EXPECT_EQ(surface->GetDC(&dc), DDERR_SURFACELOST);
    EXPECT_EQ(dc, nullptr);
    ASSERT_EQ(surface->Restore(), DD_OK);
    ASSERT_EQ(surface->GetDC(&dc), DD_OK);
    EXPECT_EQ(surface->ReleaseDC(dc), DD_OK);
    surface->Release();
}

}  // namespace

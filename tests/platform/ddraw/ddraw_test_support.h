// Small helpers for the DirectDraw tests: a session, surface creation, and
// reading and writing pixels through Lock.
#pragma once

#include <ddraw.h>
#include <ddraw_test_hooks.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

// Zeroing first means a field the caller leaves alone reads as 0 and no dwFlags bit claims it.
// dwSize gets the 32-bit constant instead of sizeof, because the struct holds a pointer and grows
// in a 64-bit build.
inline DDSURFACEDESC desc108()
{
    DDSURFACEDESC d;
    std::memset(&d, 0, sizeof d);
    d.dwSize = DDSURFACEDESC_SIZE_32BIT;
    return d;
}

// No display here: a token the layer takes for a window.
inline HWND headless_window()
{
    // The static initializer runs once, so the token is registered a single time however many
    // tests ask for it. It is a made-up number, not a handle from the system.
    static const HWND window = [] {
        HWND token = reinterpret_cast<HWND>(0x1000);
        orva_ddraw_test_add_headless_window(token);
        return token;
    }();
    return window;
}

// Any depth other than 8 or 16 takes the last branch, so 24 and 32 share the same
// 8-bit-per-channel masks.
inline DDPIXELFORMAT pixel_format(int bpp)
{
    DDPIXELFORMAT pf;
    std::memset(&pf, 0, sizeof pf);
    pf.dwSize = sizeof pf;
    pf.dwRGBBitCount = bpp;
    if (bpp == 8) {
        pf.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
    } else if (bpp == 16) {
        pf.dwFlags = DDPF_RGB;
        pf.dwRBitMask = 0xF800;
        pf.dwGBitMask = 0x07E0;
        pf.dwBBitMask = 0x001F;
    } else {
        pf.dwFlags = DDPF_RGB;
        pf.dwRBitMask = 0xFF0000;
        pf.dwGBitMask = 0x00FF00;
        pf.dwBBitMask = 0x0000FF;
    }
    return pf;
}

// Gives the clipper a clip list of these rectangles.
inline HRESULT set_clip_list(IDirectDrawClipper* clipper, const std::vector<RECT>& rects)
{
    // RGNDATA is a header followed directly by the rectangles: two of them need 32 + 2 * 16 = 64
    // bytes.
    std::vector<std::uint8_t> bytes(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATAHEADER header{sizeof(RGNDATAHEADER), RDH_RECTANGLES, DWORD(rects.size()),
                         DWORD(rects.size() * sizeof(RECT)), RECT{0, 0, 0, 0}};
    std::memcpy(bytes.data(), &header, sizeof header);
    // An empty vector may return a null data(), which memcpy must not be given even for zero
    // bytes.
    if (!rects.empty())
        std::memcpy(bytes.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
    return clipper->SetClipList(reinterpret_cast<RGNDATA*>(bytes.data()), 0);
}

// Release returns the count left after it, so the pair reports the current count and leaves it
// unchanged: 1 goes to 2 and back, giving 1.
inline ULONG ref_count(IUnknown* object)
{
    object->AddRef();
    return object->Release();
}

// Reads or writes one pixel (little-endian, bpp/8 bytes) through a lock.
inline std::uint32_t read_pixel(IDirectDrawSurface* s, int x, int y)
{
    DDSURFACEDESC d = desc108();
    EXPECT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    int bytes = d.ddpfPixelFormat.dwRGBBitCount / 8;
    // lPitch is in bytes and can exceed width * bytes, so rows are stepped by it and only x is
    // scaled by the pixel size.
    const auto* p = static_cast<const std::uint8_t*>(d.lpSurface) + y * d.lPitch + x * bytes;
    std::uint32_t v = 0;
    // At 16 bpp, bytes 1F F8 give 0x1F | 0xF8 << 8 = 0xF81F.
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t(p[i]) << (8 * i);
    s->Unlock(nullptr);
    return v;
}

// Fills every pixel with value(x, y).
template <typename F>
void fill_pixels(IDirectDrawSurface* s, F value)
{
    DDSURFACEDESC d = desc108();
    // On failure ASSERT_EQ returns from this function only; the calling test carries on.
    ASSERT_EQ(s->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    int bytes = d.ddpfPixelFormat.dwRGBBitCount / 8;
    for (DWORD y = 0; y < d.dwHeight; ++y)
        for (DWORD x = 0; x < d.dwWidth; ++x) {
            auto* p = static_cast<std::uint8_t*>(d.lpSurface) + y * d.lPitch + x * bytes;
            std::uint32_t v = value(int(x), int(y));
            // Bits above the pixel size are dropped: 0x12345 at 16 bpp stores 45 23.
            for (int i = 0; i < bytes; ++i) p[i] = std::uint8_t(v >> (8 * i));
        }
    s->Unlock(nullptr);
}

// A DirectDraw2 session at a cooperative level.
struct Session {
    IDirectDraw2* dd = nullptr;

    explicit Session(HWND window = nullptr, DWORD flags = DDSCL_NORMAL)
    {
        IDirectDraw* v1 = nullptr;
        EXPECT_EQ(DirectDrawCreate(nullptr, &v1, nullptr), DD_OK);
        EXPECT_EQ(v1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&dd)), DD_OK);
        // QueryInterface took its own reference for dd, so the first interface can go.
        v1->Release();
        EXPECT_EQ(dd->SetCooperativeLevel(window, flags), DD_OK);
    }
    ~Session()
    {
        if (dd) dd->Release();
    }

    // The caller owns the returned surface and must release it. With bpp 0 no pixel format is
    // passed, leaving the choice to CreateSurface.
    IDirectDrawSurface* plain(DWORD w, DWORD h, int bpp = 0)
    {
        DDSURFACEDESC d = desc108();
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        d.dwWidth = w;
        d.dwHeight = h;
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        if (bpp) {
            d.dwFlags |= DDSD_PIXELFORMAT;
            d.ddpfPixelFormat = pixel_format(bpp);
        }
        IDirectDrawSurface* s = nullptr;
        EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), DD_OK);
        return s;
    }

    IDirectDrawSurface* primary(DWORD backBuffers = 0)
    {
        DDSURFACEDESC d = desc108();
        d.dwFlags = DDSD_CAPS;
        d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        // A back buffer count is valid only on a flippable, complex surface, so the flag, caps and
        // count are set together.
        if (backBuffers) {
            d.dwFlags |= DDSD_BACKBUFFERCOUNT;
            d.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
            d.dwBackBufferCount = backBuffers;
        }
        IDirectDrawSurface* s = nullptr;
        EXPECT_EQ(dd->CreateSurface(&d, &s, nullptr), DD_OK);
        return s;
    }

    IDirectDrawPalette* palette(DWORD flags, const PALETTEENTRY* entries)
    {
        IDirectDrawPalette* p = nullptr;
        // CreatePalette takes a non-const pointer, hence the cast.
        EXPECT_EQ(dd->CreatePalette(flags, const_cast<PALETTEENTRY*>(entries), &p, nullptr), DD_OK);
        return p;
    }
};

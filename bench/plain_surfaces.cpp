/*
 * Opens one DirectDraw session in the constructor and makes off-screen surfaces from it on
 * request. A failure while opening leaves the session pointer null, and surface creation then
 * returns null, so callers test the surface and not the object. The 256-entry palette made at the
 * start is shared by the 8-bit surfaces. The descriptions passed in and out are zeroed first and
 * carry their size.
 */
#include "plain_surfaces.h"

#include <cstring>

#include "test_palette.h"

PlainSurfaces::PlainSurfaces()
{
    IDirectDraw* object = nullptr;
    if (FAILED(DirectDrawCreate(NULL, &object, NULL)) || !object) return;
    // The session is kept through the second interface, which holds its own reference, so the
    // first one can be released at once.
    object->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&directDraw_));
    object->Release();
    if (!directDraw_) return;
    directDraw_->SetCooperativeLevel(NULL, DDSCL_NORMAL);
    PALETTEENTRY entries[256];
    std::memcpy(entries, testPalette.data(), sizeof entries);
    directDraw_->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette_, NULL);
}

PlainSurfaces::~PlainSurfaces()
{
    if (palette_) palette_->Release();
    if (directDraw_) directDraw_->Release();
}

IDirectDrawSurface* PlainSurfaces::Create(std::uint32_t width, std::uint32_t height,
                                          std::uint32_t bpp)
{
    if (!directDraw_) return nullptr;
    DDSURFACEDESC description;
    std::memset(&description, 0, sizeof description);
    description.dwSize = 108;
    description.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT;
    description.dwWidth = width;
    description.dwHeight = height;
    description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
    DDPIXELFORMAT& format = description.ddpfPixelFormat;
    format.dwSize = sizeof format;
    format.dwRGBBitCount = bpp;
    format.dwFlags = DDPF_RGB;
    // Any depth other than 8 or 16 takes the last branch, so 24 and 32 bits share the same masks.
    if (bpp == 8) {
        format.dwFlags |= DDPF_PALETTEINDEXED8;
    } else if (bpp == 16) {
        format.dwRBitMask = 0xF800;
        format.dwGBitMask = 0x07E0;
        format.dwBBitMask = 0x001F;
    } else {
        format.dwRBitMask = 0xFF0000;
        format.dwGBitMask = 0x00FF00;
        format.dwBBitMask = 0x0000FF;
    }
    IDirectDrawSurface* surface = nullptr;
    if (FAILED(directDraw_->CreateSurface(&description, &surface, NULL))) return nullptr;
    if (bpp == 8 && palette_) surface->SetPalette(palette_);
    return surface;
}

DDSURFACEDESC DescribeSurface(IDirectDrawSurface* surface)
{
    DDSURFACEDESC description;
    std::memset(&description, 0, sizeof description);
    description.dwSize = 108;
    surface->GetSurfaceDesc(&description);
    return description;
}

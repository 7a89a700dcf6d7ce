// Surface GetDC and ReleaseDC: an ordinary memory DC of the process's GDI,
// drawing straight into the surface's memory. While it is out the surface
// is busy, as if locked: GDI and Lock never see different pixels.
#include "ddraw_private.h"

#include <win32/gdi_memory_bitmap.h>

#include <cstring>

namespace orva_ddraw {

namespace {

// A BITMAPINFO with room for a 256-entry colour table or three masks.
struct DibHeader {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};

// Top-down, like the surface's memory.
void describe(DibHeader& dib, Format format, std::uint32_t width, std::uint32_t height,
              const PaletteColors& colors)
{
    dib = {};
    BITMAPINFOHEADER& h = dib.header;
    h.biSize = sizeof h;
    h.biWidth = LONG(width);
    h.biHeight = -LONG(height);
    h.biPlanes = 1;
    h.biBitCount = WORD(bits_per_pixel(format));
    h.biCompression = BI_RGB;
    if (format == Format::Palette8) {
        h.biClrUsed = 256;
        for (int i = 0; i < 256; ++i)
            dib.colors[i] = {BYTE(colors[i]), BYTE(colors[i] >> 8), BYTE(colors[i] >> 16), 0};
    } else if (format == Format::Rgb565) {
        h.biCompression = BI_BITFIELDS;
        const DWORD masks[3] = {0xF800, 0x07E0, 0x001F};
        static_assert(sizeof masks <= sizeof dib.colors);
        std::memcpy(dib.colors, masks, sizeof masks);
    }
}

}  // namespace

HRESULT Surface::GetDC(HDC* dc)
{
    if (!dc) return DDERR_INVALIDPARAMS;
    *dc = nullptr;
    if (dc_) return DDERR_DCALREADYCREATED;
    if (locked_) return DDERR_SURFACEBUSY;
    if (lost()) return DDERR_SURFACELOST;

    DibHeader dib;
    const PaletteColors* palette = colors();
    describe(dib, format_, width_, height_, palette ? *palette : default_palette_colors());
    HBITMAP bitmap =
        orva_create_dib_over_memory(reinterpret_cast<BITMAPINFO*>(&dib), bits_, LONG(pitch_));
    if (!bitmap) return DDERR_CANTCREATEDC;
    HDC memory = ::CreateCompatibleDC(nullptr);
    if (!memory || !::SelectObject(memory, bitmap)) {
        if (memory) ::DeleteDC(memory);
        ::DeleteObject(bitmap);
        return DDERR_CANTCREATEDC;
    }
    // What GDI draws is a write like any other, shown from the refresh
    // after ReleaseDC.
    beginWrite();
    dc_ = memory;
    dcBitmap_ = bitmap;
    *dc = memory;
    return DD_OK;
}

HRESULT Surface::ReleaseDC(HDC dc)
{
    if (!dc_ || dc != dc_) return DDERR_NODC;
    dropDc();
    endWrite(bounds());
    return DD_OK;
}

void Surface::dropDc()
{
    if (!dc_) return;
    // Whatever the program selected into it, the DC goes, then the bitmap.
    ::DeleteDC(dc_);
    ::DeleteObject(dcBitmap_);
    dc_ = nullptr;
    dcBitmap_ = nullptr;
}

}  // namespace orva_ddraw

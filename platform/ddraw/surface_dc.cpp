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

// The masks GDI takes without BI_BITFIELDS: 5-5-5 at 16 bits, 8-8-8 at 32.
bool bi_rgb_masks(const DibLayout& layout)
{
    const std::uint32_t red = layout.bitCount == 16 ? 0x7C00 : 0xFF0000;
    const std::uint32_t green = layout.bitCount == 16 ? 0x03E0 : 0x00FF00;
    const std::uint32_t blue = layout.bitCount == 16 ? 0x001F : 0x0000FF;
    return layout.red == red && layout.green == green && layout.blue == blue;
}

// Top-down, like the surface's memory; false for a format GDI has no DIB for.
bool describe(DibHeader& dib, Format format, std::uint32_t width, std::uint32_t height,
              const PaletteColors& colors)
{
    const std::optional<DibLayout> layout = dib_layout(format);
    if (!layout) return false;
    dib = {};
    BITMAPINFOHEADER& h = dib.header;
    h.biSize = sizeof h;
    h.biWidth = LONG(width);
    h.biHeight = -LONG(height);
    h.biPlanes = 1;
    h.biBitCount = WORD(layout->bitCount);
    h.biCompression = BI_RGB;
    if (layout->paletteIndexed) {
        h.biClrUsed = 256;
        for (int i = 0; i < 256; ++i)
            dib.colors[i] = {BYTE(colors[i]), BYTE(colors[i] >> 8), BYTE(colors[i] >> 16), 0};
    } else if (layout->bitCount != 24 && !bi_rgb_masks(*layout)) {
        h.biCompression = BI_BITFIELDS;
        const DWORD masks[3] = {layout->red, layout->green, layout->blue};
        static_assert(sizeof masks <= sizeof dib.colors);
        std::memcpy(dib.colors, masks, sizeof masks);
    }
    return true;
}

}  // namespace

HRESULT Surface::GetDC(HDC* dc)
{
    if (!dc) return DDERR_INVALIDPARAMS;
    *dc = nullptr;
    if (dc_) return DDERR_DCALREADYCREATED;
    if (locked()) return DDERR_SURFACEBUSY;
    if (lost()) return DDERR_SURFACELOST;

    DibHeader dib;
    const PaletteColors* palette = colors();
    if (!describe(dib, format_, width_, height_, palette ? *palette : default_palette_colors()))
        return DDERR_CANTCREATEDC;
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

// GetPixel and SetPixel on the bitmap of a memory DC.
#include "bitmap_access.h"
#include "pixel_codec.h"

using namespace orva::gdi;

namespace {

bool inside(const DibLayout& layout, int x, int y)
{
    return x >= 0 && y >= 0 && x < layout.width && y < layout.height;
}

}  // namespace

COLORREF WINAPI GetPixel(HDC handle, int x, int y)
{
    auto lock = lock_objects();
    DeviceContext* dc = find_memory_dc(handle);
    // An outside point leaves before bitmap_bits is asked for anything, so no row pointer is
    // formed beyond the picture.
    if (dc == nullptr || !inside(dc->bitmap->layout, x, y)) return CLR_INVALID;
    Bitmap& bitmap = *dc->bitmap;
    const std::uint8_t* row = picture_row(bitmap_bits(bitmap), bitmap.layout, y);
    return pixel_color(bitmap.layout, load_pixel(row, bitmap.layout.bitCount, x));
}

COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF color)
{
    auto lock = lock_objects();
    DeviceContext* dc = find_memory_dc(handle);
    if (dc == nullptr || !inside(dc->bitmap->layout, x, y)) return static_cast<COLORREF>(-1);
    Bitmap& bitmap = *dc->bitmap;
    // The mask drops the COLORREF's top byte, so the matcher and the encoder are handed just red,
    // green and blue.
    const std::uint32_t pixel = color_pixel(bitmap.layout, bitmap.matcher.get(), color & 0xFFFFFFu);
    store_pixel(picture_row(bitmap_bits(bitmap), bitmap.layout, y), bitmap.layout.bitCount, x,
                pixel);
    // What comes back is the colour the stored pixel shows, not the one asked for: in an 8-bit
    // bitmap that is the chosen table entry.
    return pixel_color(bitmap.layout, pixel);
}

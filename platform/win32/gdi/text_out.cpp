// TextOutW, ExtTextOutW and GetTextExtentPoint32W: text in the DC's font and
// colours, blended into the bitmap at its own depth.
#include <algorithm>

#include "bitmap_access.h"
#include "pixel_codec.h"
#include "text_layout.h"

using namespace orva::gdi;

namespace {

RECT intersect(const RECT& a, const RECT& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

void fill_box(Bitmap& bitmap, const RECT& box, COLORREF color)
{
    const DibLayout& layout = bitmap.layout;
    const std::uint32_t pixel = color_pixel(layout, bitmap.matcher.get(), color);
    std::uint8_t* bits = bitmap_bits(bitmap);
    for (LONG y = box.top; y < box.bottom; ++y) {
        std::uint8_t* row = picture_row(bits, layout, y);
        for (LONG x = box.left; x < box.right; ++x) store_pixel(row, layout.bitCount, x, pixel);
    }
}

std::uint32_t blend_channel(std::uint32_t over, std::uint32_t under, std::uint32_t coverage)
{
    return (over * coverage + under * (255 - coverage) + 127) / 255;
}

// Covered pixels take the colour in proportion to their coverage, inside clip.
void blend_ink(Bitmap& bitmap, const TextInk& ink, int x, int y, const RECT& clip, COLORREF color)
{
    const DibLayout& layout = bitmap.layout;
    const RECT box = intersect(
        {x + ink.left, y + ink.top, x + ink.left + ink.width, y + ink.top + ink.height}, clip);
    const std::uint32_t full = color_pixel(layout, bitmap.matcher.get(), color);
    std::uint8_t* bits = bitmap_bits(bitmap);
    for (LONG py = box.top; py < box.bottom; ++py) {
        std::uint8_t* row = picture_row(bits, layout, py);
        const std::uint8_t* coverage =
            ink.coverage.data() + std::size_t(py - y - ink.top) * std::size_t(ink.width);
        for (LONG px = box.left; px < box.right; ++px) {
            const std::uint32_t a = coverage[px - x - ink.left];
            if (a == 0) continue;
            if (a == 255) {
                store_pixel(row, layout.bitCount, px, full);
                continue;
            }
            const COLORREF under = pixel_color(layout, load_pixel(row, layout.bitCount, px));
            const COLORREF mixed = RGB(blend_channel(GetRValue(color), GetRValue(under), a),
                                       blend_channel(GetGValue(color), GetGValue(under), a),
                                       blend_channel(GetBValue(color), GetBValue(under), a));
            store_pixel(row, layout.bitCount, px, color_pixel(layout, bitmap.matcher.get(), mixed));
        }
    }
}

// A colour table has no colours between the text's and the background's.
bool antialiased_on(const DeviceContext& dc)
{
    return dc.font->antialiased && (dc.bitmap == nullptr || dc.bitmap->layout.bitCount != 8);
}

}  // namespace

BOOL WINAPI ExtTextOutW(HDC handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                        UINT count, const INT* /*dx*/)
{
    if (count > 0 && text == nullptr) return FALSE;
    if ((options & (ETO_OPAQUE | ETO_CLIPPED)) != 0 && rect == nullptr) return FALSE;
    auto lock = lock_objects();
    DeviceContext* dc = find_memory_dc(handle);
    if (dc == nullptr) return FALSE;
    Bitmap& bitmap = *dc->bitmap;
    RECT clip = {0, 0, bitmap.layout.width, bitmap.layout.height};
    if ((options & ETO_OPAQUE) != 0) fill_box(bitmap, intersect(*rect, clip), dc->backgroundColor);
    if (count == 0) return TRUE;
    if ((options & ETO_CLIPPED) != 0) clip = intersect(*rect, clip);

    const std::u16string_view line(text, count);
    const bool antialiased = antialiased_on(*dc);
    if (dc->backgroundMode == OPAQUE) {
        const SIZE cell = measure_text(*dc->font, line, antialiased);
        fill_box(bitmap, intersect({x, y, x + cell.cx, y + cell.cy}, clip), dc->backgroundColor);
    }
    blend_ink(bitmap, render_text(*dc->font, line, antialiased), x, y, clip, dc->textColor);
    return TRUE;
}

BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count)
{
    if (count < 0) return FALSE;
    return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL WINAPI GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, LPSIZE size)
{
    if (size == nullptr || count < 0 || (count > 0 && text == nullptr)) return FALSE;
    auto lock = lock_objects();
    DeviceContext* dc = find_device_context(handle);
    if (dc == nullptr) return FALSE;
    *size =
        measure_text(*dc->font, std::u16string_view(text, std::size_t(count)), antialiased_on(*dc));
    return TRUE;
}

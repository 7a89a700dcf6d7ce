// TextOutW, ExtTextOutW and GetTextExtentPoint32W: text in the DC's font and
// colours, blended into the bitmap at its own depth.
#include <algorithm>
#include <cstdint>

#include "bitmap_access.h"
#include "pixel_codec.h"
#include "text_layout.h"

using namespace orva::gdi;

namespace {

// Rectangles that do not meet give one whose right or bottom is not past its left or top; the
// drawing loops here then run zero times.
RECT intersect(const RECT& a, const RECT& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// A rectangle from far-off coordinates, kept inside what a LONG holds.
RECT box_of(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    const auto fit = [](std::int64_t v) {
        return static_cast<LONG>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    // Left and right are put in order because a sum of negative advances can place the end before
    // the start; top and bottom are taken as given.
    return {fit(std::min(left, right)), fit(top), fit(std::max(left, right)), fit(bottom)};
}

// Writes without bounds checks, so box must already be cut to the bitmap. The colour is converted
// once for the whole box.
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

// Adding 127 rounds to the nearest value: 200 over 100 at coverage 128 is (25600 + 12700 + 127) /
// 255 = 150. Coverage 0 gives exactly under, and 255 exactly over.
std::uint32_t blend_channel(std::uint32_t over, std::uint32_t under, std::uint32_t coverage)
{
    return (over * coverage + under * (255 - coverage) + 127) / 255;
}

// Covered pixels take the colour in proportion to their coverage, inside clip.
void blend_ink(Bitmap& bitmap, const TextInk& ink, std::int64_t x, std::int64_t y, const RECT& clip,
               COLORREF color)
{
    const DibLayout& layout = bitmap.layout;
    // Cutting the ink's own box by clip keeps both the bitmap's rows and the coverage index below
    // in range.
    const RECT box = intersect(
        box_of(x + ink.left, y + ink.top, x + ink.left + ink.width, y + ink.top + ink.height),
        clip);
    const std::uint32_t full = color_pixel(layout, bitmap.matcher.get(), color);
    std::uint8_t* bits = bitmap_bits(bitmap);
    for (LONG py = box.top; py < box.bottom; ++py) {
        std::uint8_t* row = picture_row(bits, layout, py);
        // Goes back from bitmap to ink rows: with y = 10 and ink.top = -1, bitmap row 12 reads
        // coverage row 3.
        const std::uint8_t* coverage =
            ink.coverage.data() + std::size_t(py - y - ink.top) * std::size_t(ink.width);
        for (LONG px = box.left; px < box.right; ++px) {
            const std::uint32_t a = coverage[px - x - ink.left];
            // An uncovered pixel is left as it is, not decoded and encoded again.
            if (a == 0) continue;
            if (a == 255) {
                store_pixel(row, layout.bitCount, px, full);
                continue;
            }
            // Mixing is done on 8-bit channels and the result encoded again, so one formula serves
            // each pixel format.
            const COLORREF under = pixel_color(layout, load_pixel(row, layout.bitCount, px));
            const COLORREF mixed = RGB(blend_channel(GetRValue(color), GetRValue(under), a),
                                       blend_channel(GetGValue(color), GetGValue(under), a),
                                       blend_channel(GetBValue(color), GetBValue(under), a));
            store_pixel(row, layout.bitCount, px, color_pixel(layout, bitmap.matcher.get(), mixed));
        }
    }
}

// The fallback can be dereferenced because stock_font returns a font for SYSTEM_FONT; it needs the
// objects' lock held.
const Font& font_of(const DeviceContext& dc)
{
    return dc.font != nullptr ? *dc.font : *stock_font(SYSTEM_FONT);
}

// A colour table has no colours between the text's and the background's.
bool antialiased_on(const DeviceContext& dc)
{
    // Measuring and drawing both ask here, so they use the same kind of layout. A DC without a
    // bitmap goes by its font alone.
    return font_of(dc).antialiased && (dc.bitmap == nullptr || dc.bitmap->layout.bitCount != 8);
}

}  // namespace

// Without dx, one line as the font sets it. With dx, each character at its
// own origin, dx[i] after the last; the two halves of a surrogate pair are
// one character, advancing by both their entries.
BOOL WINAPI ExtTextOutW(HDC handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                        UINT count, const INT* dx)
{
    // Null text is accepted with a count of 0, so a call can just fill the rectangle.
    if (count > 0 && text == nullptr) return FALSE;
    // Without a rectangle there is nothing to fill or clip to.
    if (rect == nullptr) options &= ~UINT{ETO_OPAQUE | ETO_CLIPPED};
    auto lock = lock_objects();
    DeviceContext* dc = find_memory_dc(handle);
    if (dc == nullptr) return FALSE;
    Bitmap& bitmap = *dc->bitmap;
    RECT clip = {0, 0, bitmap.layout.width, bitmap.layout.height};
    // This fill comes before the count test and before clip is narrowed, so it happens without
    // text too and lies beneath whatever is drawn later.
    if ((options & ETO_OPAQUE) != 0) fill_box(bitmap, intersect(*rect, clip), dc->backgroundColor);
    if (count == 0) return TRUE;
    if ((options & ETO_CLIPPED) != 0) clip = intersect(*rect, clip);

    const std::u16string_view line(text, count);
    const Font& font = font_of(*dc);
    const bool antialiased = antialiased_on(*dc);
    const bool opaque = dc->backgroundMode == OPAQUE;
    if (dx == nullptr) {
        const TextInk ink = render_text(font, line, antialiased);
        // The background goes first, since blend_ink mixes partly covered pixels with what is
        // already there.
        if (opaque)
            fill_box(bitmap,
                     intersect(
                         box_of(x, y, std::int64_t{x} + ink.cell.cx, std::int64_t{y} + ink.cell.cy),
                         clip),
                     dc->backgroundColor);
        blend_ink(bitmap, ink, x, y, clip, dc->textColor);
        return TRUE;
    }
    // The whole line's background is filled before the first glyph; filling it per character would
    // wipe out the overhang of the one before.
    if (opaque) {
        std::int64_t width = 0;
        // Summed in 64 bits, as many large advances could overflow an int. At x = 50, advances of
        // 10 and -30 give -20, and box_of makes that 30 to 50.
        for (UINT i = 0; i < count; ++i) width += dx[i];
        // Empty text is measured because just the font's height is needed; the width comes from
        // dx.
        const LONG height = measure_text(font, {}, antialiased).cy;
        fill_box(bitmap, intersect(box_of(x, y, x + width, std::int64_t{y} + height), clip),
                 dc->backgroundColor);
    }
    std::int64_t pen = x;
    for (UINT i = 0; i < count;) {
        const bool pair = line[i] >= 0xD800 && line[i] < 0xDC00 && i + 1 < count &&
                          line[i + 1] >= 0xDC00 && line[i + 1] < 0xE000;
        const UINT length = pair ? 2 : 1;
        const TextInk ink = render_text(font, line.substr(i, length), antialiased);
        blend_ink(bitmap, ink, pen, y, clip, dc->textColor);
        // The pen moves by dx whatever the glyph's own width, and also when it has no ink. dx must
        // hold count entries.
        for (UINT k = 0; k < length; ++k) pen += dx[i + k];
        i += length;
    }
    return TRUE;
}

BOOL WINAPI TextOutW(HDC dc, int x, int y, LPCWSTR text, int count)
{
    // A negative count has to be refused before the cast, which would turn -1 into 4294967295.
    if (count < 0) return FALSE;
    return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL WINAPI GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, LPSIZE size)
{
    if (size == nullptr || count < 0 || (count > 0 && text == nullptr)) return FALSE;
    auto lock = lock_objects();
    DeviceContext* dc = find_device_context(handle);
    if (dc == nullptr) return FALSE;
    *size = measure_text(font_of(*dc), std::u16string_view(text, std::size_t(count)),
                         antialiased_on(*dc));
    return TRUE;
}

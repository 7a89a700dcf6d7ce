/*
 * Translates between pixel numbers and COLORREFs, through the colour table at 8 bits and through
 * the layout's channel fields at other depths. It touches no pixel memory: callers load a number,
 * convert it and store it themselves.
 */
#include "pixel_codec.h"

#include "palette_matcher.h"

namespace orva::gdi {

namespace {

// Copies of the value are laid down from the top bit until 8 bits are full: the 5-bit 22 gives 22
// << 3 | 22 >> 2 = 181, and 31 gives 255.
std::uint32_t widen_channel(std::uint32_t pixel, ChannelField field)
{
    // A field without bits must leave here, as the loop below would step by zero and not end.
    if (field.bits == 0) return 0;
    const std::uint32_t mask = field.bits >= 32 ? ~0u : (1u << field.bits) - 1;
    const std::uint32_t value = (pixel >> field.shift) & mask;
    if (field.bits >= 8) return value >> (field.bits - 8);
    std::uint32_t wide = 0;
    for (int at = 8 - static_cast<int>(field.bits); at > -static_cast<int>(field.bits);
         at -= static_cast<int>(field.bits))
        wide |= at >= 0 ? value << at : value >> -at;
    return wide & 0xFF;
}

bool same_field(ChannelField a, ChannelField b) { return a.shift == b.shift && a.bits == b.bits; }

}  // namespace

COLORREF pixel_color(const DibLayout& layout, std::uint32_t pixel)
{
    if (layout.bitCount == 8) {
        if (pixel >= layout.colors.size()) return RGB(0, 0, 0);
        const RGBQUAD& q = layout.colors[pixel];
        return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
    return RGB(widen_channel(pixel, layout.red), widen_channel(pixel, layout.green),
               widen_channel(pixel, layout.blue));
}

std::uint32_t color_pixel(const DibLayout& layout, PaletteMatcher* matcher, COLORREF color)
{
    if (layout.bitCount != 8) return encode_color(layout, color);
    if (matcher != nullptr) return matcher->match(color);
    return nearest_color_index(layout.colors.data(), layout.colors.size(), GetRValue(color),
                               GetGValue(color), GetBValue(color));
}

bool same_pixel_format(const DibLayout& a, const DibLayout& b)
{
    if (a.bitCount != b.bitCount) return false;
    // The comparison covers whole RGBQUADs, so tables that differ just in the reserved byte count
    // as different.
    if (a.bitCount == 8)
        return a.colors.size() == b.colors.size() &&
               std::memcmp(a.colors.data(), b.colors.data(), a.colors.size() * sizeof(RGBQUAD)) ==
                   0;
    return same_field(a.red, b.red) && same_field(a.green, b.green) && same_field(a.blue, b.blue);
}

}  // namespace orva::gdi

/*
 * Turns a caller's bitmap header into a checked layout, and colours into the values such a layout
 * stores. dib_layout_from tests the sizes first, then lets depth and compression decide whether a
 * colour table is copied or channel masks are split into shift and width. encode_color later
 * places each channel by those fields, while nearest_color_index searches a table passed to it
 * directly. No state is kept between calls, so a layout, once returned, no longer depends on the
 * header.
 */
#include "dib_layout.h"

#include <bit>
#include <cstring>

namespace orva::gdi {

namespace {

// The largest header a DIB may carry, BITMAPV5HEADER's.
constexpr DWORD kLargestInfoHeaderSize = 124;

// Contiguous, non-empty and inside the pixel.
std::optional<ChannelField> field_of(std::uint32_t mask, std::uint32_t bitCount)
{
    if (mask == 0) return std::nullopt;
    // The depth test comes first because shifting a 32-bit value by 32 is undefined.
    if (bitCount < 32 && (mask >> bitCount) != 0) return std::nullopt;
    const auto shift = static_cast<std::uint32_t>(std::countr_zero(mask));
    const std::uint32_t shifted = mask >> shift;
    // A run of ones plus one shares no bit with itself. 0x07E0 shifts down to 0x3F, and 0x3F &
    // 0x40 is 0, so it passes; 0x05E0 gives 0x2F, and 0x2F & 0x30 is 0x20, so it is refused.
    if ((shifted & (shifted + 1)) != 0) return std::nullopt;
    return ChannelField{shift, static_cast<std::uint32_t>(std::popcount(mask))};
}

// Needs layout.bitCount set beforehand. The fields are written only once all three masks have
// passed, so a failure leaves the layout unchanged.
bool set_masks(DibLayout& layout, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    if ((r & g) != 0 || (r & b) != 0 || (g & b) != 0) return false;
    const auto red = field_of(r, layout.bitCount);
    const auto green = field_of(g, layout.bitCount);
    const auto blue = field_of(b, layout.bitCount);
    if (!red || !green || !blue) return false;
    layout.red = *red;
    layout.green = *green;
    layout.blue = *blue;
    return true;
}

// Narrowed by dropping the low bits; widened past 8 by repeating them, so
// that 255 fills the field (white stays white in 10-bit channels).
std::uint32_t place_channel(std::uint32_t channel, ChannelField field)
{
    // In 5 bits at shift 10, a channel of 200 becomes 200 >> 3 = 25, stored as 0x6400.
    if (field.bits <= 8) return (channel >> (8 - field.bits)) << field.shift;
    std::uint32_t value = 0;
    // For 10 bits, at runs through 2 and -6: 200 gives 800 | 3 = 803, and 255 gives 1020 | 3 =
    // 1023, the full field.
    for (int at = static_cast<int>(field.bits) - 8; at > -8; at -= 8)
        value |= at >= 0 ? channel << at : channel >> -at;
    const std::uint32_t mask = field.bits >= 32 ? ~0u : (1u << field.bits) - 1;
    return (value & mask) << field.shift;
}

}  // namespace

std::optional<DibLayout> dib_layout_from(const BITMAPINFO& info)
{
    const BITMAPINFOHEADER& header = info.bmiHeader;
    // Up to the size of the largest published header (BITMAPV5HEADER).
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biSize > kLargestInfoHeaderSize ||
        header.biPlanes != 1)
        return std::nullopt;
    // These bounds also make the negation of biHeight below safe from overflow.
    if (header.biWidth <= 0 || header.biWidth > kMaxDibDimension || header.biHeight == 0 ||
        header.biHeight < -kMaxDibDimension || header.biHeight > kMaxDibDimension)
        return std::nullopt;

    DibLayout layout;
    layout.width = header.biWidth;
    layout.height = header.biHeight < 0 ? -header.biHeight : header.biHeight;
    layout.topDown = header.biHeight < 0;
    layout.bitCount = header.biBitCount;
    // Rounds the row up to whole 32-bit words: 3 pixels at 24 bits are 72 bits, which take 3 words
    // or 12 bytes.
    layout.stride = (static_cast<std::size_t>(layout.width) * layout.bitCount + 31) / 32 * 4;
    layout.imageSize = layout.stride * static_cast<std::size_t>(layout.height);
    // The dimension limits alone would let through more: 65536 by 4096 pixels at 32 bits is
    // exactly the limit and passes, one more row does not.
    if (layout.imageSize > kMaxDibImageSize) return std::nullopt;

    const auto* afterHeader = reinterpret_cast<const BYTE*>(&info) + header.biSize;
    // Masks sit right after a BITMAPINFOHEADER, and at the same offset inside
    // the larger headers.
    const auto setBitfields = [&] {
        std::uint32_t masks[3];
        std::memcpy(masks, reinterpret_cast<const BYTE*>(&info) + sizeof(BITMAPINFOHEADER),
                    sizeof masks);
        return set_masks(layout, masks[0], masks[1], masks[2]);
    };

    switch (layout.bitCount) {
    case 8: {
        if (header.biCompression != BI_RGB) return std::nullopt;
        // A count of 0 or above 256 means a full table. The caller's memory must hold that many
        // entries after the header, since they are all read here.
        const std::size_t count =
            header.biClrUsed == 0 || header.biClrUsed > 256 ? 256 : header.biClrUsed;
        layout.colors.resize(count);
        std::memcpy(layout.colors.data(), afterHeader, count * sizeof(RGBQUAD));
        return layout;
    }
    case 16:
        if (header.biCompression == BI_RGB) {
            set_masks(layout, 0x7C00, 0x03E0, 0x001F);
            return layout;
        }
        if (header.biCompression == BI_BITFIELDS && setBitfields()) return layout;
        return std::nullopt;
    case 24:
        if (header.biCompression != BI_RGB) return std::nullopt;
        // 24-bit pixels get fields as well, because encode_color works from them whatever the
        // depth.
        set_masks(layout, 0xFF0000, 0x00FF00, 0x0000FF);
        return layout;
    case 32:
        if (header.biCompression == BI_RGB) {
            set_masks(layout, 0xFF0000, 0x00FF00, 0x0000FF);
            return layout;
        }
        if (header.biCompression == BI_BITFIELDS && setBitfields()) return layout;
        return std::nullopt;
    default: return std::nullopt;
    }
}

// An 8-bit layout has empty fields, so the result is 0 there; those pixels are table indices
// instead.
std::uint32_t encode_color(const DibLayout& layout, COLORREF color)
{
    return place_channel(GetRValue(color), layout.red) |
           place_channel(GetGValue(color), layout.green) |
           place_channel(GetBValue(color), layout.blue);
}

std::uint8_t nearest_color_index(const RGBQUAD* table, std::size_t count, std::uint8_t r,
                                 std::uint8_t g, std::uint8_t b)
{
    std::uint8_t best = 0;
    std::uint32_t bestDistance = UINT32_MAX;
    // Stopping at 256 keeps the index within the returned byte.
    for (std::size_t i = 0; i < count && i < 256; ++i) {
        const int dr = table[i].rgbRed - r;
        const int dg = table[i].rgbGreen - g;
        const int db = table[i].rgbBlue - b;
        // At most 3 * 255 * 255 = 195075, so the int sum cannot overflow and entry 0 always beats
        // the starting distance.
        const auto distance = static_cast<std::uint32_t>(dr * dr + dg * dg + db * db);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<std::uint8_t>(i);
            if (distance == 0) break;
        }
    }
    return best;
}

}  // namespace orva::gdi

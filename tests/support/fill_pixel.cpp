/*
 * Computes the value that a solid fill stores for a colour at each pixel depth. FillPixel picks
 * the rule by depth: palette search at 8 bits, channel masks at 16, and fixed byte positions at 24
 * and 32. The functions keep no state, so the result depends on the arguments alone.
 */
#include "fill_pixel.h"

#include <bit>

namespace {

std::uint32_t PlaceChannel(std::uint8_t value, std::uint32_t mask)
{
    // An empty mask has no lowest set bit to shift to, so the channel contributes nothing.
    if (mask == 0) return 0;
    const int bits = std::popcount(mask);
    // For the value 0x34 and the mask 0x07E0, six bits are kept: 0x34 >> 2 = 0x0D, and shifted
    // left by 5 this gives 0x01A0.
    const std::uint64_t field =
        bits >= 8 ? std::uint64_t{value} << (bits - 8) : value >> (8 - bits);
    return static_cast<std::uint32_t>((field << std::countr_zero(mask)) & mask);
}

}  // namespace

std::uint32_t FillPixel32(std::uint32_t colour)
{
    return std::uint32_t{RedOf(colour)} << 16 | std::uint32_t{GreenOf(colour)} << 8 |
           BlueOf(colour);
}

std::array<std::uint8_t, 3> FillPixel24(std::uint32_t colour)
{
    return {BlueOf(colour), GreenOf(colour), RedOf(colour)};
}

std::uint16_t FillPixel16(std::uint32_t colour, ChannelMasks masks)
{
    const std::uint32_t pixel = PlaceChannel(RedOf(colour), masks.red) |
                                PlaceChannel(GreenOf(colour), masks.green) |
                                PlaceChannel(BlueOf(colour), masks.blue);
    return static_cast<std::uint16_t>(pixel);
}

std::uint8_t NearestPaletteIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                 std::span<const PaletteColor> palette)
{
    std::size_t best = 0;
    int bestDistance = -1;
    // The index is returned in a byte, so entries from 256 on are not considered.
    const std::size_t count = palette.size() < 256 ? palette.size() : 256;
    for (std::size_t i = 0; i < count; ++i) {
        const int dr = int{palette[i].red} - red;
        const int dg = int{palette[i].green} - green;
        const int db = int{palette[i].blue} - blue;
        const int distance = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the lower index on a tie; -1 marks that no entry has been
        // measured yet.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

std::uint8_t FillPixel8(std::uint32_t colour, std::span<const PaletteColor> palette)
{
    return NearestPaletteIndex(RedOf(colour), GreenOf(colour), BlueOf(colour), palette);
}

std::uint32_t FillPixel(std::uint32_t colour, std::uint32_t bitsPerPixel, ChannelMasks masks,
                        std::span<const PaletteColor> palette)
{
    switch (bitsPerPixel) {
    case 8: return FillPixel8(colour, palette);
    case 16: return FillPixel16(colour, masks);
    // Both depths share one value; at 24 bits its low three bytes are the pixel.
    case 24:
    case 32: return FillPixel32(colour);
    default: return 0;
    }
}

// The pixel a solid fill of a GDI colour (0x00BBGGRR, red in the low byte)
// stores at each depth. This is the reference for the GDI layer's fills.
#pragma once

#include "palette_color.h"

#include <array>
#include <cstdint>
#include <span>

struct ChannelMasks {
    std::uint32_t red = 0;
    std::uint32_t green = 0;
    std::uint32_t blue = 0;
};

constexpr std::uint8_t RedOf(std::uint32_t colour) { return static_cast<std::uint8_t>(colour); }
constexpr std::uint8_t GreenOf(std::uint32_t colour)
{
    return static_cast<std::uint8_t>(colour >> 8);
}
constexpr std::uint8_t BlueOf(std::uint32_t colour)
{
    return static_cast<std::uint8_t>(colour >> 16);
}

// 0x00RRGGBB: bytes b, g, r, 0 in memory.
std::uint32_t FillPixel32(std::uint32_t colour);
// The three bytes b, g, r in memory order.
std::array<std::uint8_t, 3> FillPixel24(std::uint32_t colour);
// Each channel keeps its top bits, as many as its mask has set, placed at the
// mask's lowest set bit (with more than 8 mask bits the low ones stay zero).
std::uint16_t FillPixel16(std::uint32_t colour, ChannelMasks masks);
// The palette entry nearest in squared red/green/blue distance, the lower
// index on a tie; 0 for an empty palette.
std::uint8_t NearestPaletteIndex(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                 std::span<const PaletteColor> palette);
std::uint8_t FillPixel8(std::uint32_t colour, std::span<const PaletteColor> palette);

// The pixel as its bitsPerPixel / 8 little-endian bytes would hold it, for 8,
// 16, 24 and 32 bits; 0 for any other depth.
std::uint32_t FillPixel(std::uint32_t colour, std::uint32_t bitsPerPixel, ChannelMasks masks,
                        std::span<const PaletteColor> palette);

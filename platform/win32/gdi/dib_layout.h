// The memory layout and pixel encoding of a DIB section, from its BITMAPINFO.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "win32/gdi.h"

namespace orva::gdi {

// A channel's place in a pixel: its top `bits` bits go to bit `shift` up.
struct ChannelField {
    std::uint32_t shift = 0;
    std::uint32_t bits = 0;
};

struct DibLayout {
    std::int32_t width = 0;
    std::int32_t height = 0;  // rows, always positive
    bool topDown = false;     // row 0 of the picture is the first row in memory
    std::uint32_t bitCount = 0;
    std::size_t stride = 0;  // bytes per row, a multiple of 4
    std::size_t imageSize = 0;
    ChannelField red, green, blue;  // 16 and 32 bits
    std::vector<RGBQUAD> colors;    // 8 bits: the colour table
};

inline constexpr std::int32_t kMaxDibDimension = 1 << 16;
inline constexpr std::size_t kMaxDibImageSize = std::size_t{1} << 30;

// Nothing when the header asks for what a DIB section cannot be here: other
// depths, compressions, bad masks, empty or oversized images.
std::optional<DibLayout> dib_layout_from(const BITMAPINFO& info);

// The pixel a fill of colour stores at 16, 24 and 32 bits (24: 0xRRGGBB,
// stored b, g, r).
std::uint32_t encode_color(const DibLayout& layout, COLORREF color);

// The index of the table colour nearest to (r, g, b): smallest squared
// distance, the lower index on a tie. 0 for an empty table.
std::uint8_t nearest_color_index(const RGBQUAD* table, std::size_t count, std::uint8_t r,
                                 std::uint8_t g, std::uint8_t b);

}  // namespace orva::gdi

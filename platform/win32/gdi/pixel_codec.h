// Pixels of a DIB row as numbers, and between those numbers and COLORREFs.
#pragma once

#include <cstdint>
#include <cstring>

#include "dib_layout.h"

namespace orva::gdi {

class PaletteMatcher;

// The pixel at column x of a row (8: the index; 24: 0xRRGGBB).
inline std::uint32_t load_pixel(const std::uint8_t* row, std::uint32_t bitCount, int x)
{
    switch (bitCount) {
    case 8: return row[x];
    case 16: {
        std::uint16_t v;
        std::memcpy(&v, row + 2 * x, 2);
        return v;
    }
    case 24: {
        const std::uint8_t* p = row + 3 * x;
        return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16;
    }
    default: {
        std::uint32_t v;
        std::memcpy(&v, row + 4 * x, 4);
        return v;
    }
    }
}

inline void store_pixel(std::uint8_t* row, std::uint32_t bitCount, int x, std::uint32_t pixel)
{
    switch (bitCount) {
    case 8: row[x] = static_cast<std::uint8_t>(pixel); return;
    case 16: {
        const auto v = static_cast<std::uint16_t>(pixel);
        std::memcpy(row + 2 * x, &v, 2);
        return;
    }
    case 24: {
        std::uint8_t* p = row + 3 * x;
        p[0] = static_cast<std::uint8_t>(pixel);
        p[1] = static_cast<std::uint8_t>(pixel >> 8);
        p[2] = static_cast<std::uint8_t>(pixel >> 16);
        return;
    }
    default: std::memcpy(row + 4 * x, &pixel, 4); return;
    }
}

// The colour a pixel shows: the colour table's entry at 8 bits (black past
// its end), each channel widened to 8 bits by repeating its bits otherwise,
// so that white stays white and encode_color gives the pixel back.
COLORREF pixel_color(const DibLayout& layout, std::uint32_t pixel);

// The pixel that shows color best: encode_color, or the nearest table entry.
std::uint32_t color_pixel(const DibLayout& layout, PaletteMatcher* matcher, COLORREF color);

// Pixels of a and b mean the same colours, so they may be copied as they are.
bool same_pixel_format(const DibLayout& a, const DibLayout& b);

}  // namespace orva::gdi

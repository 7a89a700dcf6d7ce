// The surface formats of the software DirectDraw and their DDPIXELFORMAT.
#pragma once

#include <ddraw.h>

#include <cstdint>
#include <optional>

namespace orva_ddraw {

enum class Format {
    Palette8,  // palette index
    Rgb565,    // 16-bit, masks F800 07E0 001F
    Rgb888,    // 24-bit, bytes b, g, r
    Xrgb8888,  // 32-bit word 0x00RRGGBB
};

int bits_per_pixel(Format format);
int bytes_per_pixel(Format format);

// The format of a display mode of this depth (8, 16, 24 or 32).
std::optional<Format> format_for_depth(std::uint32_t bpp);

// The format that a caller's DDPIXELFORMAT asks for; none for anything this
// layer cannot hold (other masks, YUV, FourCC, alpha, 1/2/4-bit palettes).
std::optional<Format> format_from_ddpf(const DDPIXELFORMAT& pf);
DDPIXELFORMAT ddpf_from_format(Format format);

// Bytes per row, a multiple of 4; 0 when the width is too large.
std::uint32_t pitch_for(Format format, std::uint32_t width);

}  // namespace orva_ddraw

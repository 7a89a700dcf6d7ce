// The surface formats of the software DirectDraw and their DDPIXELFORMAT.
#pragma once

#include <ddraw.h>

#include <array>
#include <cstdint>
#include <optional>

namespace orva_ddraw {

// Display modes use the first four; off-screen surfaces may have any.
enum class Format {
    Palette8,  // palette index
    Rgb565,    // 16-bit, masks F800 07E0 001F
    Rgb888,    // 24-bit, bytes b, g, r
    Xrgb8888,  // 32-bit word 0x00RRGGBB
    Xrgb1555,
    Argb1555,
    Argb4444,
    Xrgb4444,
    Argb8888,
    Xbgr8888,  // 32-bit word 0x00BBGGRR
    Abgr8888,
    Argb2101010,
    Rgb332,  // 8-bit colour, no palette
};

int bits_per_pixel(Format format);
int bytes_per_pixel(Format format);

// The format of a display mode of this depth (8, 16, 24 or 32).
std::optional<Format> format_for_depth(std::uint32_t bpp);

// The format that a caller's DDPIXELFORMAT asks for; none for anything this
// layer cannot hold (other masks, YUV, FourCC, 1/2/4-bit palettes).
std::optional<Format> format_from_ddpf(const DDPIXELFORMAT& pf);
DDPIXELFORMAT ddpf_from_format(Format format);

// The bits of a pixel that hold its colour channels (the index of a
// palette-indexed one), and each channel's mask (unused ones 0).
std::uint32_t colour_bits(Format format);
std::array<std::uint32_t, 3> channel_masks(Format format);
// Bits that are neither colour nor alpha (the X of X8R8G8B8).
std::uint32_t padding_bits(Format format);

// The DIB a device context draws into for a surface of this format: its
// depth, and its channel masks (BI_BITFIELDS) or, for a palette-indexed
// format, the palette as its colour table. None for a format GDI has no DIB
// for: such a surface gives no DC.
struct DibLayout {
    int bitCount;
    bool paletteIndexed;
    std::uint32_t red, green, blue;
};
std::optional<DibLayout> dib_layout(Format format);

// Bytes per row, a multiple of 4; 0 when the width is too large.
std::uint32_t pitch_for(Format format, std::uint32_t width);

}  // namespace orva_ddraw

// What a blit may do beyond a copy: colour keys over ranges, on the source
// and on the destination, and ternary raster operations with a solid
// pattern. Slower than the plain copy of pixel_ops.h, which keeps the
// common cases.
#pragma once

#include "pixel_ops.h"
#include "rop3_operands.h"

#include <array>
#include <cstdint>
#include <optional>

namespace orva_ddraw {

// A colour key over a range: a pixel matches when each of its channels lies
// between that channel of low and of high, both included.
struct KeyRange {
    std::uint32_t low;
    std::uint32_t high;
    std::array<std::uint32_t, 3> channels;  // channel masks; unused ones 0
    bool matches(std::uint32_t pixel) const;
};

// A raster operation: the index of a ternary operation (bits 16..23 of
// GDI's ROP code), applied bit by bit to pattern, source and destination.
std::uint32_t apply_rop3(std::uint8_t rop3, std::uint32_t pattern, std::uint32_t source,
                         std::uint32_t dest);
constexpr std::uint8_t kRop3SourceCopy = 0xCC;

struct BlitEffects {
    std::uint8_t rop3 = kRop3SourceCopy;
    std::uint32_t pattern = 0;        // a raw pixel of the destination's format
    std::optional<KeyRange> srcKey;   // matching source pixels are not drawn
    std::optional<KeyRange> destKey;  // only matching destination pixels are drawn
};

// Like stretch_blit, with the effects: every destination pixel of dstRect
// inside clip that the keys let through becomes rop3 of the pattern, the
// source pixel under it (converted to dst's format) and itself. src may be
// null when neither the operation nor a key reads it. src and dst must not share
// memory. False when working memory could not be had.
bool effect_blit(const PixelView& dst, const PixelRect& dstRect, const PixelRect& clip,
                 const PixelView* src, const PixelRect& srcRect, const BlitEffects& effects);

// Clears the padding bits (padding_bits) of every pixel of rect.
void clear_padding(const PixelView& view, const PixelRect& rect);

}  // namespace orva_ddraw

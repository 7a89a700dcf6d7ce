// Pixel work on surface memory: stretched, converting copies and fills,
// done with pixman.
#pragma once

#include "pixel_format.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orva_ddraw {

// 256 colours 0x00RRGGBB for palette-indexed pixels.
using PaletteColors = std::array<std::uint32_t, 256>;

// The colours an 8-bit surface shows when no palette is attached to it or to
// its primary: red, green and blue take 3, 3 and 2 bits of the index.
const PaletteColors& default_palette_colors();

struct PixelView {
    std::uint8_t* bits;  // 4-byte aligned, pitch a multiple of 4
    int width;
    int height;
    int pitch;
    Format format;
    const PaletteColors* palette;  // used for Palette8 only; null: the default
};

struct PixelRect {
    int left;
    int top;
    int right;
    int bottom;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
};

PixelRect intersect(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding both.
PixelRect unite(const PixelRect& a, const PixelRect& b);
// The smallest rectangle holding every one; empty for none.
PixelRect bound_of(const std::vector<PixelRect>& rects);

// The source pixel (offset into a source run of sourceLength) that
// destination pixel destOffset of a run of destLength shows: the one under
// its centre. Exact for any lengths the int type holds.
int source_offset(int destOffset, int destLength, int sourceLength);

// A source colour key: source pixels equal to value in the bits of mask
// (the pixel's colour bits) are not copied.
struct SourceKey {
    std::uint32_t value;
    std::uint32_t mask;
    bool matches(std::uint32_t pixel) const;
};

// Maps srcRect of src onto dstRect of dst, nearest neighbour, converting the
// format; only pixels of dstRect inside clip are written, each mapped
// through the whole of dstRect. Palette-indexed copies between 8-bit
// surfaces copy indices; conversion into 8 bits takes the nearest palette
// colour (lower index on a tie). With a key, keyed source pixels are
// skipped. src and dst must not share memory. False when working memory
// could not be had.
bool stretch_blit(const PixelView& dst, const PixelRect& dstRect, const PixelRect& clip,
                  const PixelView& src, const PixelRect& srcRect,
                  const std::optional<SourceKey>& key = std::nullopt);

// Copies srcRect of src to the same place in dst as dstRect, of the same
// size and format, bit for bit (alpha and unused bits too); only pixels
// inside clip are written. src and dst must not share memory.
bool copy_pixels(const PixelView& dst, const PixelRect& dstRect, const PixelRect& clip,
                 const PixelView& src, const PixelRect& srcRect);

// Moves the pixels of from within view so that its top-left corner lands at
// (x, y), as a window system moves a window's contents; the two places may
// overlap. Only what lies inside view on both sides moves.
void move_pixels(const PixelView& view, const PixelRect& from, int x, int y);

// Fills rect (already inside dst) with a raw pixel value of dst's format.
void fill_rect(const PixelView& dst, const PixelRect& rect, std::uint32_t pixel);

// The whole of src, scaled to dst (Xrgb8888) by nearest neighbour.
bool scale_to_xrgb(const PixelView& dst, const PixelView& src);

}  // namespace orva_ddraw

// Plain software renderings of the GDI patterns, built from the fill plan and
// the fill pixel rules: what a correct GDI path must leave in the buffer.
#pragma once

#include "fill_pixel.h"
#include "image_description.h"
#include "pattern_fills.h"

#include <cstddef>
#include <cstdint>
#include <span>

// A pixel image in memory: width x height pixels, rows stride bytes apart.
struct PixelImage {
    std::uint8_t* bits = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t stride = 0;
    std::uint32_t bitsPerPixel = 0;
    ChannelMasks masks;
    std::span<const PaletteColor> palette;
};

// Stores the fill pixel of colour in every pixel of rect, clipped to the
// image. Empty rectangles and depths other than 8, 16, 24, 32 change nothing.
void FillReferenceRect(const PixelImage& image, PatternRect rect, std::uint32_t colour);

// What the GDI generator of pattern leaves in the H x pitch byte buffer: an
// image pitch / (bpp / 8) pixels wide, zero where no rectangle reaches (the
// columns past the width and the row padding), with the pattern filled in.
// Rows are pitch bytes apart; at depths other than 8, 16, 24 and 32, or with
// a negative pitch, the buffer is left as it was.
void RenderGdiPatternReference(GdiPattern pattern, const ImageDescription& description,
                               std::span<const PaletteColor> palette, std::uint8_t* buffer);

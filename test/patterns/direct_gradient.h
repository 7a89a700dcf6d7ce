// The gradient the flip test computes pixel by pixel into its drawing surface.
#pragma once

#include "image_description.h"

#include <cstdint>

// Writes an S x S grid of values into the first W pixels of every row, where
// S is 16, 256 or 4096 at 8, 16 or 32 bits per pixel: the pixel at (x, y)
// gets S * floor(S*y/H) + floor(S*x/W), stored little-endian. Pitch padding
// is left as it was. Other depths, an empty image, and a pitch too small to
// hold a row write nothing.
void DrawDirectGradient(std::uint8_t* buffer, const ImageDescription& description);

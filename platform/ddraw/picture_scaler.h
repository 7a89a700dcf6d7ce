// The whole of a front buffer scaled into a window's picture (0x00RRGGBB),
// nearest neighbour: the conversion every full-screen frame goes through.
// It samples exactly the pixels pixman's nearest filter would, and gives
// each the colour pixman's conversion gives, a row at a time from tables
// instead of pixman's general path for scaled palette and 5-6-5 sources.
#pragma once

#include "pixel_ops.h"

namespace orva_ddraw {

// dst is Xrgb8888, whose X byte the picture ignores. False when working memory
// could not be had.
bool scale_into_picture(const PixelView& dst, const PixelView& src);

}  // namespace orva_ddraw

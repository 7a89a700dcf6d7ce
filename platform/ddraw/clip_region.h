// A clip list as GDI keeps a region: disjoint rectangles in bands of rows,
// the bands top to bottom, each band's rectangles left to right with gaps
// between them, and no two bands that touch with the same rectangles.
#pragma once

#include "pixel_ops.h"

#include <vector>

namespace orva_ddraw {

class ClipRegion {
public:
    ClipRegion() = default;
    // The union of rects (empty ones add nothing), in that form.
    static ClipRegion from_rects(const std::vector<PixelRect>& rects);

    ClipRegion intersected(const PixelRect& rect) const;
    const std::vector<PixelRect>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    // The smallest rectangle that holds the region; all zero when it is empty.
    PixelRect bound() const;

private:
    std::vector<PixelRect> rects_;
};

}  // namespace orva_ddraw

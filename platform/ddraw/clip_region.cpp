/*
 * Builds regions by cutting the rows at each top and bottom edge of the input, so that inside one
 * band a rectangle covers either all the rows or none. The x ranges of a band are merged first,
 * then the bands are stacked downwards, and a band that repeats the one it touches only lengthens
 * it. Intersection cuts the rectangles and goes through the same construction.
 */
#include "clip_region.h"

#include <algorithm>

namespace orva_ddraw {

namespace {

struct Span {
    int left, right;
    bool operator==(const Span& other) const { return left == other.left && right == other.right; }
};

// The x spans that rects cover over all of the rows [top, bottom), merged.
std::vector<Span> band_spans(const std::vector<PixelRect>& rects, int top, int bottom)
{
    std::vector<Span> spans;
    for (const PixelRect& r : rects) {
        if (r.top >= bottom) break;  // sorted by top
        if (r.bottom >= bottom && r.top <= top) spans.push_back({r.left, r.right});
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.left < b.left; });
    std::vector<Span> merged;
    for (const Span& s : spans) {
        // Touching spans join as overlapping ones do: [0, 10) and [10, 20) become [0, 20), which
        // keeps a gap between neighbours. The max matters when a span lies inside the one before
        // it.
        if (!merged.empty() && s.left <= merged.back().right)
            merged.back().right = std::max(merged.back().right, s.right);
        else
            merged.push_back(s);
    }
    return merged;
}

}  // namespace

ClipRegion ClipRegion::from_rects(const std::vector<PixelRect>& input)
{
    std::vector<PixelRect> rects;
    std::vector<int> edges;
    for (const PixelRect& r : input) {
        if (r.empty()) continue;
        rects.push_back(r);
        edges.push_back(r.top);
        edges.push_back(r.bottom);
    }
    std::sort(rects.begin(), rects.end(),
              [](const PixelRect& a, const PixelRect& b) { return a.top < b.top; });
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    ClipRegion region;
    std::vector<Span> previous;
    std::size_t previousFirst = 0;  // where the previous band's rectangles start
    for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
        const int top = edges[i], bottom = edges[i + 1];
        std::vector<Span> spans = band_spans(rects, top, bottom);
        // Rows 0 to 4 and 4 to 9 with equal spans become one band, 0 to 9. A band without spans
        // replaces previous, so equal bands on either side of a gap stay apart.
        const bool extends = !spans.empty() && spans == previous &&
                             region.rects_.size() > previousFirst &&
                             region.rects_.back().bottom == top;
        if (extends) {
            for (std::size_t k = previousFirst; k < region.rects_.size(); ++k)
                region.rects_[k].bottom = bottom;
            continue;
        }
        previousFirst = region.rects_.size();
        for (const Span& s : spans) region.rects_.push_back({s.left, top, s.right, bottom});
        previous = std::move(spans);
    }
    return region;
}

ClipRegion ClipRegion::intersected(const PixelRect& rect) const
{
    std::vector<PixelRect> parts;
    for (const PixelRect& r : rects_) {
        const PixelRect part = intersect(r, rect);
        if (!part.empty()) parts.push_back(part);
    }
    // Cutting can leave touching bands with equal spans, so the parts are banded afresh.
    return from_rects(parts);
}

PixelRect ClipRegion::bound() const { return bound_of(rects_); }

}  // namespace orva_ddraw

// The clip-list region against a grid of pixels: for many sets of
// rectangles, the region covers exactly their union with disjoint
// rectangles in GDI's banded order, and an intersection with a rectangle
// covers exactly the pixels of both.
#include "clip_region.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace orva_ddraw {
// Found by argument lookup from the assertions.
static bool operator==(const PixelRect& a, const PixelRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
static std::ostream& operator<<(std::ostream& out, const PixelRect& r)
{
    return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
}  // namespace orva_ddraw

namespace {

using orva_ddraw::ClipRegion;
using orva_ddraw::PixelRect;

constexpr int kGrid = 24;

using Coverage = std::vector<int>;  // how often each pixel of the grid is covered

Coverage cover(const std::vector<PixelRect>& rects)
{
    Coverage c(kGrid * kGrid, 0);
    for (const PixelRect& r : rects)
        for (int y = std::max(r.top, 0); y < std::min(r.bottom, kGrid); ++y)
            for (int x = std::max(r.left, 0); x < std::min(r.right, kGrid); ++x) ++c[y * kGrid + x];
    return c;
}

Coverage as_set(Coverage c)
{
    for (int& n : c) n = n ? 1 : 0;
    return c;
}

// Bands top to bottom; within a band one top and bottom, left to right
// with a gap between neighbours.
::testing::AssertionResult banded(const std::vector<PixelRect>& rects)
{
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const PixelRect& r = rects[i];
        if (r.empty()) return ::testing::AssertionFailure() << "empty rectangle " << i;
        if (i == 0) continue;
        const PixelRect& p = rects[i - 1];
        const bool sameBand = p.top == r.top;
        if (sameBand && (p.bottom != r.bottom || p.right >= r.left))
            return ::testing::AssertionFailure() << "band order at " << i;
        if (!sameBand && r.top < p.bottom)
            return ::testing::AssertionFailure() << "overlap at " << i;
    }
    return ::testing::AssertionSuccess();
}

std::vector<PixelRect> random_rects(std::mt19937& random, int count)
{
    std::uniform_int_distribution<int> coordinate(-3, kGrid + 3);
    std::vector<PixelRect> rects;
    for (int i = 0; i < count; ++i)
        rects.push_back({coordinate(random), coordinate(random), coordinate(random),
                         coordinate(random)});  // some inverted or empty
    return rects;
}

TEST(ClipRegion, CoversTheUnionOnceInBands)
{
    std::mt19937 random(23);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const std::vector<PixelRect> rects = random_rects(random, 1 + round % 9);
        const ClipRegion region = ClipRegion::from_rects(rects);
        // Every rectangle inside the grid keeps its pixels countable.
        std::vector<PixelRect> inGrid;
        for (const PixelRect& r : rects)
            if (!r.empty()) inGrid.push_back(r);
        const Coverage got = cover(region.rects());
        ASSERT_EQ(got, as_set(cover(inGrid)));
        ASSERT_TRUE(banded(region.rects()));
        ASSERT_EQ(ClipRegion::from_rects(region.rects()).rects(), region.rects())
            << "already in its form";

        const PixelRect within = random_rects(random, 1)[0];
        const ClipRegion cut = region.intersected(within);
        Coverage both = got;
        const Coverage inside = cover({within});
        for (std::size_t i = 0; i < both.size(); ++i) both[i] = both[i] && inside[i];
        ASSERT_EQ(cover(cut.rects()), both);
        ASSERT_TRUE(banded(cut.rects()));
    }
}

TEST(ClipRegion, BoundOfTheRegion)
{
    EXPECT_TRUE(ClipRegion().empty());
    const PixelRect none = ClipRegion().bound();
    EXPECT_EQ(std::vector<int>({none.left, none.top, none.right, none.bottom}),
              std::vector<int>({0, 0, 0, 0}));
    const PixelRect b = ClipRegion::from_rects({{5, 9, 7, 12}, {-2, 1, 0, 3}}).bound();
    EXPECT_EQ(std::vector<int>({b.left, b.top, b.right, b.bottom}),
              std::vector<int>({-2, 1, 7, 12}));
}

}  // namespace

/*
 * Checks the pattern fill generators by replaying them into memory instead of drawing. Some tests
 * collect the callback's rectangles and colours through FillsOf and compare them in order, while
 * others count how often each row or pixel is covered. The band edge and ramp formulas are tested
 * on their own first, because later expectations build on them. Colours hold red in the low byte,
 * then green, then blue, so multiplying a ramp value by 0x10100 puts it in green and blue.
 */
#include "pattern_fills.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

struct Fill {
    PatternRect rect;
    std::uint32_t colour;
    bool operator==(const Fill& o) const
    {
        return rect.left == o.rect.left && rect.top == o.rect.top && rect.right == o.rect.right &&
               rect.bottom == o.rect.bottom && colour == o.colour;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Fill.
// Coordinates are written before std::hex, which would otherwise apply to them too.
void PrintTo(const Fill& f, std::ostream* os)
{
    *os << "{" << f.rect.left << "," << f.rect.top << "," << f.rect.right << "," << f.rect.bottom
        << "} 0x" << std::hex << f.colour;
}

// Keeps the fills in callback order, empty rectangles included, so comparing two vectors also
// checks the drawing order.
std::vector<Fill> FillsOf(GdiPattern pattern, std::uint32_t width, std::uint32_t height)
{
    std::vector<Fill> fills;
    ForEachPatternFill(pattern, width, height, [&](PatternRect rect, std::uint32_t colour) {
        fills.push_back({rect, colour});
    });
    return fills;
}

TEST(PatternFills, BandBounds)
{
    struct Case {
        std::uint32_t height;
        std::vector<std::uint32_t> tops;
    };
    // Edges are k * height / 7 rounded down: at 480, band 1 starts at 480 / 7 = 68 and band 3 at
    // 1440 / 7 = 205. The largest height needs a product wider than 32 bits.
    const Case cases[] = {
        {480, {0, 68, 137, 205, 274, 342, 411, 480}},
        {600, {0, 85, 171, 257, 342, 428, 514, 600}},
        {7, {0, 1, 2, 3, 4, 5, 6, 7}},
        {3, {0, 0, 0, 1, 1, 2, 2, 3}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {0xFFFFFFFFu,
         {0, 613566756, 1227133512, 1840700269, 2454267025, 3067833782, 3681400538, 0xFFFFFFFFu}},
    };
    // Seven bands have eight edges; k = 7 is the bottom of the last band and must equal the
    // height.
    for (const auto& c : cases)
        for (unsigned k = 0; k < 8; ++k)
            EXPECT_EQ(BandTop(k, c.height), c.tops[k]) << "band " << k << " at H=" << c.height;
}

TEST(PatternFills, RampValues)
{
    struct Case {
        std::uint32_t column, width, expected;
    };
    // Values are column * 255 / width rounded down, so 320 of 640 gives 127 and the last column
    // stays below 255. Width 0 must yield 0 rather than divide. In the wrapping rows, 16843009 *
    // 255 is exactly 2^32 - 1, and one column more leaves 254, which divides to 0.
    const Case cases[] = {
        {0, 640, 0},
        {639, 640, 254},
        {320, 640, 127},
        {0, 1, 0},
        {0, 255, 0},
        {1, 255, 1},
        {254, 255, 254},
        {255, 256, 254},
        {128, 256, 127},
        {1, 256, 0},
        {0, 0, 0},
        // The 32-bit accumulator wraps past 2^32 on absurdly wide images.
        {16843009, 20000000, 4294967295u / 20000000},
        {16843010, 20000000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RampValue(c.column, c.width), c.expected) << c.column << " of " << c.width;
    for (std::uint32_t x = 0; x < 255; ++x) ASSERT_EQ(RampValue(x, 255), x);
}

TEST(PatternFills, ColourBandsFillColumnByColumnBandByBand)
{
    // W = 2: ramp is 0 then 127; H = 7: one row per band.
    const std::vector<Fill> expected = {
        {{0, 0, 1, 1}, 0}, {{1, 0, 2, 1}, 127},
        {{0, 1, 1, 2}, 0}, {{1, 1, 2, 2}, 127 * 0x100u},
        {{0, 2, 1, 3}, 0}, {{1, 2, 2, 3}, 127 * 0x10000u},
        {{0, 3, 1, 4}, 0}, {{1, 3, 2, 4}, 127 * 0x10100u},
        {{0, 4, 1, 5}, 0}, {{1, 4, 2, 5}, 127 * 0x10001u},
        {{0, 5, 1, 6}, 0}, {{1, 5, 2, 6}, 127 * 0x101u},
        {{0, 6, 1, 7}, 0}, {{1, 6, 2, 7}, 127 * 0x10101u},
    };
    EXPECT_EQ(FillsOf(GdiPattern::ColorBands, 2, 7), expected);
}

// Which band colours the rows of short images: the bands in between are empty.
TEST(PatternFills, ShortImagesShowOnlySomeBands)
{
    struct Case {
        std::uint32_t height;
        std::vector<std::uint32_t> rowMultipliers;
    };
    // With 3 rows the edges are 0, 0, 0, 1, 1, 2, 2, 3, so only bands 2, 4 and 6 own a row.
    const Case cases[] = {
        {1, {0x10101}},
        {2, {0x10100, 0x10101}},
        {3, {0x10000, 0x10001, 0x10101}},
        {7, {0x1, 0x100, 0x10000, 0x10100, 0x10001, 0x101, 0x10101}},
    };
    const std::uint32_t width = 255;  // ramp(x) = x, so colour / x is the multiplier
    for (const auto& c : cases) {
        std::vector<std::uint32_t> rows(c.height, 0);
        std::vector<int> coverage(std::size_t{c.height} * width, 0);
        ForEachColorBandFill(width, c.height, [&](PatternRect r, std::uint32_t colour) {
            for (std::int32_t y = r.top; y < r.bottom; ++y) {
                for (std::int32_t x = r.left; x < r.right; ++x)
                    ++coverage[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
                // Column 1 has ramp value 1, so its colour is the band's multiplier itself; column
                // 0 is black in every band.
                if (r.left == 1) rows[static_cast<std::size_t>(y)] = colour;
            }
        });
        EXPECT_EQ(rows, c.rowMultipliers) << "H=" << c.height;
        EXPECT_EQ(coverage, std::vector<int>(coverage.size(), 1))
            << "every pixel once at H=" << c.height;
    }
}

TEST(PatternFills, BandsTileTheHeightAtCommonSizes)
{
    for (std::uint32_t height : {480u, 600u, 768u, 1080u, 13u}) {
        std::vector<int> rowsCovered(height, 0);
        ForEachColorBandFill(1, height, [&](PatternRect r, std::uint32_t) {
            EXPECT_LE(r.top, r.bottom);
            // The limit is height / 7 rounded up: 13 rows allow at most 2 per band.
            EXPECT_LE(r.bottom - r.top, static_cast<std::int32_t>((height + 6) / 7));
            for (std::int32_t y = r.top; y < r.bottom; ++y)
                ++rowsCovered[static_cast<std::size_t>(y)];
        });
        // With a single column each row must be counted once; 0 would be a gap between bands and 2
        // an overlap.
        EXPECT_EQ(rowsCovered, std::vector<int>(height, 1)) << "H=" << height;
    }
}

TEST(PatternFills, ChannelRampsFillFullHeightColumns)
{
    struct Case {
        GdiPattern ramp;
        std::uint32_t multiplier;
    };
    const Case cases[] = {{GdiPattern::RedRamp, 0x1},
                          {GdiPattern::GreenRamp, 0x100},
                          {GdiPattern::BlueRamp, 0x10000}};
    for (const auto& c : cases) {
        const std::vector<Fill> fills = FillsOf(c.ramp, 256, 480);
        // Stops here on a wrong count, since the indexing and back() below rely on 256 fills.
        ASSERT_EQ(fills.size(), 256u);
        for (std::int32_t x = 0; x < 256; ++x) {
            const Fill expected{{x, 0, x + 1, 480},
                                RampValue(static_cast<std::uint32_t>(x), 256) * c.multiplier};
            ASSERT_EQ(fills[static_cast<std::size_t>(x)], expected);
        }
        // A literal check that does not go through RampValue: 255 * 255 / 256 rounds down to 254.
        EXPECT_EQ(fills.back().colour, 254 * c.multiplier);
    }
}

TEST(PatternFills, EmptyImagesFillNothingOrEmptyRectangles)
{
    EXPECT_TRUE(FillsOf(GdiPattern::ColorBands, 0, 480).empty());
    EXPECT_TRUE(FillsOf(GdiPattern::BlueRamp, 0, 480).empty());
    // Height 0 puts every band edge at 0, so any rectangle reported must have no rows.
    for (const Fill& fill : FillsOf(GdiPattern::ColorBands, 3, 0))
        EXPECT_EQ(fill.rect.top, fill.rect.bottom);
}

// The table drives the frame drawing, the tests and the benchmarks: each
// pattern once, under a name of its own, and each fills its whole image.
TEST(PatternFills, TheTableListsEachPatternOnceAndEachFillsTheImage)
{
    std::set<GdiPattern> patterns;
    std::set<std::string> names;
    for (const GdiPatternEntry& entry : kGdiPatterns) {
        SCOPED_TRACE(entry.name);
        // insert reports false in second when the value is already present, which exposes a
        // duplicate entry.
        EXPECT_TRUE(patterns.insert(entry.pattern).second);
        EXPECT_TRUE(names.insert(entry.name).second);
        EXPECT_STREQ(NameOf(entry.pattern), entry.name);
        std::uint64_t area = 0;
        for (const Fill& fill : FillsOf(entry.pattern, 5, 9))
            area += std::uint64_t(fill.rect.right - fill.rect.left) *
                    std::uint64_t(fill.rect.bottom - fill.rect.top);
        // Compares total area only; the per-pixel position check for colour bands is in the short
        // image test.
        EXPECT_EQ(area, 5u * 9u);
    }
}

}  // namespace

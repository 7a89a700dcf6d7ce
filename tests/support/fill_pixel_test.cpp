/*
 * Pins the fill pixel rules to worked values at each depth. Most cases go through both the
 * function for one depth and the FillPixel dispatcher, so a wrong choice of rule shows as well as
 * a wrong calculation. The palette cases use the shared testPalette or small tables made to force
 * ties and limits.
 */
#include "fill_pixel.h"
#include "test_palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Red goes into the low byte, the reverse of the 32-bit pixel: Rgb(0x11, 0x22, 0x33) is 0x332211
// and is stored as 0x112233.
constexpr std::uint32_t Rgb(std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return r | g << 8 | b << 16;
}

TEST(FillPixel, ThirtyTwoAndTwentyFourBitsIgnoreTheMasks)
{
    const std::uint32_t colour = Rgb(0x11, 0x22, 0x33);
    EXPECT_EQ(FillPixel32(colour), 0x112233u);
    EXPECT_EQ(FillPixel24(colour), (std::array<std::uint8_t, 3>{0x33, 0x22, 0x11}));
    // Red and blue are swapped in these masks, so a result that used them would differ from the
    // expected one.
    const ChannelMasks anyMasks{0x1F, 0x7E0, 0xF800};
    EXPECT_EQ(FillPixel(colour, 32, anyMasks, {}), 0x112233u);
    EXPECT_EQ(FillPixel(colour, 24, anyMasks, {}), 0x112233u);  // bytes 33 22 11
}

TEST(FillPixel, SixteenBitsFollowTheMasks)
{
    const ChannelMasks rgb565{0xF800, 0x07E0, 0x001F};
    const ChannelMasks rgb555{0x7C00, 0x03E0, 0x001F};
    const ChannelMasks bgr565{0x001F, 0x07E0, 0xF800};
    const ChannelMasks rgb444{0x0F00, 0x00F0, 0x000F};
    const ChannelMasks none{0, 0, 0};
    struct Case {
        std::uint32_t colour;
        ChannelMasks masks;
        std::uint16_t expected;
    };
    // For Rgb(0x12, 0x34, 0x56) in 565 the fields are 2 << 11, 13 << 5 and 10, together 0x11AA.
    // With four bits per channel 0xAB, 0xCD and 0xEF keep their upper halves, giving 0x0ACE. In
    // the row with 7, 3 and 7 the shifts by 3, 2 and 3 leave nothing, as values are cut off and
    // not rounded.
    const Case cases[] = {
        {Rgb(255, 255, 255), rgb565, 0xFFFF},
        {Rgb(255, 255, 255), rgb555, 0x7FFF},
        {Rgb(255, 0, 0), rgb565, 0xF800},
        {Rgb(0, 255, 0), rgb565, 0x07E0},
        {Rgb(0, 0, 255), rgb555, 0x001F},
        {Rgb(0x12, 0x34, 0x56), rgb565, (0x12 >> 3) << 11 | (0x34 >> 2) << 5 | 0x56 >> 3},
        {Rgb(0x12, 0x34, 0x56), rgb555, (0x12 >> 3) << 10 | (0x34 >> 3) << 5 | 0x56 >> 3},
        {Rgb(0x12, 0x34, 0x56), bgr565, (0x56 >> 3) << 11 | (0x34 >> 2) << 5 | 0x12 >> 3},
        {Rgb(0xAB, 0xCD, 0xEF), rgb444, 0x0ACE},
        {Rgb(7, 3, 7), rgb565, 0},  // below the kept bits
        {Rgb(255, 255, 255), none, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FillPixel16(c.colour, c.masks), c.expected)
            << std::hex << c.colour << " " << c.masks.red;
        EXPECT_EQ(FillPixel(c.colour, 16, c.masks, {}), c.expected);
    }
}

TEST(FillPixel, EightBitsTakeTheNearestPaletteColour)
{
    struct Case {
        std::uint32_t colour;
        std::uint8_t expected;
    };
    // The expected numbers are positions in testPalette, so changing or reordering its entries
    // changes them.
    const Case cases[] = {
        {Rgb(0, 0, 0), 0},         {Rgb(255, 255, 255), 255},
        {Rgb(64, 32, 0), 10},      {Rgb(160, 192, 192), 245},
        {Rgb(255, 0, 0), 249},     {Rgb(128, 128, 0), 3},  // also entry 36: the lower index wins
        {Rgb(128, 128, 128), 164},                         // also entry 248
        {Rgb(250, 250, 250), 255}, {Rgb(1, 1, 1), 0},
        {Rgb(127, 0, 0), 1},       {Rgb(254, 254, 254), 255},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FillPixel8(c.colour, testPalette), c.expected) << std::hex << c.colour;
        EXPECT_EQ(FillPixel(c.colour, 8, {}, testPalette), c.expected);
    }
}

TEST(FillPixel, NearestColourTiesAndDegeneratePalettes)
{
    const std::vector<PaletteColor> twoEqual = {{10, 0, 0, 0}, {12, 0, 0, 0}};
    // Red 11 is one step from both entries, and the first one is kept.
    EXPECT_EQ(NearestPaletteIndex(11, 0, 0, twoEqual), 0);
    EXPECT_EQ(NearestPaletteIndex(12, 0, 0, twoEqual), 1);
    // Distance is squared, not summed: (0,0,9) is 81 away, (5,5,5) 75.
    const std::vector<PaletteColor> squared = {{0, 0, 9, 0}, {5, 5, 5, 0}};
    EXPECT_EQ(NearestPaletteIndex(0, 0, 0, squared), 1);
    // With no entries the search loop does not run and the starting index 0 is returned.
    EXPECT_EQ(NearestPaletteIndex(200, 0, 0, {}), 0);
    // A longer table cannot yield an index that does not fit in a byte.
    std::vector<PaletteColor> long_table(300, PaletteColor{0, 0, 0, 0});
    // The exact match lies past the 256 entries searched. Cast to a byte its index 299 would
    // become 43; instead the equal black entries tie and the first wins.
    long_table[299] = {200, 0, 0, 0};
    EXPECT_EQ(NearestPaletteIndex(200, 0, 0, long_table), 0);
}

TEST(FillPixel, OtherDepthsGiveZero)
{
    // A depth of 15 is not treated as 16, even though usable masks are passed.
    for (std::uint32_t bpp : {0u, 1u, 4u, 15u, 64u})
        EXPECT_EQ(FillPixel(Rgb(255, 255, 255), bpp, {0xF800, 0x7E0, 0x1F}, testPalette), 0u)
            << bpp;
}

}  // namespace

/*
 * Pins the contents and memory layout of the 256-entry test palette. One test compares sampled
 * colours by field, the other reads the same table as raw bytes, so reordering the fields fails
 * even if the values stay right.
 */
#include "test_palette.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

TEST(TestPalette, EntriesAndFixedColours)
{
    struct Case {
        int index;
        std::uint8_t red, green, blue;
    };
    // The samples from 10 to 245 follow the index bits: red is the low three bits * 32, green the
    // next three * 32, blue the top two * 64. Index 200 is 3, 1, 0 from the top, giving (0, 32,
    // 192).
    const Case cases[] = {
        {0, 0, 0, 0},         {1, 128, 0, 0},       {2, 0, 128, 0},       {3, 128, 128, 0},
        {4, 0, 0, 128},       {5, 128, 0, 128},     {6, 0, 128, 128},     {7, 192, 192, 192},
        {8, 160, 160, 160},   {9, 240, 240, 240},   {10, 64, 32, 0},      {11, 96, 32, 0},
        {63, 224, 224, 0},    {64, 0, 0, 64},       {200, 0, 32, 192},    {245, 160, 192, 192},
        {246, 255, 251, 240}, {247, 160, 160, 164}, {248, 128, 128, 128}, {249, 255, 0, 0},
        {250, 0, 255, 0},     {251, 255, 255, 0},   {252, 0, 0, 255},     {253, 255, 0, 255},
        {254, 0, 255, 255},   {255, 255, 255, 255},
    };
    for (const auto& c : cases) {
        const PaletteColor& entry = testPalette[static_cast<std::size_t>(c.index)];
        EXPECT_EQ(entry.red, c.red) << c.index;
        EXPECT_EQ(entry.green, c.green) << c.index;
        EXPECT_EQ(entry.blue, c.blue) << c.index;
    }
    for (const PaletteColor& entry : testPalette) ASSERT_EQ(entry.flags, 0);
}

TEST(TestPalette, HasThePaletteEntryByteLayout)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(testPalette.data());
    // Four bytes per entry, 256 entries; the offsets below, starting at 246 * 4 = 984, depend on
    // it.
    ASSERT_EQ(sizeof(testPalette), 1024u);
    // Entry 246 is (255, 251, 240), flags 0, at bytes 984..987.
    EXPECT_EQ(bytes[984], 255);
    EXPECT_EQ(bytes[985], 251);
    EXPECT_EQ(bytes[986], 240);
    EXPECT_EQ(bytes[987], 0);
}

}  // namespace

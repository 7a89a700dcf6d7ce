/*
 * Checks a gradient generator that divides the image into a square grid of cells and writes each
 * cell's number, counted row by row, as the raw pixel value. Image owns a buffer filled with a
 * marker byte, has the generator draw into it and reads pixels back for comparison. The expected
 * values come from fixed numbers, from a grid with one pixel per cell and from the plain formula.
 * Descriptions the generator must refuse are passed to it directly with separately sized buffers,
 * which have to keep the marker throughout.
 */
#include "direct_gradient.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Whatever still holds this value after drawing counts as not written, which is how row padding,
// the tail and refused buffers are checked.
constexpr std::uint8_t kUntouched = 0xA5;

struct Image {
    ImageDescription description;
    std::vector<std::uint8_t> bytes;

    // A pitch of zero or less gives an empty buffer instead of a negative number converted to a
    // huge size.
    Image(std::uint32_t bpp, std::uint32_t width, std::uint32_t height, std::int32_t pitch)
        : description{height, width, pitch, bpp, 0, 0, 0},
          bytes(std::size_t{height} * static_cast<std::size_t>(pitch > 0 ? pitch : 0), kUntouched)
    {
    }
    void Draw() { DrawDirectGradient(bytes.data(), description); }
    // The pixel at (x, y), read as the generator is told to place it.
    std::uint32_t At(std::uint32_t x, std::uint32_t y) const
    {
        // Needs a depth of at least 8 bits, since the size divides the pitch below.
        const unsigned size = description.bitsPerPixel / 8;
        // The pitch is cut down to whole pixels: with 13 bytes at 16 bits a row advances by 6
        // pixels, so row 1 starts at byte 12, not 13.
        const std::size_t offset =
            std::size_t{y} * (description.pitch / size) * size + std::size_t{x} * size;
        std::uint32_t value = 0;
        // Assembles the pixel with its lowest byte first.
        for (unsigned i = 0; i < size; ++i) value |= std::uint32_t{bytes[offset + i]} << (8 * i);
        return value;
    }
};

// Cells along one side of the grid. Squared, they give the number of distinct values: 256 at 8
// bits, 65536 at 16 and 2^24 at 32.
std::uint32_t StepsFor(std::uint32_t bpp) { return bpp == 8 ? 16 : bpp == 16 ? 256 : 4096; }

TEST(DirectGradient, KnownValues)
{
    struct Case {
        std::uint32_t bpp, width, height, x, y, expected;
    };
    // At 32 bits and 640x480, pixel (1, 0) is in column 4096 * 1 / 640 = 6, and (0, 1) in row 4096
    // * 1 / 480 = 8, which gives 8 * 4096 = 32768. The last pixel is in row 4087 and column 4089,
    // hence 0xFF7FF9.
    const Case cases[] = {
        {16, 640, 480, 0, 0, 0},
        {16, 640, 480, 639, 479, 65535},
        {32, 640, 480, 1, 0, 6},
        {32, 640, 480, 0, 1, 32768},
        {32, 640, 480, 639, 479, 0xFF7FF9},
        {8, 640, 480, 639, 479, 255},
    };
    for (const auto& c : cases) {
        Image image(c.bpp, c.width, c.height, static_cast<std::int32_t>(c.width * c.bpp / 8));
        image.Draw();
        EXPECT_EQ(image.At(c.x, c.y), c.expected) << c.bpp << " bits at " << c.x << "," << c.y;
    }
}

TEST(DirectGradient, FourByFourAtEightBits)
{
    Image image(8, 4, 4, 4);
    image.Draw();
    // Each pixel skips four cells both ways, so x adds 4 and y adds 64: pixel (1, 2) is 128 + 4 =
    // 132.
    const std::vector<std::uint8_t> expected = {0,   4,   8,   12,  64,  68,  72,  76,
                                                128, 132, 136, 140, 192, 196, 200, 204};
    EXPECT_EQ(image.bytes, expected);
}

TEST(DirectGradient, EveryValueOnceWhenTheImageHasOnePixelPerCell)
{
    for (std::uint32_t bpp : {8u, 16u}) {
        // With as many pixels as cells on each side no cell is skipped or repeated, so the values
        // count up by one through the image.
        const std::uint32_t side = StepsFor(bpp);
        Image image(bpp, side, side, static_cast<std::int32_t>(side * bpp / 8));
        image.Draw();
        for (std::uint32_t y = 0; y < side; ++y)
            for (std::uint32_t x = 0; x < side; ++x)
                ASSERT_EQ(image.At(x, y), side * y + x) << bpp << " bits at " << x << "," << y;
    }
}

// The generator steps through columns without dividing; it must agree with
// the plain formula at sizes that do not divide evenly and below the grid.
TEST(DirectGradient, MatchesTheFormulaAndLeavesPaddingAlone)
{
    struct Case {
        std::uint32_t bpp, width, height;
        std::int32_t pitch;
    };
    // Pitches 13 and 15 are not whole numbers of pixels, and widths such as 4097 exceed the grid,
    // so that neighbouring pixels share a cell.
    const Case cases[] = {
        {8, 641, 479, 644},   {8, 5, 3, 8},      {8, 1, 1, 1},         {8, 17, 33, 17},
        {16, 641, 479, 1284}, {16, 5, 300, 13},  {16, 3, 1, 6},        {16, 1000, 7, 2000},
        {32, 641, 479, 2564}, {32, 3, 5000, 15}, {32, 4097, 2, 16388}, {32, 1, 4096, 4},
    };
    for (const auto& c : cases) {
        Image image(c.bpp, c.width, c.height, c.pitch);
        image.Draw();
        const std::uint64_t s = StepsFor(c.bpp);
        const unsigned size = c.bpp / 8;
        const std::size_t rowStart = static_cast<std::size_t>(c.pitch) / size * size;
        for (std::uint32_t y = 0; y < c.height; ++y) {
            for (std::uint32_t x = 0; x < c.width; ++x) {
                // Row and column are rounded down separately before they are combined. At 8 bits
                // in a 5x3 image, pixel (3, 2) has row 32 / 3 = 10 and column 48 / 5 = 9, so its
                // value is 16 * 10 + 9 = 169.
                const auto expected =
                    static_cast<std::uint32_t>(s * (s * y / c.height) + s * x / c.width);
                ASSERT_EQ(image.At(x, y), expected)
                    << c.bpp << " bits " << c.width << "x" << c.height << " at " << x << "," << y;
            }
            // Padding bytes: after the row's pixels up to the next row.
            const std::size_t end = std::min(image.bytes.size(), (y + 1) * rowStart);
            for (std::size_t i = y * rowStart + std::size_t{c.width} * size; i < end; ++i)
                ASSERT_EQ(image.bytes[i], kUntouched)
                    << "padding byte " << i << " of " << c.width << "x" << c.height;
        }
        // Bytes lost by cutting the pitch to whole pixels gather behind the last row: 300 rows at
        // pitch 13 but 12 bytes apart leave 300.
        for (std::size_t i = std::size_t{c.height} * rowStart; i < image.bytes.size(); ++i)
            ASSERT_EQ(image.bytes[i], kUntouched) << "tail byte " << i;
    }
}

TEST(DirectGradient, WritesNothingItCannotPlace)
{
    struct Case {
        const char* what;
        std::uint32_t bpp, width, height;
        std::int32_t pitch;
        // Given separately because height times pitch would be zero or negative in some cases,
        // leaving no bytes to check.
        std::size_t bufferBytes;
    };
    // Some rows fail for one reason only: 24 bits has a pitch that fits exactly, 16 * 3 = 48,
    // while 60 bytes fall short of the 64 that 16 pixels need at 32 bits.
    const Case cases[] = {
        {"24 bits", 24, 16, 16, 48, 16 * 48},
        {"zero depth", 0, 16, 16, 16, 256},
        {"4 bits", 4, 16, 16, 8, 128},
        {"15 bits", 15, 16, 16, 32, 512},
        {"64 bits", 64, 4, 4, 32, 128},
        {"zero height", 8, 16, 0, 16, 64},
        {"zero width", 32, 0, 16, 64, 1024},
        {"pitch shorter than a row", 32, 16, 4, 60, 240},
        {"pitch of one byte at 16 bits", 16, 1, 4, 1, 4},
        {"negative pitch", 8, 16, 4, -16, 64},
    };
    for (const auto& c : cases) {
        std::vector<std::uint8_t> bytes(c.bufferBytes, kUntouched);
        DrawDirectGradient(
            bytes.data(), ImageDescription{c.height, c.width, c.pitch, c.bpp, 0xF800, 0x7E0, 0x1F});
        EXPECT_EQ(bytes, std::vector<std::uint8_t>(c.bufferBytes, kUntouched)) << c.what;
    }
}

}  // namespace

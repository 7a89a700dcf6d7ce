/*
 * Checks the reference renderer itself, since a mistake in it would distort whatever is compared
 * with it. Render draws a pattern into a buffer filled with a marker byte, and Word reads single
 * pixels back as numbers. The tests look at sample pixels, at the bytes outside the picture, at
 * descriptions that must change nothing and, by calling FillReferenceRect directly, at clipping.
 */
#include "reference_render.h"
#include "test_palette.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Not zero, so bytes that were cleared can be told from bytes that were never written.
constexpr std::uint8_t kUntouched = 0xA5;
constexpr ChannelMasks kRgb565{0xF800, 0x07E0, 0x001F};

std::vector<std::uint8_t> Render(GdiPattern pattern, std::uint32_t bpp, std::uint32_t width,
                                 std::uint32_t height, std::int32_t pitch,
                                 std::uint8_t before = kUntouched)
{
    const ChannelMasks masks = kRgb565;
    // A negative pitch counts as 0 here and gives an empty buffer, so it never turns into a huge
    // size. The test for negative pitches makes its own buffer instead.
    std::vector<std::uint8_t> buffer(
        std::size_t{height} * static_cast<std::size_t>(pitch > 0 ? pitch : 0), before);
    RenderGdiPatternReference(
        pattern, ImageDescription{height, width, pitch, bpp, masks.red, masks.green, masks.blue},
        testPalette, buffer.data());
    return buffer;
}

// Puts the bytes together lowest first, matching the order in which the renderer stores them; size
// may be 1 to 4.
std::uint32_t Word(const std::vector<std::uint8_t>& bytes, std::size_t at, unsigned size)
{
    std::uint32_t value = 0;
    for (unsigned i = 0; i < size; ++i) value |= std::uint32_t{bytes[at + i]} << (8 * i);
    return value;
}

TEST(ReferenceRender, SamplePixelsAtEachDepth)
{
    struct Case {
        const char* what;
        GdiPattern pattern;
        std::uint32_t bpp, width, height;
        std::int32_t pitch;
        std::uint32_t x, y, expected;
    };
    // The expected levels follow x * 255 / W rounded down: column 4 of 5 gives 204, column 320 of
    // 640 gives 127, and column 639 of 640 gives 254, not 255. The level then passes through the
    // rule for the depth, so 254 fills the whole field at 565, and at 8 bits the value is a
    // palette index. With W=1 the only column has level 0, hence black.
    const Case cases[] = {
        {"grey single row", GdiPattern::ColorBands, 32, 255, 1, 1020, 200, 0, 0xC8C8C8},
        {"last column at W=256", GdiPattern::ColorBands, 32, 256, 480, 1024, 255, 479, 0xFEFEFE},
        {"band 0 is red", GdiPattern::ColorBands, 32, 640, 480, 2560, 639, 0, 0xFE0000},
        {"band 4 is red and blue", GdiPattern::ColorBands, 32, 640, 480, 2560, 639, 274, 0xFE00FE},
        {"blue ramp", GdiPattern::BlueRamp, 32, 640, 480, 2560, 320, 100, 0x00007F},
        {"green ramp at 565", GdiPattern::GreenRamp, 16, 640, 2, 1280, 639, 1, 0x07E0},
        {"red ramp at 565", GdiPattern::RedRamp, 16, 640, 2, 1280, 639, 0, 0xF800},
        {"red ramp at 24 bits", GdiPattern::RedRamp, 24, 5, 2, 20, 4, 1, 204 << 16},
        {"red ramp through the palette", GdiPattern::RedRamp, 8, 256, 4, 256, 255, 3, 249},
        {"dim red through the palette", GdiPattern::RedRamp, 8, 256, 4, 256, 128, 0, 1},
        {"W=1 is black at 8", GdiPattern::ColorBands, 8, 1, 7, 4, 0, 6, 0},
        {"W=1 is black at 32", GdiPattern::GreenRamp, 32, 1, 3, 4, 0, 2, 0},
    };
    for (const auto& c : cases) {
        const auto buffer = Render(c.pattern, c.bpp, c.width, c.height, c.pitch);
        const unsigned size = c.bpp / 8;
        // Rows are found by the pitch and columns by the pixel size, so a renderer that used the
        // width as the row length would fail here.
        EXPECT_EQ(
            Word(buffer, std::size_t{c.y} * static_cast<std::size_t>(c.pitch) + c.x * size, size),
            c.expected)
            << c.what;
    }
}

// Everything outside the W pixels of a row is zero: the columns of the wider
// GDI image and the row padding.
TEST(ReferenceRender, OverwritesTheWholeBufferWithZeroOutsideThePicture)
{
    struct Case {
        std::uint32_t bpp, width, height;
        std::int32_t pitch;
    };
    // Each pitch is larger than the picture's row. At 24 bits, 5 pixels take 15 of 20 bytes,
    // leaving one extra column and 2 bytes of padding; at 32 bits, 600 pixels take 2400 of 2560
    // bytes, leaving 40 extra columns.
    const Case cases[] = {{8, 5, 7, 8}, {16, 5, 7, 12}, {24, 5, 7, 20}, {32, 600, 7, 2560}};
    for (const auto& c : cases) {
        const auto buffer = Render(GdiPattern::ColorBands, c.bpp, c.width, c.height, c.pitch);
        const std::size_t rowBytes = std::size_t{c.width} * (c.bpp / 8);
        for (std::uint32_t y = 0; y < c.height; ++y) {
            const std::size_t row = std::size_t{y} * static_cast<std::size_t>(c.pitch);
            // Band 6 at the last column is non-zero at every depth here.
            if (y == c.height - 1) {
                // Without this check a renderer that only cleared the buffer would pass the test.
                EXPECT_NE(Word(buffer, row + rowBytes - c.bpp / 8, c.bpp / 8), 0u) << c.bpp;
            }
            for (std::size_t i = rowBytes; i < static_cast<std::size_t>(c.pitch); ++i)
                ASSERT_EQ(buffer[row + i], 0) << c.bpp << " bits, row " << y << ", byte " << i;
        }
        // Whatever the buffer held before, every byte is written.
        EXPECT_EQ(Render(GdiPattern::ColorBands, c.bpp, c.width, c.height, c.pitch, 0x5A), buffer)
            << c.bpp;
    }
}

TEST(ReferenceRender, LeavesTheBufferAloneWhereGdiCannotDraw)
{
    struct Case {
        const char* what;
        std::uint32_t bpp;
        std::int32_t pitch;
    };
    const Case cases[] = {
        {"4 bits", 4, 8}, {"12 bits", 12, 24}, {"0 bits", 0, 16}, {"negative pitch", 32, -64}};
    for (const auto& c : cases) {
        // Four rows of 64 bytes fill the buffer exactly, so even a renderer that ignored the sign
        // of the pitch would stay inside it and be noticed by the comparison.
        std::vector<std::uint8_t> buffer(256, kUntouched);
        RenderGdiPatternReference(GdiPattern::RedRamp,
                                  ImageDescription{4, 16, c.pitch, c.bpp, 0, 0, 0}, testPalette,
                                  buffer.data());
        EXPECT_EQ(buffer, std::vector<std::uint8_t>(256, kUntouched)) << c.what;
    }
}

TEST(ReferenceRender, FillsAreClippedToTheImage)
{
    std::vector<std::uint8_t> bits(4 * 3 * 4, 0);
    // The image is 4 pixels wide and 3 high, with 16 bytes per row at 32 bits, so there is no row
    // padding.
    PixelImage image{bits.data(), 4, 3, 16, 32, {}, {}};
    FillReferenceRect(image, {-5, 2, 2, 99}, 0x0000FF);  // red, bottom-left corner
    FillReferenceRect(image, {3, 1, 1, 2}, 0xFFFFFF);    // inverted: nothing
    FillReferenceRect(image, {4, 0, 9, 3}, 0xFFFFFF);    // right of the image: nothing
    std::vector<std::uint8_t> expected(bits.size(), 0);
    // Red is the third byte of a pixel, so the two pixels left after clipping set bytes 34 and 38,
    // in the row that starts at byte 32.
    for (std::size_t x = 0; x < 2; ++x) expected[2 * 16 + x * 4 + 2] = 0xFF;
    EXPECT_EQ(bits, expected);
}

}  // namespace

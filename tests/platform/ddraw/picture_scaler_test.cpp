// The full-screen picture must come out exactly as pixman's own scaled,
// converting copy (stretch_blit) makes it, pixel for pixel, for every
// source format and for sizes that shrink, grow and keep.
#include "picture_scaler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using orva_ddraw::Format;
using orva_ddraw::PixelView;

struct Buffer {
    Buffer(int width, int height, Format format)
        : width(width),
          height(height),
          format(format),
          pitch((width * orva_ddraw::bytes_per_pixel(format) + 3) / 4 * 4),
          bytes(std::size_t(pitch) * height + 4)
    {
    }
    PixelView View(const orva_ddraw::PaletteColors* palette = nullptr)
    {
        return {bytes.data(), width, height, pitch, format, palette};
    }
    int width, height;
    Format format;
    int pitch;
    std::vector<std::uint8_t> bytes;
};

// Every value a pixel can take shows up, spread unevenly over the image.
void FillPattern(Buffer& buffer)
{
    std::uint32_t seed = 12345;
    for (auto& byte : buffer.bytes) {
        seed = seed * 1103515245u + 12345u;
        byte = std::uint8_t(seed >> 16);
    }
}

std::vector<std::uint32_t> Rgb(const Buffer& picture)
{
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t p;
            std::memcpy(&p, picture.bytes.data() + std::size_t(y) * picture.pitch + x * 4, 4);
            pixels.push_back(p & 0x00FFFFFFu);
        }
    return pixels;
}

orva_ddraw::PaletteColors ScatteredPalette()
{
    orva_ddraw::PaletteColors colours{};
    for (int i = 0; i < 256; ++i) colours[i] = std::uint32_t(i * 2654435761u) & 0x00FFFFFFu;
    return colours;
}

TEST(PictureScaler, MatchesPixmanForEveryFormatAndSize)
{
    struct Size {
        int srcWidth, srcHeight, dstWidth, dstHeight;
    };
    const Size sizes[] = {{640, 480, 1920, 1080},
                          {640, 480, 1280, 1024},
                          {1024, 768, 1920, 1080},
                          {320, 200, 1280, 1024},
                          {1920, 1080, 1280, 1024},
                          {640, 480, 640, 480},
                          {7, 5, 13, 11},
                          {13, 11, 7, 5},
                          {1, 1, 3, 2},
                          {800, 600, 799, 601},
                          {640, 480, 1920, 1440},
                          {960, 540, 1920, 1080},
                          {320, 240, 1280, 960},
                          {640, 480, 1280, 480},
                          // Large enough to be converted in bands on several threads.
                          {1920, 1080, 1920, 1080},
                          {1366, 768, 3840, 2160},
                          {1921, 1081, 3840, 2160}};
    const orva_ddraw::PaletteColors palette = ScatteredPalette();
    for (Format format : {Format::Palette8, Format::Rgb565, Format::Xrgb8888, Format::Rgb888}) {
        for (const Size& size : sizes) {
            SCOPED_TRACE(::testing::Message()
                         << "format " << int(format) << ", " << size.srcWidth << "x"
                         << size.srcHeight << " -> " << size.dstWidth << "x" << size.dstHeight);
            Buffer source(size.srcWidth, size.srcHeight, format);
            FillPattern(source);
            Buffer expected(size.dstWidth, size.dstHeight, Format::Xrgb8888);
            Buffer actual(size.dstWidth, size.dstHeight, Format::Xrgb8888);
            ASSERT_TRUE(orva_ddraw::scale_to_xrgb(expected.View(), source.View(&palette)));
            ASSERT_TRUE(orva_ddraw::scale_into_picture(actual.View(), source.View(&palette)));
            EXPECT_EQ(Rgb(actual), Rgb(expected));
        }
    }
}

// Without a palette of its own an 8-bit front buffer shows the default one,
// and a session that changes size gets the new mapping, not the old one.
TEST(PictureScaler, DefaultPaletteAndChangingSizes)
{
    for (int round = 0; round < 2; ++round) {
        for (const int width : {640, 800}) {
            Buffer source(width, 480, Format::Palette8);
            FillPattern(source);
            Buffer expected(1920, 1080, Format::Xrgb8888);
            Buffer actual(1920, 1080, Format::Xrgb8888);
            ASSERT_TRUE(orva_ddraw::scale_to_xrgb(expected.View(), source.View()));
            ASSERT_TRUE(orva_ddraw::scale_into_picture(actual.View(), source.View()));
            EXPECT_EQ(Rgb(actual), Rgb(expected)) << width;
        }
    }
}

}  // namespace

// Writes what the test window should show as a binary PPM on stdout, for the
// script tests that check screenshots:
//   expected_picture_ppm WIDTH HEIGHT BITS
// The windowed test's gradient at that size, drawn at BITS per pixel (the
// desktop's 32 when windowed), in the colours the screen shows.
#include <cstdio>
#include <cstdlib>

#include "expected_picture.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT BITS\n", argv[0]);
        return 2;
    }
    const long width = std::strtol(argv[1], nullptr, 10);
    const long height = std::strtol(argv[2], nullptr, 10);
    const long bits = std::strtol(argv[3], nullptr, 10);
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384 ||
        (bits != 8 && bits != 16 && bits != 32)) {
        std::fprintf(stderr, "%s: no picture of %s x %s at %s bits\n", argv[0], argv[1], argv[2],
                     argv[3]);
        return 2;
    }
    const SourcePicture picture(Picture::Gradient(), std::uint32_t(width), std::uint32_t(height),
                                std::uint32_t(bits));
    std::printf("P6\n%ld %ld\n255\n", width, height);
    for (std::uint32_t y = 0; y < picture.height(); ++y)
        for (std::uint32_t x = 0; x < picture.width(); ++x) {
            const std::uint32_t c = picture.ScreenColourAt(x, y);
            const unsigned char rgb[3] = {static_cast<unsigned char>(c >> 16),
                                          static_cast<unsigned char>(c >> 8),
                                          static_cast<unsigned char>(c)};
            std::fwrite(rgb, 1, 3, stdout);
        }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

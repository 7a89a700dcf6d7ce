// The geometry and pixel format of a locked surface, as the pattern
// generators read them: a buffer of height x pitch bytes, row 0 first.
#pragma once

#include <cstdint>

struct ImageDescription {
    std::uint32_t height = 0;
    std::uint32_t width = 0;
    std::int32_t pitch = 0;  // bytes from one row to the next
    std::uint32_t bitsPerPixel = 0;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
};

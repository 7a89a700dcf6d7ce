// The display modes the frame loop is measured in, and the names of cases.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

struct BenchMode {
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bpp;
};

inline constexpr BenchMode kBenchModes[] = {{640, 480, 8},    {640, 480, 16},   {640, 480, 32},
                                            {1024, 768, 16},  {1920, 1080, 32}, {3840, 2160, 8},
                                            {3840, 2160, 16}, {3840, 2160, 32}};

inline std::string ModeName(const BenchMode& mode)
{
    return std::to_string(mode.width) + "x" + std::to_string(mode.height) + "x" +
           std::to_string(mode.bpp);
}

// Bytes of one surface of the mode: rows of whole words, as the layer lays them.
inline std::size_t SurfaceBytes(const BenchMode& mode)
{
    const std::size_t rowBytes = (std::size_t(mode.width) * (mode.bpp / 8) + 3) / 4 * 4;
    return rowBytes * mode.height;
}

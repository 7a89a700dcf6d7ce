#include "direct_gradient.h"

#include <cstring>

namespace {

void StoreLittleEndian(std::uint8_t* at, std::uint32_t value, unsigned bytes)
{
    for (unsigned i = 0; i < bytes; ++i)
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// One row of the grid: band * steps + floor(steps * x / width), stepping the
// quotient and remainder instead of dividing per pixel.
void WriteRow(std::uint8_t* row, std::uint32_t width, unsigned bytes, std::uint32_t steps,
              std::uint32_t band)
{
    const std::uint64_t quotientStep = steps / width;
    const std::uint64_t remainderStep = steps % width;
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
    const std::uint32_t bandBase = band * steps;
    for (std::uint32_t x = 0; x < width; ++x) {
        StoreLittleEndian(row + std::size_t{x} * bytes, bandBase + static_cast<std::uint32_t>(quotient),
                          bytes);
        quotient += quotientStep;
        remainder += remainderStep;
        if (remainder >= width) {
            remainder -= width;
            ++quotient;
        }
    }
}

} // namespace

void DrawDirectGradient(std::uint8_t* buffer, const ImageDescription& description)
{
    std::uint32_t steps = 0;
    switch (description.bitsPerPixel) {
    case 8: steps = 16; break;
    case 16: steps = 256; break;
    case 32: steps = 4096; break;
    default: return;
    }
    const unsigned bytes = description.bitsPerPixel / 8;
    const std::uint32_t width = description.width;
    const std::uint32_t height = description.height;
    if (buffer == nullptr || width == 0 || height == 0 || description.pitch < 0)
        return;
    // Word-indexed rows start at (pitch / bytes) * bytes; a row must fit there
    // or the rows would overlap and the last one run past the buffer.
    const std::size_t rowStride = static_cast<std::size_t>(description.pitch) / bytes * bytes;
    const std::size_t rowBytes = std::size_t{width} * bytes;
    if (rowStride < rowBytes)
        return;

    std::uint8_t* previousRow = nullptr;
    std::uint64_t previousBand = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = buffer + std::size_t{y} * rowStride;
        const std::uint64_t band = std::uint64_t{steps} * y / height;
        if (previousRow != nullptr && band == previousBand)
            std::memcpy(row, previousRow, rowBytes);
        else
            WriteRow(row, width, bytes, steps, static_cast<std::uint32_t>(band));
        previousRow = row;
        previousBand = band;
    }
}

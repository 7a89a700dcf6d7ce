#include "direct_gradient.h"

#include <bit>
#include <cstring>
#include <vector>

namespace {

template <class Word>
void StoreLittleEndian(std::uint8_t* at, std::uint32_t value)
{
    if constexpr (std::endian::native == std::endian::little) {
        const auto word = static_cast<Word>(value);
        std::memcpy(at, &word, sizeof word);
    } else {
        for (std::size_t i = 0; i < sizeof(Word); ++i)
            at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// floor(steps * x / width) for every column, stepping quotient and remainder
// instead of dividing per pixel. Every term is below steps, so it fits the
// pixel word.
template <class Word>
std::vector<Word> ColumnTerms(std::uint32_t width, std::uint32_t steps)
{
    std::vector<Word> terms(width);
    const std::uint64_t quotientStep = steps / width;
    const std::uint64_t remainderStep = steps % width;
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
    for (std::uint32_t x = 0; x < width; ++x) {
        terms[x] = static_cast<Word>(quotient);
        quotient += quotientStep;
        remainder += remainderStep;
        if (remainder >= width) {
            remainder -= width;
            ++quotient;
        }
    }
    return terms;
}

// One row: base + the column term of every pixel. The sum never carries past
// the word (base is a multiple of steps, below steps * steps), so it is done
// sixteen bytes at a time where the byte order allows.
template <class Word>
void StoreRow(std::uint8_t* row, const Word* columns, std::uint32_t width, Word base)
{
    std::uint32_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        typedef Word Lanes __attribute__((vector_size(16)));
        static_assert(sizeof(Lanes) == 16);
        constexpr std::uint32_t lanes = 16 / sizeof(Word);
        const Lanes bases = Lanes{} + base;
        for (; x + lanes <= width; x += lanes) {
            Lanes values;
            std::memcpy(&values, columns + x, sizeof values);
            values += bases;
            std::memcpy(row + std::size_t{x} * sizeof(Word), &values, sizeof values);
        }
    }
    for (; x < width; ++x)
        StoreLittleEndian<Word>(row + std::size_t{x} * sizeof(Word), Word(base + columns[x]));
}

template <class Word>
void DrawRows(std::uint8_t* buffer, std::uint32_t width, std::uint32_t height,
              std::size_t rowStride, std::uint32_t steps)
{
    const std::vector<Word> columns = ColumnTerms<Word>(width, steps);
    const std::size_t rowBytes = std::size_t{width} * sizeof(Word);
    const std::uint8_t* previousRow = nullptr;
    std::uint64_t previousBand = 0;
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint8_t* row = buffer + std::size_t{y} * rowStride;
        const std::uint64_t band = std::uint64_t{steps} * y / height;
        if (previousRow != nullptr && band == previousBand)
            std::memcpy(row, previousRow, rowBytes);
        else
            StoreRow<Word>(row, columns.data(), width, static_cast<Word>(band * steps));
        previousRow = row;
        previousBand = band;
    }
}

}  // namespace

void DrawDirectGradient(std::uint8_t* buffer, const ImageDescription& description)
{
    const std::uint32_t bpp = description.bitsPerPixel;
    if (bpp != 8 && bpp != 16 && bpp != 32) return;
    const unsigned bytes = bpp / 8;
    const std::uint32_t width = description.width;
    const std::uint32_t height = description.height;
    if (buffer == nullptr || width == 0 || height == 0 || description.pitch < 0) return;
    // Rows start at (pitch / bytes) * bytes, the word index the pixels are
    // placed by; a row must fit there or rows would overlap and the last one
    // run past the buffer.
    const std::size_t rowStride = static_cast<std::size_t>(description.pitch) / bytes * bytes;
    if (rowStride < std::size_t{width} * bytes) return;

    switch (bpp) {
    case 8: DrawRows<std::uint8_t>(buffer, width, height, rowStride, 16); break;
    case 16: DrawRows<std::uint16_t>(buffer, width, height, rowStride, 256); break;
    case 32: DrawRows<std::uint32_t>(buffer, width, height, rowStride, 4096); break;
    }
}

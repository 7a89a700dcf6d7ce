/*
 * Builds the 256-entry palette at compile time: the computed cube first, then the twenty fixed
 * colours at both ends.
 */
#include "test_palette.h"

namespace {

constexpr std::array<PaletteColor, 256> MakeTestPalette()
{
    std::array<PaletteColor, 256> palette{};
    // Red steps fastest, then green, then blue. Entry 77 gets red 5 * 32 = 160, green 1 * 32 = 32
    // and blue 1 * 64 = 64.
    for (unsigned i = 10; i < 246; ++i) {
        palette[i].red = static_cast<std::uint8_t>((i % 8) * 32);
        palette[i].green = static_cast<std::uint8_t>((i / 8 % 8) * 32);
        palette[i].blue = static_cast<std::uint8_t>((i / 64) * 64);
    }
    constexpr PaletteColor low[10] = {
        {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},   {128, 128, 0, 0},
        {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0}, {192, 192, 192, 0},
        {160, 160, 160, 0}, {240, 240, 240, 0},
    };
    constexpr PaletteColor high[10] = {
        {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},
        {0, 255, 0, 0},     {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},
        {0, 255, 255, 0},   {255, 255, 255, 0},
    };
    for (unsigned i = 0; i < 10; ++i) {
        palette[i] = low[i];
        palette[246 + i] = high[i];
    }
    return palette;
}

}  // namespace

// constinit rules out dynamic initialisation, so static initialisers elsewhere find the table
// filled.
constinit const std::array<PaletteColor, 256> testPalette = MakeTestPalette();

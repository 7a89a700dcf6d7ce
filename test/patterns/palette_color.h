// One palette colour, byte for byte a PALETTEENTRY (red, green, blue, flags),
// so a table of them can be handed to CreatePalette as it is.
#pragma once

#include <cstdint>

struct PaletteColor {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t flags = 0;
};
static_assert(sizeof(PaletteColor) == 4);

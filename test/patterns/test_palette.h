// The 256 colours the flip test attaches to its surfaces at 8 bits per pixel:
// twenty fixed colours at 0-9 and 246-255, a 3-3-2 colour cube in between.
#pragma once

#include "palette_color.h"

#include <array>

extern const std::array<PaletteColor, 256> testPalette;

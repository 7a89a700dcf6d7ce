/*
 * Scales template coordinates to pixels, with base units derived from a measured alphabet.
 */
#include "dialog_units.h"

#include <cstdint>

namespace orva::dialog {
namespace {

// a * b / c rounded half away from zero, as mul_div does.
int mul_div(int a, int b, int c)
{
    if (c == 0) return 0;
    std::int64_t product = std::int64_t(a) * b;
    bool negative = (product < 0) != (c < 0);
    std::int64_t magnitude = (product < 0 ? -product : product);
    std::int64_t divisor = c < 0 ? -std::int64_t(c) : c;
    // Half the divisor is added before dividing: 5 units at base.x 6 give (30 + 2) / 4 = 8.
    std::int64_t rounded = (magnitude + divisor / 2) / divisor;
    return int(negative ? -rounded : rounded);
}

}  // namespace

BaseUnits base_units_from_font(int alphabetWidth, int height)
{
    // Rounds the average of 52 letters: a width of 338 gives 13, then 14 / 2 = 7.
    BaseUnits base{(alphabetWidth / 26 + 1) / 2, height};
    if (base.x < 1) base.x = 1;
    if (base.y < 1) base.y = 1;
    return base;
}

int horizontal_pixels(BaseUnits base, int du) { return mul_div(du, base.x, 4); }
int vertical_pixels(BaseUnits base, int du) { return mul_div(du, base.y, 8); }

PixelRect to_pixels(BaseUnits base, int x, int y, int cx, int cy)
{
    // Sizes are rounded independently of positions, so touching controls may differ by a pixel.
    return {horizontal_pixels(base, x), vertical_pixels(base, y), horizontal_pixels(base, cx),
            vertical_pixels(base, cy)};
}

}  // namespace orva::dialog

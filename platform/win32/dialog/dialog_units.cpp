#include "dialog_units.h"

#include <cstdint>

namespace orva::dialog {
namespace {

// a * b / c rounded half away from zero, as MulDiv does.
int MulDiv(int a, int b, int c)
{
    if (c == 0) return 0;
    std::int64_t product = std::int64_t(a) * b;
    bool negative = (product < 0) != (c < 0);
    std::int64_t magnitude = (product < 0 ? -product : product);
    std::int64_t divisor = c < 0 ? -std::int64_t(c) : c;
    std::int64_t rounded = (magnitude + divisor / 2) / divisor;
    return int(negative ? -rounded : rounded);
}

}  // namespace

BaseUnits BaseUnitsFromFont(int alphabetWidth, int height)
{
    BaseUnits base{(alphabetWidth / 26 + 1) / 2, height};
    if (base.x < 1) base.x = 1;
    if (base.y < 1) base.y = 1;
    return base;
}

int HorizontalPixels(BaseUnits base, int du) { return MulDiv(du, base.x, 4); }
int VerticalPixels(BaseUnits base, int du) { return MulDiv(du, base.y, 8); }

PixelRect ToPixels(BaseUnits base, int x, int y, int cx, int cy)
{
    return {HorizontalPixels(base, x), VerticalPixels(base, y), HorizontalPixels(base, cx),
            VerticalPixels(base, cy)};
}

}  // namespace orva::dialog

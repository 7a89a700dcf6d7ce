#include "palette_matcher.h"

#include <cstring>

#include "dib_layout.h"

namespace orva::gdi {

PaletteMatcher::PaletteMatcher(std::vector<RGBQUAD> colors) : colors_(std::move(colors)) {}

std::uint8_t PaletteMatcher::Match(COLORREF color)
{
    const std::uint32_t rgb = color & 0xFFFFFFu;
    Entry& slot = cache_[(rgb * 2654435761u) >> 20];
    if (slot.key != rgb + 1) {
        slot.key = rgb + 1;
        slot.index = NearestColorIndex(colors_.data(), colors_.size(), GetRValue(rgb),
                                       GetGValue(rgb), GetBValue(rgb));
    }
    return slot.index;
}

bool PaletteMatcher::HasColors(const std::vector<RGBQUAD>& colors) const
{
    return colors.size() == colors_.size() &&
           std::memcmp(colors.data(), colors_.data(), colors.size() * sizeof(RGBQUAD)) == 0;
}

}  // namespace orva::gdi

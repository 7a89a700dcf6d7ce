#include "palette_matcher.h"

#include <algorithm>
#include <cstring>

#include "dib_layout.h"

namespace orva::gdi {

PaletteMatcher::PaletteMatcher(std::vector<RGBQUAD> colors)
    : colors_(std::move(colors)), cache_(kSlots)
{
}

std::uint8_t PaletteMatcher::Match(COLORREF color)
{
    const std::uint32_t rgb = color & 0xFFFFFFu;
    const std::uint32_t key = rgb + 1;
    std::size_t slot = ((rgb * 2654435761u) >> 19) & (kSlots - 1);
    for (;; slot = (slot + 1) & (kSlots - 1)) {
        const Entry& entry = cache_[slot];
        if (entry.key == key) return entry.index;
        if (entry.key == 0) break;
    }
    const std::uint8_t index = NearestColorIndex(colors_.data(), colors_.size(), GetRValue(rgb),
                                                 GetGValue(rgb), GetBValue(rgb));
    if (used_ >= kSlots / 2) {
        std::fill(cache_.begin(), cache_.end(), Entry{});
        used_ = 0;
        slot = ((rgb * 2654435761u) >> 19) & (kSlots - 1);
        while (cache_[slot].key != 0) slot = (slot + 1) & (kSlots - 1);
    }
    cache_[slot] = {key, index};
    ++used_;
    return index;
}

bool PaletteMatcher::HasColors(const std::vector<RGBQUAD>& colors) const
{
    return colors.size() == colors_.size() &&
           std::memcmp(colors.data(), colors_.data(), colors.size() * sizeof(RGBQUAD)) == 0;
}

}  // namespace orva::gdi

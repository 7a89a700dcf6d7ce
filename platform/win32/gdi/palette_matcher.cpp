/*
 * Answers a colour with its index from nearest_color_index, kept in a hash table that threads
 * share without a lock. A lookup probes from the colour's home slot to a match or an empty slot,
 * and a miss is computed and stored. Relaxed atomics suffice because an entry carries its own key,
 * and a lost one is just computed again.
 */
#include "palette_matcher.h"

#include <algorithm>
#include <cstring>

#include "dib_layout.h"

namespace orva::gdi {

PaletteMatcher::PaletteMatcher(std::vector<RGBQUAD> colors)
    : colors_(std::move(colors)), cache_(new std::atomic<std::uint64_t>[kSlots])
{
    for (std::size_t i = 0; i < kSlots; ++i) cache_[i].store(0, std::memory_order_relaxed);
}

std::uint8_t PaletteMatcher::match(COLORREF color)
{
    const std::uint32_t rgb = color & 0xFFFFFFu;
    // Without the + 1, black with index 0 would be stored as 0 and read as empty.
    const std::uint64_t key = std::uint64_t{rgb} + 1;
    // The product wraps at 32 bits and the shift keeps its top 13, one per slot of 8192: colour 1
    // lands in slot 5062. Another kSlots needs another shift.
    const std::size_t home = ((rgb * 2654435761u) >> 19) & (kSlots - 1);
    std::size_t slot = home;
    for (std::size_t probes = 0; probes < kSlots; ++probes, slot = (slot + 1) & (kSlots - 1)) {
        const std::uint64_t entry = cache_[slot].load(std::memory_order_relaxed);
        if ((entry >> 8) == key) return static_cast<std::uint8_t>(entry);
        if (entry == 0) break;
    }
    const std::uint8_t index = nearest_color_index(colors_.data(), colors_.size(), GetRValue(rgb),
                                                   GetGValue(rgb), GetBValue(rgb));
    // The 4097th counted miss empties the table. Storing must then restart at home, since lookups
    // stop at the first empty slot.
    if (used_.fetch_add(1, std::memory_order_relaxed) >= kSlots / 2) {
        for (std::size_t i = 0; i < kSlots; ++i) cache_[i].store(0, std::memory_order_relaxed);
        used_.store(1, std::memory_order_relaxed);
        slot = home;
    }
    for (std::size_t probes = 0; probes < kSlots; ++probes, slot = (slot + 1) & (kSlots - 1)) {
        const std::uint64_t entry = cache_[slot].load(std::memory_order_relaxed);
        if (entry == 0 || (entry >> 8) == key) {
            cache_[slot].store(key << 8 | index, std::memory_order_relaxed);
            break;
        }
    }
    return index;
}

bool PaletteMatcher::hasColors(const std::vector<RGBQUAD>& colors) const
{
    // Order matters, and so does each entry's reserved byte.
    return colors.size() == colors_.size() &&
           std::memcmp(colors.data(), colors_.data(), colors.size() * sizeof(RGBQUAD)) == 0;
}

}  // namespace orva::gdi

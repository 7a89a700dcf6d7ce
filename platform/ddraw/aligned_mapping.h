// Private anonymous mappings that start on a multiple of an alignment, so
// that huge pages can back them whole.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace orva_ddraw {

inline constexpr std::size_t kHugePageBytes = std::size_t(2) * 1024 * 1024;

// `length` bytes from an address that is a multiple of `align` (a power of
// two, a page at least); null when the mapping fails. Undone by munmap of
// the same length.
inline std::uint8_t* map_aligned(std::size_t length, std::size_t align, int protection,
                                 int flags = 0)
{
    // One alignment more than needed, then the unaligned ends are given back.
    const std::size_t reserved = length + align;
    void* start = mmap(nullptr, reserved, protection, MAP_PRIVATE | MAP_ANONYMOUS | flags, -1, 0);
    if (start == MAP_FAILED) return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t aligned = (address + align - 1) / align * align;
    if (aligned > address) munmap(start, aligned - address);
    if (address + reserved > aligned + length)
        munmap(reinterpret_cast<void*>(aligned + length), address + reserved - aligned - length);
    return reinterpret_cast<std::uint8_t*>(aligned);
}

}  // namespace orva_ddraw

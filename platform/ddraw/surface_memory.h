// Memory for surface pixels. Large surfaces are mappings of their own,
// aligned to and marked for huge pages: a full-screen copy then misses the
// TLB once per 2 MB instead of once per 4 KB, and its pages are faulted in
// 512 at a time.
#pragma once

#include <cstddef>
#include <cstdint>

#include "aligned_mapping.h"

namespace orva_ddraw {

// Zeroed memory of `bytes`, 2 MB aligned and marked for huge pages from
// kHugePageBytes on; null when memory cannot be had.
std::uint8_t* allocate_surface_bits(std::size_t bytes);
// Gives back memory from allocate_surface_bits of the same `bytes`.
void free_surface_bits(std::uint8_t* bits, std::size_t bytes);

}  // namespace orva_ddraw

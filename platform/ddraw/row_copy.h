// Copies rows of bytes between two pictures of different pitches. A copy
// that would push most of what the caches hold out of them goes around
// them: what it writes is read again only at a later refresh, or by the
// display server.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orva_ddraw {

void copy_rows(std::uint8_t* dst, std::size_t dstPitch, const std::uint8_t* src,
               std::size_t srcPitch, std::size_t rowBytes, int rows);

}  // namespace orva_ddraw

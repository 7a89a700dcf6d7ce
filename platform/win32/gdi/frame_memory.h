// Memory for DIB section bits. A program that builds the same DIB section
// every frame gets the block of the last one back, zeroed, instead of fresh
// pages from the kernel; large blocks are backed by huge pages, so tall
// one-pixel columns do not miss the TLB on every row.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orva::gdi {

// A zeroed block of at least `bytes`; null when memory cannot be had.
std::uint8_t* acquire_dib_bits(std::size_t bytes);
// Gives a block from acquire_dib_bits back; it may serve the next request.
void release_dib_bits(std::uint8_t* bits, std::size_t bytes);

}  // namespace orva::gdi

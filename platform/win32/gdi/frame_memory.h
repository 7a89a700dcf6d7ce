// Memory for DIB section bits. A program that builds the same DIB section
// every frame gets the block of the last one back instead of fresh pages
// from the kernel; large blocks are backed by huge pages, so tall
// one-pixel columns do not miss the TLB on every row.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orva::gdi {

// A zeroed block of at least `bytes`; null when memory cannot be had.
std::uint8_t* acquire_dib_bits(std::size_t bytes);
// Gives a block from acquire_dib_bits back; it may serve the next request.
void release_dib_bits(std::uint8_t* bits, std::size_t bytes);

// A block for a batched DIB section: the program's view (`bits`, which the
// layer may protect whole) and the layer's own view of the same pages
// (`alias`, always writable). Its bytes are left as the last user left
// them: the batch writes every one.
struct SharedDibBlock {
    std::uint8_t* bits = nullptr;
    std::uint8_t* alias = nullptr;
    std::size_t capacity = 0;  // whole pages; whole 2 MB blocks from 2 MB up
    bool closed = false;       // `bits` is protected against every access
};

// A block of at least `bytes`, its view closed; capacity 0 when none can be had.
SharedDibBlock acquire_shared_dib_block(std::size_t bytes);
void release_shared_dib_block(const SharedDibBlock& block);

}  // namespace orva::gdi

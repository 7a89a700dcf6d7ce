// Memory for DIB section bits. A program that builds the same DIB section
// every frame gets the block of the last one back instead of fresh pages
// from the kernel; large blocks are backed by huge pages, so tall
// one-pixel columns do not miss the TLB on every row.
#pragma once

#include <cstddef>
#include <cstdint>

namespace orva::gdi {

// A program that allocates and frees a whole picture every frame (its
// pattern buffer, a DIB section) would otherwise have each block mapped
// afresh and faulted in page by page, then handed back to the kernel when
// freed. Blocks up to the allocator's largest threshold (a 3840x2160x32
// picture fits) stay in the heap, and a freed top of the heap up to half a
// gigabyte is kept for the next frame. Process-wide: the layer's start-up
// takes it for the processes that draw frames.
void keep_frame_blocks_in_the_heap();
// Once, in a process that keeps frames in the heap: marks the heap as it
// now is for huge pages and makes its resident part huge pages. The first
// DIB section of 16 MB or more calls it. The program's whole-picture buffer
// is in the heap by then, and is given back at the same place every frame;
// a 3840x2160x32 copy through small pages runs about a fifth slower. Below
// that size the gain does not pay for the heap's small objects each making
// a whole huge page resident.
void back_the_heap_with_huge_pages();

// A zeroed block of at least `bytes`; null when memory cannot be had.
std::uint8_t* acquire_dib_bits(std::size_t bytes);
// Gives a block from acquire_dib_bits back; it may serve the next request.
void release_dib_bits(std::uint8_t* bits, std::size_t bytes);

// A block for a batched DIB section: the program's view (`bits`), which the
// layer may close whole. Where the machine has protection keys, a key closes
// the bits to every thread but one that is storing a batch (within a
// BatchStoreAccess), so the batch is stored in place. Elsewhere the bits are
// closed to all, the batch is stored into `staging`, pages of the same size,
// and publishing moves those over `bits` in one step through `spare`, an
// empty range; the pages `bits` had become the next staging ones. Either
// way no thread ever sees half a batch. Bytes are left as the last user
// left them: a batch writes every one.
struct BatchDibBlock {
    std::uint8_t* bits = nullptr;
    std::uint8_t* staging = nullptr;  // null where a key closes the bits
    std::uint8_t* spare = nullptr;
    std::size_t capacity = 0;  // whole pages; whole 2 MB blocks from 2 MB up
    bool closed = false;       // `bits` refuses the program's every access
};

// A block of at least `bytes`; capacity 0 when none can be had.
BatchDibBlock acquire_batch_dib_block(std::size_t bytes);
void release_batch_dib_block(const BatchDibBlock& block);
// Closes the bits; false when they cannot be closed.
bool close_batch_bits(BatchDibBlock& block);
// Opens closed bits as they are, with nothing stored.
void open_batch_bits(BatchDibBlock& block);
// Where a batch is stored: the staging pages, or the bits themselves.
std::uint8_t* batch_store_target(const BatchDibBlock& block);
// Lets the calling thread write closed bits while it lives; each thread
// storing part of a batch holds one. Allocates nothing.
class BatchStoreAccess {
public:
    BatchStoreAccess();
    ~BatchStoreAccess();
    BatchStoreAccess(const BatchStoreAccess&) = delete;
    BatchStoreAccess& operator=(const BatchStoreAccess&) = delete;

private:
    int key_;
    int rights_ = 0;
};
// Makes the stored batch the bits, open; allocates nothing (a signal
// handler calls it).
void publish_staged_bits(BatchDibBlock& block, std::size_t bytes);

}  // namespace orva::gdi

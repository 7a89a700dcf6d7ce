#include "frame_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "aligned_mapping.h"

namespace orva::gdi {

namespace {

constexpr std::size_t kHugePage = orva_ddraw::kHugePageBytes;
constexpr std::size_t kSpareBlocks = 2;
// A picture this large marks the heap for huge pages
// (back_the_heap_with_huge_pages).
constexpr std::size_t kLargeFrame = std::size_t(16) << 20;

struct Block {
    std::uint8_t* bits = nullptr;
    std::size_t capacity = 0;
};

std::size_t capacity_for(std::size_t bytes)
{
    if (bytes < kHugePage) return bytes == 0 ? 1 : bytes;
    return (bytes + kHugePage - 1) / kHugePage * kHugePage;
}

std::mutex spareMutex;
Block spares[kSpareBlocks];  // most recently freed first

// A range of its own, aligned so that huge pages move whole.
std::uint8_t* reserve_range(std::size_t capacity, int protection, int flags = MAP_NORESERVE)
{
    const std::size_t align = capacity >= kHugePage ? kHugePage : 4096;
    return orva_ddraw::map_aligned(capacity, align, protection, flags);
}

// Faulted in now, as huge pages where they can be, so a steady frame takes
// no page fault.
std::uint8_t* resident_range(std::size_t capacity, int flags = MAP_NORESERVE)
{
    std::uint8_t* bits = reserve_range(capacity, PROT_READ | PROT_WRITE, flags);
    if (bits == nullptr) return nullptr;
    if (capacity >= kHugePage) madvise(bits, capacity, MADV_HUGEPAGE);
    for (std::size_t offset = 0; offset < capacity; offset += 4096) bits[offset] = 0;
    return bits;
}

// A large block is a mapping of its own, aligned to huge pages and marked
// for them before it is first touched: heap memory already faulted in as
// small pages would stay small. Its pages are reserved, so a failed map is
// an error here and not a fault later.
std::uint8_t* new_block(std::size_t capacity)
{
    if (capacity < kHugePage) return static_cast<std::uint8_t*>(std::calloc(capacity, 1));
    return resident_range(capacity, 0);
}

void free_block(const Block& block)
{
    if (block.capacity < kHugePage)
        std::free(block.bits);
    else
        munmap(block.bits, block.capacity);
}

// Where the heap began when frames were first kept in it; 0 in a process
// that keeps none.
std::atomic<std::uintptr_t> frameHeapStart{0};

// Not in every C library's headers yet.
#ifndef MADV_COLLAPSE
constexpr int MADV_COLLAPSE = 25;
#endif

}  // namespace

void keep_frame_blocks_in_the_heap()
{
    constexpr int kLargestMmapThreshold = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargestMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, 16 * kLargestMmapThreshold);
    frameHeapStart = reinterpret_cast<std::uintptr_t>(sbrk(0));
}

void back_the_heap_with_huge_pages()
{
    static std::once_flag once;
    std::call_once(once, [] {
        const std::uintptr_t start = frameHeapStart;
        const auto top = reinterpret_cast<std::uintptr_t>(sbrk(0));
        const std::uintptr_t begin = (start + kHugePage - 1) / kHugePage * kHugePage;
        const std::uintptr_t end = top / kHugePage * kHugePage;
        if (start == 0 || end <= begin) return;
        void* range = reinterpret_cast<void*>(begin);
        if (madvise(range, end - begin, MADV_HUGEPAGE) != 0) return;
        // What is resident now becomes huge pages at once, not when the
        // kernel's collector passes; a kernel without the call leaves that
        // to the collector.
        madvise(range, end - begin, MADV_COLLAPSE);
    });
}

std::uint8_t* acquire_dib_bits(std::size_t bytes)
{
    const std::size_t capacity = capacity_for(bytes);
    {
        std::lock_guard lock(spareMutex);
        for (Block& spare : spares) {
            if (spare.bits == nullptr || spare.capacity != capacity) continue;
            std::uint8_t* bits = spare.bits;
            spare = {};
            std::memset(bits, 0, bytes);
            return bits;
        }
    }
    return new_block(capacity);
}

void release_dib_bits(std::uint8_t* bits, std::size_t bytes)
{
    if (bits == nullptr) return;
    Block freed{bits, capacity_for(bytes)};
    {
        std::lock_guard lock(spareMutex);
        for (Block& spare : spares) {
            std::swap(spare, freed);
            if (freed.bits == nullptr) return;
        }
    }
    free_block(freed);  // the oldest spare, when all places were taken
}

namespace {

std::size_t batch_capacity_for(std::size_t bytes)
{
    const std::size_t unit = bytes >= kHugePage ? kHugePage : 4096;
    return (std::max<std::size_t>(bytes, 1) + unit - 1) / unit * unit;
}

// The protection key that closes pending bits to every thread but one
// storing a batch: -1 where the machine has none (or ORVA_GDI_BATCH_KEYS=0),
// and bits are closed to all and stored through staging pages instead.
// ThreadSanitizer notes a load before it faults: a batch stored in place
// would show as a race with every thread that faulted on the bits.
#if defined(__SANITIZE_THREAD__)
constexpr bool kStoreInPlace = false;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kStoreInPlace = false;
#else
constexpr bool kStoreInPlace = true;
#endif
#else
constexpr bool kStoreInPlace = true;
#endif

int batch_key()
{
    static const int key = [] {
        if (!kStoreInPlace) return -1;
        const char* setting = std::getenv("ORVA_GDI_BATCH_KEYS");
        if (setting != nullptr && std::strcmp(setting, "0") == 0) return -1;
        // Threads deny a fresh key by default; this one is told to as well.
        return pkey_alloc(0, PKEY_DISABLE_ACCESS);
    }();
    return key;
}

std::mutex batchSpareMutex;
BatchDibBlock batchSpares[kSpareBlocks];  // most recently freed first

void unmap_block(const BatchDibBlock& block)
{
    for (std::uint8_t* range : {block.bits, block.staging, block.spare})
        if (range != nullptr) munmap(range, block.capacity);
}

BatchDibBlock new_batch_block(std::size_t capacity)
{
    BatchDibBlock block;
    block.capacity = capacity;
    block.bits = resident_range(capacity);
    const bool staged = batch_key() < 0;
    if (staged) {
        block.staging = resident_range(capacity);
        block.spare = reserve_range(capacity, PROT_NONE);
    }
    if (block.bits == nullptr || (staged && (block.staging == nullptr || block.spare == nullptr))) {
        unmap_block(block);
        return {};
    }
    return block;
}

}  // namespace

BatchDibBlock acquire_batch_dib_block(std::size_t bytes)
{
    if (bytes >= kLargeFrame) back_the_heap_with_huge_pages();
    const std::size_t capacity = batch_capacity_for(bytes);
    {
        std::lock_guard lock(batchSpareMutex);
        for (BatchDibBlock& spare : batchSpares) {
            if (spare.bits == nullptr || spare.capacity != capacity) continue;
            BatchDibBlock block = spare;
            spare = {};
            return block;
        }
    }
    return new_batch_block(capacity);
}

void release_batch_dib_block(const BatchDibBlock& block)
{
    if (block.bits == nullptr) return;
    BatchDibBlock freed = block;
    {
        std::lock_guard lock(batchSpareMutex);
        for (BatchDibBlock& spare : batchSpares) {
            std::swap(spare, freed);
            if (freed.bits == nullptr) return;
        }
    }
    unmap_block(freed);
}

bool close_batch_bits(BatchDibBlock& block)
{
    if (block.closed) return true;
    const int key = batch_key();
    const int closed = key >= 0
                           ? pkey_mprotect(block.bits, block.capacity, PROT_READ | PROT_WRITE, key)
                           : mprotect(block.bits, block.capacity, PROT_NONE);
    block.closed = closed == 0;
    return block.closed;
}

void open_batch_bits(BatchDibBlock& block)
{
    if (!block.closed) return;
    if (block.staging == nullptr)
        pkey_mprotect(block.bits, block.capacity, PROT_READ | PROT_WRITE, 0);
    else
        mprotect(block.bits, block.capacity, PROT_READ | PROT_WRITE);
    block.closed = false;
}

std::uint8_t* batch_store_target(const BatchDibBlock& block)
{
    return block.staging != nullptr ? block.staging : block.bits;
}

BatchStoreAccess::BatchStoreAccess() : key_(batch_key())
{
    if (key_ < 0) return;
    rights_ = pkey_get(key_);
    pkey_set(key_, 0);
}

BatchStoreAccess::~BatchStoreAccess()
{
    if (key_ >= 0) pkey_set(key_, rights_);
}

void publish_staged_bits(BatchDibBlock& block, std::size_t bytes)
{
    if (block.staging == nullptr) {
        // Stored in place through the key: opening it is all that is left.
        open_batch_bits(block);
        return;
    }
    constexpr int kMove = MREMAP_MAYMOVE | MREMAP_FIXED | MREMAP_DONTUNMAP;
    const std::size_t size = block.capacity;
    // The closed bits' pages go aside (bits stays mapped, empty and closed:
    // a touch now waits in the fault handler), then the staged pages, open,
    // take their place.
    if (mremap(block.bits, size, size, kMove, block.spare) != MAP_FAILED) {
        if (mremap(block.staging, size, size, kMove, block.bits) != MAP_FAILED) {
            mprotect(block.spare, size, PROT_READ | PROT_WRITE);
            std::swap(block.staging, block.spare);
            block.closed = false;
            return;
        }
        // Cannot happen with the first move done; the bits come back by copy.
        mremap(block.spare, size, size, kMove, block.bits);
    }
    // A kernel without MREMAP_DONTUNMAP: open, then copy in.
    mprotect(block.bits, size, PROT_READ | PROT_WRITE);
    std::memcpy(block.bits, block.staging, bytes);
    block.closed = false;
}

}  // namespace orva::gdi

#include "frame_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace orva::gdi {

namespace {

// A program that allocates and frees a whole picture every frame (its
// pattern buffer, a DIB section) would otherwise have each block mapped
// afresh and faulted in page by page, then handed back to the kernel when
// freed. Blocks up to the allocator's largest threshold (a 3840x2160x32
// picture fits) stay in the heap, and a freed top of the heap up to half a
// gigabyte is kept for the next frame.
__attribute__((constructor)) void keep_frame_blocks_in_the_heap()
{
    constexpr int kLargestMmapThreshold = 32 * 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargestMmapThreshold);
    mallopt(M_TRIM_THRESHOLD, 16 * kLargestMmapThreshold);
}

constexpr std::size_t kHugePage = 2 * 1024 * 1024;
constexpr std::size_t kSpareBlocks = 2;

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

// A large block is a mapping of its own, aligned to huge pages and marked
// for them before it is first touched: heap memory already faulted in as
// small pages would stay small.
std::uint8_t* new_block(std::size_t capacity)
{
    if (capacity < kHugePage) return static_cast<std::uint8_t*>(std::calloc(capacity, 1));
    const std::size_t mapped = capacity + kHugePage;
    void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED) return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t aligned = (address + kHugePage - 1) / kHugePage * kHugePage;
    if (aligned > address) munmap(start, aligned - address);
    if (address + mapped > aligned + capacity)
        munmap(reinterpret_cast<void*>(aligned + capacity), address + mapped - aligned - capacity);
    auto* bits = reinterpret_cast<std::uint8_t*>(aligned);
    madvise(bits, capacity, MADV_HUGEPAGE);  // a hint; plain pages serve as well
    // Fresh anonymous pages are zero already: one touch a page faults them in.
    for (std::size_t offset = 0; offset < capacity; offset += 4096) bits[offset] = 0;
    return bits;
}

void free_block(const Block& block)
{
    if (block.capacity < kHugePage)
        std::free(block.bits);
    else
        munmap(block.bits, block.capacity);
}

}  // namespace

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

std::size_t shared_capacity_for(std::size_t bytes)
{
    const std::size_t unit = bytes >= kHugePage ? kHugePage : 4096;
    return (std::max<std::size_t>(bytes, 1) + unit - 1) / unit * unit;
}

std::mutex sharedSpareMutex;
SharedDibBlock sharedSpares[kSpareBlocks];  // most recently freed first

// Both views are faulted in now, so a steady frame takes no page fault.
SharedDibBlock new_shared_block(std::size_t capacity)
{
    const int fd = memfd_create("orva-dib", MFD_CLOEXEC);
    if (fd < 0) return {};
    SharedDibBlock block;
    const std::size_t align = capacity >= kHugePage ? kHugePage : 4096;
    void* reserved = mmap(nullptr, capacity + align, PROT_NONE,
                          MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (ftruncate(fd, off_t(capacity)) == 0 && reserved != MAP_FAILED) {
        const auto address = reinterpret_cast<std::uintptr_t>(reserved);
        const std::uintptr_t aligned = (address + align - 1) / align * align;
        if (aligned > address) munmap(reserved, aligned - address);
        if (address + align > aligned)
            munmap(reinterpret_cast<void*>(aligned + capacity), address + align - aligned);
        void* bits = mmap(reinterpret_cast<void*>(aligned), capacity, PROT_READ | PROT_WRITE,
                          MAP_SHARED | MAP_FIXED | MAP_POPULATE, fd, 0);
        void* alias =
            mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, fd, 0);
        if (bits != MAP_FAILED && alias != MAP_FAILED) {
            block = {static_cast<std::uint8_t*>(bits), static_cast<std::uint8_t*>(alias), capacity,
                     false};
        } else {
            munmap(reinterpret_cast<void*>(aligned), capacity);
            if (alias != MAP_FAILED) munmap(alias, capacity);
        }
    } else if (reserved != MAP_FAILED) {
        munmap(reserved, capacity + align);
    }
    close(fd);  // the mappings keep the memory
    return block;
}

}  // namespace

SharedDibBlock acquire_shared_dib_block(std::size_t bytes)
{
    const std::size_t capacity = shared_capacity_for(bytes);
    {
        std::lock_guard lock(sharedSpareMutex);
        for (SharedDibBlock& spare : sharedSpares) {
            if (spare.bits == nullptr || spare.capacity != capacity) continue;
            SharedDibBlock block = spare;
            spare = {};
            return block;
        }
    }
    return new_shared_block(capacity);
}

void release_shared_dib_block(const SharedDibBlock& block)
{
    if (block.bits == nullptr) return;
    SharedDibBlock freed = block;
    {
        std::lock_guard lock(sharedSpareMutex);
        for (SharedDibBlock& spare : sharedSpares) {
            std::swap(spare, freed);
            if (freed.bits == nullptr) return;
        }
    }
    munmap(freed.bits, freed.capacity);
    munmap(freed.alias, freed.capacity);
}

}  // namespace orva::gdi

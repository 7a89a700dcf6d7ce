#include "surface_memory.h"

#include <sys/mman.h>

#include <cstdlib>

namespace orva_ddraw {

namespace {

// AddressSanitizer cannot see past the end of a mapping: under it every
// surface comes from the checked heap.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMapLargeSurfaces = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMapLargeSurfaces = false;
#else
constexpr bool kMapLargeSurfaces = true;
#endif
#else
constexpr bool kMapLargeSurfaces = true;
#endif

bool mapped(std::size_t bytes) { return kMapLargeSurfaces && bytes >= kHugePageBytes; }

std::size_t mapped_length(std::size_t bytes)
{
    return (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
}

}  // namespace

std::uint8_t* allocate_surface_bits(std::size_t bytes)
{
    if (!mapped(bytes)) return static_cast<std::uint8_t*>(std::calloc(bytes ? bytes : 1, 1));
    const std::size_t length = mapped_length(bytes);
    std::uint8_t* bits = map_aligned(length, kHugePageBytes, PROT_READ | PROT_WRITE);
    if (bits == nullptr) return nullptr;
    // A hint: where the kernel has no huge page to give, small ones serve.
    madvise(bits, length, MADV_HUGEPAGE);
    return bits;  // fresh anonymous pages read as zero
}

void free_surface_bits(std::uint8_t* bits, std::size_t bytes)
{
    if (!bits) return;
    if (mapped(bytes))
        munmap(bits, mapped_length(bytes));
    else
        std::free(bits);
}

}  // namespace orva_ddraw

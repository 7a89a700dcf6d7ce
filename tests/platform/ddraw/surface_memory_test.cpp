// Surface memory: zeroed and writable at every size; from 2 MB on, aligned
// to huge pages and marked for them, so the kernel can back it with them.
#include "surface_memory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {

using orva_ddraw::kHugePageBytes;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// The VmFlags line of the mapping that holds address, from /proc/self/smaps.
std::string mapping_flags(const void* address)
{
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        unsigned long start = 0, end = 0;
        // Each mapping begins with its address range; its fields follow.
        if (std::sscanf(line.c_str(), "%lx-%lx ", &start, &end) == 2)
            inside = at >= start && at < end;
        if (inside && line.rfind("VmFlags:", 0) == 0) return line;
    }
    return {};
}

TEST(SurfaceMemory, ZeroedAndWritableAndLargeOnesOnHugePages)
{
    const std::size_t sizes[] = {
        1, 640 * 480, kHugePageBytes - 4, kHugePageBytes, 1920 * 1080 * 4, 3840 * 2160 * 4};
    for (std::size_t bytes : sizes) {
        SCOPED_TRACE(bytes);
        std::uint8_t* bits = orva_ddraw::allocate_surface_bits(bytes);
        ASSERT_NE(bits, nullptr);
        std::size_t nonZero = 0;
        for (std::size_t i = 0; i < bytes; ++i) nonZero += bits[i] != 0;
        EXPECT_EQ(nonZero, 0u);
        std::memset(bits, 0xA5, bytes);
        EXPECT_EQ(bits[bytes - 1], 0xA5);
        if (bytes >= kHugePageBytes && !kSanitized) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bits) % kHugePageBytes, 0u);
            EXPECT_NE(mapping_flags(bits).find(" hg"), std::string::npos)
                << "not marked for huge pages: " << mapping_flags(bits);
        }
        orva_ddraw::free_surface_bits(bits, bytes);
    }
}

// Memory given back and asked again comes back zeroed, whatever it held.
TEST(SurfaceMemory, ReusedMemoryIsZeroedAgain)
{
    for (int round = 0; round < 3; ++round) {
        std::uint8_t* bits = orva_ddraw::allocate_surface_bits(1920 * 1080 * 4);
        ASSERT_NE(bits, nullptr);
        EXPECT_EQ(bits[12345], 0) << round;
        std::memset(bits, 0xFF, 1920 * 1080 * 4);
        orva_ddraw::free_surface_bits(bits, 1920 * 1080 * 4);
    }
}

}  // namespace

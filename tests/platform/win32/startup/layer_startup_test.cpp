// The allocator policy of the layer's start-up: taken in a process that
// draws frames (it has DirectDraw), left alone in one that does not. Built
// twice, with and without libddraw.so.
#include <malloc.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include <windows.h>
#ifdef ORVA_WITH_DIRECTDRAW
#include <ddraw.h>
#endif

namespace {

// Whether a block the size of a 1920x1080x32 picture gets a mapping of its
// own (malloc's default) rather than a place in the heap.
bool picture_block_is_mapped()
{
    const std::size_t bytes = std::size_t(1920) * 1080 * 4;
    const std::size_t before = mallinfo2().hblks;
    void* block = std::malloc(bytes);
    // Used, so the compiler cannot leave the allocation out.
    if (block != nullptr) static_cast<volatile char*>(block)[0] = 1;
    const bool mapped = mallinfo2().hblks > before;
    std::free(block);
    return mapped;
}

TEST(LayerStartup, KeepsPictureBlocksInTheHeapOnlyWhereFramesAreDrawn)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator takes no malloc options";
#endif
    // Keep liborva-win32.so.1 (and libddraw.so) among the libraries the
    // process loads.
    volatile auto gdi = &CreateCompatibleDC;
    ASSERT_NE(gdi, nullptr);
#ifdef ORVA_WITH_DIRECTDRAW
    volatile auto create = &DirectDrawCreate;
    ASSERT_NE(create, nullptr);
    EXPECT_FALSE(picture_block_is_mapped());
#else
    EXPECT_TRUE(picture_block_is_mapped());
#endif
}

}  // namespace

// DIB sections over the caller's memory: drawn into in place, at the
// caller's pitch, and never freed by GDI.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "gdi_test_support.h"
#include "win32/gdi_memory_bitmap.h"

namespace {

// Checks bitmaps that orva_create_dib_over_memory lays over a buffer supplied by the caller. One
// test fills a rectangle through a DC at four depths and reads the buffer directly; the other
// passes unusable arguments and expects null. The buffer starts out full of this byte, so a write
// in the wrong place shows up.
constexpr std::uint8_t kUntouched = 0xA5;

TEST(DibOverMemory, FillsLandInTheCallersRowsAndNothingElse)
{
    struct Case {
        WORD bitCount;
        int bytesPerPixel;
        // At 8 bits this is the table index, 7. At 16 bits it is 2 << 11 | 8 << 5 | 6 = 0x1106.
        std::uint32_t pixel;  // RGB(0x10, 0x20, 0x30) as stored
    };
    const Case cases[] = {{8, 1, 7}, {16, 2, 0x1106}, {24, 3, 0x102030}, {32, 4, 0x102030}};
    // Even at 32 bits a row needs only 5 * 4 = 20 bytes.
    const LONG width = 5, height = 4, pitch = 40;  // rows wider than the DIB's own
    for (const Case& c : cases) {
        DibInfo dib(width, -height, c.bitCount, c.bitCount == 16 ? BI_BITFIELDS : BI_RGB);
        if (c.bitCount == 16) dib.SetMasks(0xF800, 0x07E0, 0x001F);
        if (c.bitCount == 8) dib.SetColor(7, 0x10, 0x20, 0x30);
        std::vector<std::uint8_t> memory(pitch * height, kUntouched);
        HBITMAP bitmap = orva_create_dib_over_memory(dib.info(), memory.data(), pitch);
        ASSERT_NE(bitmap, nullptr) << c.bitCount;
        HDC dc = CreateCompatibleDC(nullptr);
        SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(RGB(0x10, 0x20, 0x30));
        const RECT rect = {1, 1, 3, 3};
        EXPECT_EQ(FillRect(dc, &rect, brush), 1);
        std::uint32_t untouched = 0;
        for (int i = 0; i < c.bytesPerPixel; ++i) untouched |= std::uint32_t(kUntouched) << (8 * i);
        // Columns run across the pitch, not the width, so the gap after each row is checked too:
        // at 32 bits, 10 columns of which 5 are past the DIB.
        for (LONG y = 0; y < height; ++y)
            for (LONG x = 0; x < pitch / c.bytesPerPixel; ++x) {
                std::uint32_t got = 0;
                for (int i = 0; i < c.bytesPerPixel; ++i)
                    got |= std::uint32_t(memory[y * pitch + x * c.bytesPerPixel + i]) << (8 * i);
                const bool in =
                    x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
                ASSERT_EQ(got, in ? c.pixel : untouched)
                    << c.bitCount << " bits at " << x << "," << y;
            }
        // The bitmap is still selected, so the DC has to go before DeleteObject can succeed on it.
        DeleteDC(dc);
        DeleteObject(brush);
        // The memory is the caller's: deleting the bitmap leaves it alone.
        EXPECT_EQ(DeleteObject(bitmap), TRUE);
        EXPECT_EQ(memory[0], kUntouched);
    }
}

TEST(DibOverMemory, RefusesWhatItCannotCover)
{
    // Aligned here so that memory + 1 is certain to be misaligned.
    alignas(4) std::uint8_t memory[256] = {};
    DibInfo good(4, -4, 32);
    DibInfo refused(4, -4, 12);
    struct Case {
        const char* what;
        const BITMAPINFO* info;
        void* bits;
        LONG pitch;
    };
    // Four 32-bit pixels need 16 bytes, so each row spoils one argument of an otherwise valid
    // call.
    const Case cases[] = {
        {"no header", nullptr, memory, 16},
        {"no memory", good.info(), nullptr, 16},
        {"a header CreateDIBSection refuses", refused.info(), memory, 16},
        {"pitch below the row", good.info(), memory, 12},
        {"pitch not a multiple of 4", good.info(), memory, 18},
        {"negative pitch", good.info(), memory, -16},
        {"memory not 4-byte aligned", good.info(), memory + 1, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orva_create_dib_over_memory(c.info, c.bits, c.pitch), nullptr) << c.what;
    // The valid call shows that the refusals came from the spoiled arguments.
    HBITMAP bitmap = orva_create_dib_over_memory(good.info(), memory, 16);
    EXPECT_NE(bitmap, nullptr);
    DeleteObject(bitmap);
}

}  // namespace

// What a program that rebuilds its pictures every frame relies on: a DIB
// section made again in the place of a freed one starts all zero, fills go
// to the bitmap selected now, and a steady frame costs no page faults.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>

#include "gdi_test_support.h"
#include "win32/gdi.h"

namespace {

struct Dib {
    Dib(LONG width, LONG height, WORD bitCount)
    {
        DibInfo info(width, -height, bitCount);
        info.SetColor(1, 255, 255, 255);  // 8 bits: white is index 1
        handle = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
        bytes = std::size_t((width * bitCount + 31) / 32 * 4) * std::size_t(height);
    }
    ~Dib() { DeleteObject(handle); }
    const std::uint8_t* data() const { return static_cast<const std::uint8_t*>(bits); }
    bool AllZero() const
    {
        return std::all_of(data(), data() + bytes, [](auto b) { return b == 0; });
    }
    HBITMAP handle = nullptr;
    void* bits = nullptr;
    std::size_t bytes = 0;
};

// The flip test's GDI steps for one pattern: DC, DIB, a brush per column.
void DrawColumns(LONG width, LONG height, WORD bitCount, std::uint8_t* copyTo)
{
    Dib dib(width, height, bitCount);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ kept = SelectObject(dc, dib.handle);
    for (LONG x = 0; x < width; ++x) {
        const RECT column{x, 0, x + 1, height};
        HBRUSH brush = CreateSolidBrush(RGB(x & 0xFF, 0x40, 0x80));
        FillRect(dc, &column, brush);
        DeleteObject(brush);
    }
    std::copy(dib.data(), dib.data() + dib.bytes, copyTo);
    SelectObject(dc, kept);
    DeleteDC(dc);
}

long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

TEST(DibSectionAgain, StartsZeroInTheBlockOfTheLastOne)
{
    // Small blocks and huge-page ones (1920x1080x32 is about 8 MB).
    const struct {
        LONG width, height;
        WORD bitCount;
    } sizes[] = {{64, 48, 8}, {640, 480, 16}, {1920, 1080, 32}};
    for (const auto& size : sizes) {
        for (int round = 0; round < 3; ++round) {
            Dib dib(size.width, size.height, size.bitCount);
            ASSERT_NE(dib.handle, nullptr);
            EXPECT_TRUE(dib.AllZero()) << size.width << "x" << size.bitCount << " round " << round;
            HDC dc = CreateCompatibleDC(nullptr);
            HGDIOBJ kept = SelectObject(dc, dib.handle);
            HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
            const RECT all{0, 0, size.width, size.height};
            EXPECT_EQ(FillRect(dc, &all, brush), 1);
            EXPECT_FALSE(dib.AllZero());
            DeleteObject(brush);
            SelectObject(dc, kept);
            DeleteDC(dc);
        }
    }
}

TEST(FillRectTarget, FollowsTheBitmapSelectedNow)
{
    Dib first(4, 4, 32), second(4, 4, 32);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ kept = SelectObject(dc, first.handle);
    HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
    const RECT all{0, 0, 4, 4};
    EXPECT_EQ(FillRect(dc, &all, brush), 1);
    SelectObject(dc, second.handle);
    EXPECT_EQ(FillRect(dc, &all, brush), 1);
    EXPECT_EQ(*reinterpret_cast<const std::uint32_t*>(second.data()), 0xFF0000u);
    SelectObject(dc, kept);
    // The DC is gone: its handle fills nothing, even right after a fill.
    DeleteDC(dc);
    EXPECT_EQ(FillRect(dc, &all, brush), 0);
    HDC other = CreateCompatibleDC(nullptr);
    EXPECT_NE(other, dc);
    EXPECT_EQ(FillRect(other, &all, brush), 1);  // into its own 1x1 stock bitmap
    DeleteDC(other);
    DeleteObject(brush);
}

TEST(SteadyFrame, TakesNoPageFaults)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks away from reuse";
#endif
    // A frame as the flip test draws it at 1920x1080x32: the pattern buffer
    // allocated and freed around four DIB sections filled column by column.
    const LONG width = 1920, height = 1080;
    const std::size_t bytes = std::size_t(width) * height * 4;
    auto frame = [&] {
        std::unique_ptr<std::uint8_t[]> buffer(new (std::nothrow) std::uint8_t[bytes]);
        ASSERT_NE(buffer, nullptr);
        for (int pattern = 0; pattern < 4; ++pattern) DrawColumns(width, height, 32, buffer.get());
    };
    frame();
    frame();
    const long before = MinorFaults();
    for (int i = 0; i < 3; ++i) frame();
    EXPECT_EQ(MinorFaults() - before, 0);
}

}  // namespace

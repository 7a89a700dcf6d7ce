// Device contexts, DIB sections and brushes as objects: what each call
// accepts, returns and leaves behind.
#include <gtest/gtest.h>

#include <cstring>

#include "gdi_test_support.h"
#include "win32/gdi.h"

namespace {

// Creates device contexts, DIB sections and brushes and checks the return values that tell whether
// a handle was accepted, plus the pixel bytes where a fill landed or must not land. MakeDib
// supplies the bitmaps: it puts white at table index 1, passes no file mapping, and hands the
// pixel address out through bits. The tests share no state, since each one makes its own objects.
// Order matters in the cleanup: DeleteObject refuses a bitmap that is still selected, so tests
// keep the handle SelectObject returned and select it back first.
HBITMAP MakeDib(LONG width, LONG height, WORD bitCount, void** bits = nullptr)
{
    DibInfo info(width, height, bitCount);
    // Depths other than 8 do not use this entry under BI_RGB, so it can be written whatever
    // bitCount is.
    info.SetColor(1, 255, 255, 255);  // 8 bits: white is index 1
    return CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, bits, nullptr, 0);
}

TEST(DibSection, RowsArePaddedToFourBytes)
{
    // biWidth at 8 bits is the pitch; odd widths round up per row.
    const struct {
        LONG width;
        WORD bitCount;
        // Three pixels at 24 bits take 9 bytes and pad to 12; five take 15 and pad to 16.
        size_t stride;
    } rows[] = {{640, 8, 640}, {641, 8, 644}, {1, 8, 4},  {3, 16, 8},
                {3, 24, 12},   {5, 24, 16},   {1, 32, 4}, {7, 32, 28}};
    for (const auto& row : rows) {
        // Fill the last pixel of the top row: in a bottom-up DIB it is the
        // last pixel before the final row's padding.
        void* bits = nullptr;
        HBITMAP dib = MakeDib(row.width, 2, row.bitCount, &bits);
        ASSERT_NE(dib, nullptr) << row.width << "x" << row.bitCount;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ kept = SelectObject(dc, dib);
        HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
        const RECT last{row.width - 1, 0, row.width, 1};
        FillRect(dc, &last, brush);
        const auto* bytes = static_cast<const unsigned char*>(bits);
        // For 3 pixels at 24 bits this is 12 + 9 = 21: the last pixel starts at byte 18, and bytes
        // 21 to 23 must stay zero. For 640 pixels at 8 bits it is 1280, which is twice the stride,
        // so the loop below has nothing to check.
        const size_t pixelEnd = row.stride + (row.width * row.bitCount) / 8;  // row 1 in memory
        // At 8 bits this byte is the table index of white, 1, so a test for nonzero serves there
        // as well as for the direct colours.
        EXPECT_NE(bytes[pixelEnd - row.bitCount / 8], 0) << row.width << "x" << row.bitCount;
        for (size_t i = pixelEnd; i < 2 * row.stride; ++i) EXPECT_EQ(bytes[i], 0) << i;
        DeleteObject(brush);
        SelectObject(dc, kept);
        DeleteDC(dc);
        DeleteObject(dib);
    }
}

TEST(DibSection, RefusesWhatItCannotHold)
{
    // The masks matter in the BI_BITFIELDS rows: 0xF800 and 0x0FE0 share bit 0x0800, and 0x0015 is
    // binary 10101. INT32_MIN has no positive LONG to serve as a row count, and 65536 by 65536
    // pixels at 4 bytes come to 2^34 bytes.
    const struct {
        const char* what;
        LONG width, height;
        WORD bitCount;
        DWORD compression;
        DWORD masks[3];
        UINT usage;
        WORD planes;
    } rows[] = {
        {"4 bits", 8, 8, 4, BI_RGB, {}, DIB_RGB_COLORS, 1},
        {"1 bit", 8, 8, 1, BI_RGB, {}, DIB_RGB_COLORS, 1},
        {"fields at 8 bits", 8, 8, 8, BI_BITFIELDS, {0xE0, 0x1C, 0x03}, DIB_RGB_COLORS, 1},
        {"fields at 24 bits", 8, 8, 24, BI_BITFIELDS, {0xFF0000, 0xFF00, 0xFF}, DIB_RGB_COLORS, 1},
        {"overlapping masks", 8, 8, 16, BI_BITFIELDS, {0xF800, 0x0FE0, 0x001F}, DIB_RGB_COLORS, 1},
        {"gap in a mask", 8, 8, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x0015}, DIB_RGB_COLORS, 1},
        {"empty mask", 8, 8, 16, BI_BITFIELDS, {0xF800, 0x07E0, 0}, DIB_RGB_COLORS, 1},
        {"mask past 16 bits", 8, 8, 16, BI_BITFIELDS, {0x1F0000, 0x07E0, 0x1F}, DIB_RGB_COLORS, 1},
        {"compressed", 8, 8, 8, 1 /* BI_RLE8 */, {}, DIB_RGB_COLORS, 1},
        {"zero width", 0, 8, 32, BI_RGB, {}, DIB_RGB_COLORS, 1},
        {"negative width", -8, 8, 32, BI_RGB, {}, DIB_RGB_COLORS, 1},
        {"zero height", 8, 0, 32, BI_RGB, {}, DIB_RGB_COLORS, 1},
        {"most negative height", 8, INT32_MIN, 32, BI_RGB, {}, DIB_RGB_COLORS, 1},
        {"huge", 1 << 16, 1 << 16, 32, BI_RGB, {}, DIB_RGB_COLORS, 1},
        {"palette indices", 8, 8, 8, BI_RGB, {}, DIB_PAL_COLORS, 1},
        {"two planes", 8, 8, 32, BI_RGB, {}, DIB_RGB_COLORS, 2},
    };
    for (const auto& row : rows) {
        DibInfo info(row.width, row.height, row.bitCount, row.compression);
        info.header().biPlanes = row.planes;
        info.SetMasks(row.masks[0], row.masks[1], row.masks[2]);
        // Starts out non-null, so that the null found afterwards proves the failing call cleared
        // it.
        void* bits = reinterpret_cast<void*>(1);
        EXPECT_EQ(CreateDIBSection(nullptr, info.info(), row.usage, &bits, nullptr, 0), nullptr)
            << row.what;
        EXPECT_EQ(bits, nullptr) << row.what;
    }
    EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
    DibInfo info(8, 8, 32);
    // The header above is valid, which leaves the non-null section handle as the reason for the
    // refusal.
    int mapping = 0;
    EXPECT_EQ(CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, nullptr, &mapping, 0),
              nullptr);
}

TEST(MemoryDc, SelectObjectHandsBackWhatItReplaced)
{
    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    HBITMAP first = MakeDib(4, 4, 32);
    HBITMAP second = MakeDib(4, 4, 32);

    HGDIOBJ stock = SelectObject(dc, first);
    ASSERT_NE(stock, nullptr) << "a new memory DC holds a stock bitmap";
    EXPECT_NE(stock, first);
    EXPECT_EQ(SelectObject(dc, second), first);
    // Putting the stock bitmap back frees the second one; the first was freed when the second
    // replaced it. Both can then be deleted below.
    EXPECT_EQ(SelectObject(dc, stock), second);

    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    HGDIOBJ defaultBrush = SelectObject(dc, red);
    EXPECT_NE(defaultBrush, nullptr);
    EXPECT_EQ(SelectObject(dc, defaultBrush), red);

    EXPECT_EQ(SelectObject(dc, nullptr), nullptr);
    // A DC is a live handle too, but not of a kind that can be selected.
    EXPECT_EQ(SelectObject(dc, dc), nullptr);
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteObject(first));
    EXPECT_TRUE(DeleteObject(second));
    EXPECT_TRUE(DeleteDC(dc));
}

TEST(MemoryDc, ABitmapLivesInOneDcAndIsNotDeletedUnderIt)
{
    HDC a = CreateCompatibleDC(nullptr);
    HDC b = CreateCompatibleDC(a);
    HBITMAP dib = MakeDib(4, 4, 16);
    HGDIOBJ stockA = SelectObject(a, dib);
    // The bitmap is still in a, so b must refuse it.
    EXPECT_EQ(SelectObject(b, dib), nullptr);
    EXPECT_FALSE(DeleteObject(dib)) << "still selected";

    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    SelectObject(b, brush);
    EXPECT_FALSE(DeleteObject(brush)) << "still selected";
    EXPECT_TRUE(DeleteDC(b)) << "a DC lets go of what it holds when deleted";
    EXPECT_TRUE(DeleteObject(brush));

    // Unlike the brush, which was freed by deleting its DC, the bitmap is freed by selecting the
    // stock one back while the DC lives on.
    SelectObject(a, stockA);
    EXPECT_TRUE(DeleteObject(dib));
    EXPECT_FALSE(DeleteObject(dib)) << "already deleted";
    EXPECT_TRUE(DeleteDC(a));
    EXPECT_FALSE(DeleteDC(a));
}

TEST(WindowDc, BelongsToItsWindowUntilReleased)
{
    int widgetStandIn = 0;  // window DCs only keep the handle
    HWND window = reinterpret_cast<HWND>(&widgetStandIn);
    HDC dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(WindowFromDC(dc), window);
    HDC memory = CreateCompatibleDC(dc);
    ASSERT_NE(memory, nullptr);
    // A memory DC made from a window's DC does not inherit the window.
    EXPECT_EQ(WindowFromDC(memory), nullptr);

    HBITMAP dib = MakeDib(2, 2, 32);
    EXPECT_EQ(SelectObject(dc, dib), nullptr) << "bitmaps go into memory DCs";
    HBRUSH brush = CreateSolidBrush(RGB(9, 9, 9));
    const RECT r{0, 0, 1, 1};
    EXPECT_EQ(FillRect(dc, &r, brush), 0);
    EXPECT_FALSE(DeleteDC(dc)) << "a window DC goes back with ReleaseDC";
    EXPECT_EQ(ReleaseDC(nullptr, dc), 0) << "not that window's";
    // Memory DCs end with DeleteDC, as at the end of this test; ReleaseDC reports 0 for them.
    EXPECT_EQ(ReleaseDC(window, memory), 0);
    EXPECT_EQ(ReleaseDC(window, dc), 1);
    EXPECT_EQ(ReleaseDC(window, dc), 0);
    EXPECT_EQ(WindowFromDC(dc), nullptr);

    // A null window asks for the screen's DC, and the release must name the same null window.
    HDC screen = GetDC(nullptr);
    EXPECT_NE(screen, nullptr);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    DeleteObject(brush);
    DeleteObject(dib);
    DeleteDC(memory);
}

TEST(FillRectArguments, StaleOrWrongHandlesFillNothing)
{
    void* bits = nullptr;
    HBITMAP dib = MakeDib(2, -2, 32, &bits);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ kept = SelectObject(dc, dib);
    HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
    const RECT all{0, 0, 2, 2};
    // Deleted before the fills, so the handle is stale from here on.
    DeleteObject(brush);
    EXPECT_EQ(FillRect(dc, &all, brush), 0);
    // The bitmap handle is live but of the wrong kind, so the call must look at the kind of object
    // and not just at whether it exists.
    EXPECT_EQ(FillRect(dc, &all, reinterpret_cast<HBRUSH>(dib)), 0);
    EXPECT_EQ(FillRect(dc, nullptr, brush), 0);
    EXPECT_EQ(FillRect(nullptr, &all, brush), 0);
    // Four 32-bit pixels are the whole 2 by 2 bitmap, with no padding.
    const std::uint32_t zeros[4] = {};
    EXPECT_EQ(std::memcmp(bits, zeros, sizeof zeros), 0);
    SelectObject(dc, kept);
    DeleteDC(dc);
    DeleteObject(dib);
    EXPECT_FALSE(DeleteObject(nullptr));
}

}  // namespace

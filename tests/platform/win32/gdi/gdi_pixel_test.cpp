// GetPixel, SetPixel and GetDIBits at each depth and row order.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gdi_draw_fixture.h"

namespace {

// Writes pixels with SetPixel and checks them through the returned colour, GetPixel and the raw
// bytes, then reads whole bitmaps with GetDIBits. The case table gives the rounded colour and
// memory value expected for a request at each format. The GetDIBits tests take GetPixel or known
// pixel values as the reference and vary the header: its depth, the sign of its height, the range
// of lines, or a missing buffer. A DibInfo is both input and output there, since GetDIBits can
// write the format or the colour table back into it. A negative height means that the top row
// comes first.
struct PixelCase {
    DrawFormat format;
    COLORREF asked;
    COLORREF stored;    // what the pixel shows afterwards
    std::uint32_t raw;  // the pixel's value in memory
};

// Masks of the DirectDraw surface formats that have a DC.
constexpr DrawFormat kRgb4444{"rgb4444", 16, BI_BITFIELDS, {0x0F00, 0x00F0, 0x000F}};
// Red is in the low byte, as in a COLORREF, so RGB(0x13, 0x57, 0x9B) is stored as 0x009B5713.
constexpr DrawFormat kBgr32{"bgr32", 32, BI_BITFIELDS, {0x0000FF, 0x00FF00, 0xFF0000}};
// Ten bits per channel come from 8 by appending the top two again: 0x9B is 155, and 155 * 4 + 2 =
// 622 = 0x26E, the low ten bits of 0x04C5766E.
constexpr DrawFormat kRgb101010{"rgb101010", 32, BI_BITFIELDS, {0x3FF00000, 0x000FFC00, 0x3FF}};

// Channels narrower than 8 bits keep their top bits and widen by repeating
// them; wider ones take the 8 bits repeated, so that white fills them.
const PixelCase kPixelCases[] = {
    {kPal8, RGB(255, 0, 0), RGB(255, 0, 0), 2},
    {kPal8, RGB(250, 10, 10), RGB(255, 0, 0), 2},  // nearest table colour
    {kPal8, RGB(70, 30, 20), RGB(64, 32, 16), 9},
    {kPal8, RGB(0x10, 0x30, 0x50), RGB(0x12, 0x34, 0x56), 11},
    {kRgb565, RGB(255, 255, 255), RGB(255, 255, 255), 0xFFFF},
    {kRgb565, RGB(0x13, 0x57, 0x9B), RGB(0x10, 0x55, 0x9C), 0x12B3},
    {kRgb555, RGB(0x13, 0x57, 0x9B), RGB(0x10, 0x52, 0x9C), 0x0953},
    {kRgb24, RGB(0x13, 0x57, 0x9B), RGB(0x13, 0x57, 0x9B), 0x13579B},
    {kRgb32, RGB(0x13, 0x57, 0x9B), RGB(0x13, 0x57, 0x9B), 0x0013579B},
    {kRgb4444, RGB(0x13, 0x57, 0x9B), RGB(0x11, 0x55, 0x99), 0x0159},
    {kBgr32, RGB(0x13, 0x57, 0x9B), RGB(0x13, 0x57, 0x9B), 0x009B5713},
    {kRgb101010, RGB(255, 255, 255), RGB(255, 255, 255), 0x3FFFFFFF},
    {kRgb101010, RGB(0x13, 0x57, 0x9B), RGB(0x13, 0x57, 0x9B), 0x04C5766E},
};

std::uint32_t RawAt(const DibDc& dib, LONG x, LONG y)
{
    // Must start at zero: a 24-bit pixel fills three of the four bytes, and the comparison takes
    // in the fourth. The first byte in memory becomes the lowest, so 9B 57 13 reads as 0x13579B.
    std::uint32_t raw = 0;
    std::memcpy(&raw, dib.pixel(x, y), dib.bytesPerPixel());
    return raw;
}

TEST(GdiPixel, SetPixelStoresTheNearestColourAndGetPixelReadsItBack)
{
    for (const PixelCase& c : kPixelCases)
        for (bool topDown : {true, false}) {
            SCOPED_TRACE(std::string(c.format.name) + " " + HexColor(c.asked) +
                         (topDown ? " top-down" : " bottom-up"));
            DibDc dib(c.format, 5, 3, topDown);
            ASSERT_TRUE(dib.ok());
            // At 565, 0x13 keeps its top five bits, 2, and widens to 2 * 8 + 0 = 0x10; 0x57 keeps
            // six, 21, and widens to 21 * 4 + 1 = 0x55. SetPixel returns this rounded colour, not
            // the one asked for.
            EXPECT_EQ(SetPixel(dib.dc, 4, 2, c.asked), c.stored);
            EXPECT_EQ(GetPixel(dib.dc, 4, 2), c.stored);
            EXPECT_EQ(RawAt(dib, 4, 2), c.raw);
            // The neighbours to the left and above catch a write that is too wide or lands in the
            // wrong row.
            EXPECT_EQ(RawAt(dib, 3, 2), 0u);
            EXPECT_EQ(RawAt(dib, 4, 1), 0u);
            // What GetPixel reads, SetPixel stores unchanged.
            EXPECT_EQ(SetPixel(dib.dc, 0, 0, c.stored), c.stored);
            EXPECT_EQ(RawAt(dib, 0, 0), c.raw);
        }
}

TEST(GdiPixel, OutsideTheBitmapOrWithoutOneThereIsNoPixel)
{
    DibDc dib(kRgb32, 3, 2, false);
    // Width and height are themselves outside: x runs from 0 to 2 and y from 0 to 1. The last
    // point has a valid row but an x far past its end.
    const POINT outside[] = {{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {1 << 20, 1}};
    for (const POINT& at : outside) {
        EXPECT_EQ(GetPixel(dib.dc, at.x, at.y), CLR_INVALID) << at.x << "," << at.y;
        EXPECT_EQ(SetPixel(dib.dc, at.x, at.y, RGB(1, 2, 3)), COLORREF(-1));
    }
    HDC window = GetDC(nullptr);
    EXPECT_EQ(GetPixel(window, 0, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(nullptr, 0, 0), CLR_INVALID);
    ReleaseDC(nullptr, window);
    // The refused SetPixel calls must not have touched memory, padding or neighbouring rows
    // included.
    for (std::size_t i = 0; i < dib.size(); ++i) ASSERT_EQ(dib.bits()[i], 0);
}

// A 24 or 32-bit header of either row order, as a program asks for the bits.
struct Wanted {
    WORD bitCount;
    bool topDown;
};

TEST(GdiDibBits, EveryDepthReadsOutAsTheColoursGetPixelSees)
{
    constexpr LONG kWidth = 7, kHeight = 5;
    for (const DrawFormat& format : kDrawFormats)
        for (bool sourceTopDown : {true, false})
            for (const Wanted wanted :
                 {Wanted{24, false}, Wanted{24, true}, Wanted{32, false}, Wanted{32, true}}) {
                SCOPED_TRACE(std::string(format.name) + (sourceTopDown ? " top-down" : "") +
                             " into " + std::to_string(wanted.bitCount) +
                             (wanted.topDown ? " top-down" : " bottom-up"));
                DibDc dib(format, kWidth, kHeight, sourceTopDown);
                ASSERT_TRUE(dib.ok());
                // At 8 bits the colours come from the whole table, so that they have exact
                // entries; other depths cycle through the first twelve.
                const int colors = format.bitCount == 8 ? int(std::size(kTableColors)) : 12;
                for (LONG y = 0; y < kHeight; ++y)
                    for (LONG x = 0; x < kWidth; ++x)
                        SetPixel(dib.dc, x, y, kTableColors[(x + y * kWidth) % colors]);

                DibInfo info(kWidth, wanted.topDown ? -kHeight : kHeight, wanted.bitCount);
                // Seven pixels at 24 bits take 21 bytes and round up to 24; at 32 bits the 28
                // bytes need no padding.
                const std::size_t stride = (kWidth * wanted.bitCount / 8 + 3) / 4 * 4;
                // A nonzero filler shows the difference between bytes the call left alone, as it
                // must the padding, and bytes it set to zero, as it must the fourth byte of a
                // 32-bit pixel.
                std::vector<std::uint8_t> out(stride * kHeight, 0xAB);
                ASSERT_EQ(GetDIBits(dib.dc, dib.dib, 0, kHeight, out.data(),
                                    reinterpret_cast<BITMAPINFO*>(info.bytes), DIB_RGB_COLORS),
                          kHeight);
                for (LONG y = 0; y < kHeight; ++y) {
                    // In a bottom-up buffer, row 0 of the bitmap is the last one, at 4 * stride.
                    const std::uint8_t* row =
                        out.data() + std::size_t(wanted.topDown ? y : kHeight - 1 - y) * stride;
                    for (LONG x = 0; x < kWidth; ++x) {
                        const std::uint8_t* p = row + x * (wanted.bitCount / 8);
                        // DIB pixels hold blue, green and red in that order, hence the reversed
                        // indices.
                        ASSERT_EQ(RGB(p[2], p[1], p[0]), GetPixel(dib.dc, x, y)) << x << "," << y;
                        if (wanted.bitCount == 32) {
                            ASSERT_EQ(p[3], 0);
                        }
                    }
                    for (std::size_t pad = kWidth * wanted.bitCount / 8; pad < stride; ++pad)
                        ASSERT_EQ(row[pad], 0xAB) << "padding is the caller's";
                }
            }
}

// Scan lines count from the bottom for a bottom-up header.
TEST(GdiDibBits, ScanLinesAreCountedInTheHeadersRowOrder)
{
    DibDc dib(kRgb32, 2, 6, true);
    // The row number goes into the red channel, which is bits 16 to 23 of the pixel, so a line
    // read back names the row it came from.
    for (LONG y = 0; y < 6; ++y) SetPixel(dib.dc, 0, y, RGB(y, 0, 0));
    for (bool topDown : {false, true}) {
        DibInfo info(2, topDown ? -6 : 6, 32);
        std::vector<std::uint32_t> out(2 * 6, 0xDEADBEEF);
        auto* header = reinterpret_cast<BITMAPINFO*>(info.bytes);
        EXPECT_EQ(GetDIBits(dib.dc, dib.dib, 1, 3, out.data(), header, DIB_RGB_COLORS), 3);
        for (int line = 0; line < 3; ++line) {
            const int y = topDown ? 1 + line : 6 - 1 - (1 + line);
            EXPECT_EQ(out[2 * line], std::uint32_t(y) << 16) << "line " << line;
        }
        EXPECT_EQ(out[2 * 3], 0xDEADBEEF) << "no more lines than asked for";
        // Past the last line, only what is there.
        EXPECT_EQ(GetDIBits(dib.dc, dib.dib, 4, 9, out.data(), header, DIB_RGB_COLORS), 2);
        EXPECT_EQ(GetDIBits(dib.dc, dib.dib, 6, 1, out.data(), header, DIB_RGB_COLORS), 0);
    }
}

// Indices go out with the bitmap's own colour table.
TEST(GdiDibBits, EightBitsGiveTheIndicesAndTheTable)
{
    DibDc dib(kPal8, 3, 2, false);
    SetPixel(dib.dc, 0, 0, kTableColors[5]);
    SetPixel(dib.dc, 2, 1, kTableColors[9]);
    // The bitmap is bottom-up and the header top-down, so the rows must be flipped on the way out:
    // row 1 starts at byte 4, after three indices and one byte of padding.
    DibInfo info(3, -2, 8);
    std::uint8_t out[8] = {};
    auto* header = reinterpret_cast<BITMAPINFO*>(info.bytes);
    ASSERT_EQ(GetDIBits(dib.dc, dib.dib, 0, 2, out, header, DIB_RGB_COLORS), 2);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(out[4 + 2], 9);
    RGBQUAD nine;
    // The table follows the 40-byte header, so entry 9 starts at byte 76.
    std::memcpy(&nine, info.bytes + sizeof(BITMAPINFOHEADER) + 9 * sizeof(RGBQUAD), sizeof nine);
    EXPECT_EQ(RGB(nine.rgbRed, nine.rgbGreen, nine.rgbBlue), kTableColors[9]);
}

TEST(GdiDibBits, WithoutABufferTheHeaderTellsTheBitmapsFormat)
{
    DibDc dib(kRgb565, 5, 3, false);
    // A zero bit count together with the null buffer makes the call a query; biSize is still set
    // by the constructor.
    DibInfo info(0, 0, 0);
    auto* header = reinterpret_cast<BITMAPINFO*>(info.bytes);
    ASSERT_NE(GetDIBits(dib.dc, dib.dib, 0, 0, nullptr, header, DIB_RGB_COLORS), 0);
    EXPECT_EQ(header->bmiHeader.biWidth, 5);
    EXPECT_EQ(header->bmiHeader.biHeight, 3);
    EXPECT_EQ(header->bmiHeader.biBitCount, 16);
    EXPECT_EQ(header->bmiHeader.biCompression, DWORD(BI_BITFIELDS));
    // Five 16-bit pixels take 10 bytes, padded to 12, times three rows.
    EXPECT_EQ(header->bmiHeader.biSizeImage, 12u * 3);

    DibInfo pal(0, 0, 0);
    DibDc indexed(kPal8, 5, 3, true);
    auto* palHeader = reinterpret_cast<BITMAPINFO*>(pal.bytes);
    ASSERT_NE(GetDIBits(indexed.dc, indexed.dib, 0, 0, nullptr, palHeader, DIB_RGB_COLORS), 0);
    // The sign reports the row order: negative here for a top-down bitmap, positive above for a
    // bottom-up one.
    EXPECT_EQ(palHeader->bmiHeader.biHeight, -3);
    EXPECT_EQ(palHeader->bmiHeader.biBitCount, 8);
}

TEST(GdiDibBits, RefusesWhatItCannotGive)
{
    DibDc dib(kRgb32, 2, 2, true);
    DibInfo info(2, 2, 32);
    auto* header = reinterpret_cast<BITMAPINFO*>(info.bytes);
    std::uint32_t out[4] = {};
    // A DC passed as the bitmap is a live handle of the wrong kind.
    EXPECT_EQ(
        GetDIBits(dib.dc, reinterpret_cast<HBITMAP>(dib.dc), 0, 2, out, header, DIB_RGB_COLORS), 0);
    EXPECT_EQ(GetDIBits(dib.dc, dib.dib, 0, 2, out, header, DIB_PAL_COLORS), 0);
    EXPECT_EQ(GetDIBits(dib.dc, dib.dib, 0, 2, out, nullptr, DIB_RGB_COLORS), 0);
    DibInfo indexed(2, 2, 8);  // indices of a bitmap that has no table
    EXPECT_EQ(GetDIBits(dib.dc, dib.dib, 0, 2, out, reinterpret_cast<BITMAPINFO*>(indexed.bytes),
                        DIB_RGB_COLORS),
              0);
}

}  // namespace

// A DIB section of one format selected into a memory DC, and its pixels in
// picture order, for the tests of what GDI draws.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "gdi_test_support.h"
#include "win32/gdi.h"

// Describes a few pixel formats and wraps a DIB section in one of them with a memory DC, so a test
// can draw through GDI and then read the stored bytes. A DrawFormat goes into DibDc, whose
// constructor creates both handles and selects the bitmap; drawing goes through dc, and row and
// pixel find the result whichever way up the memory runs. Construction reports no failure itself,
// so call ok() before drawing or reading.
struct DrawFormat {
    const char* name;
    WORD bitCount;
    DWORD compression;
    // Red, green, blue. DibDc passes them on only for BI_BITFIELDS, so the other formats leave
    // them zero.
    DWORD masks[3];
};

inline void PrintTo(const DrawFormat& format, std::ostream* out) { *out << format.name; }

inline constexpr DrawFormat kPal8{"pal8", 8, BI_RGB, {}};
inline constexpr DrawFormat kRgb565{"rgb565", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}};
inline constexpr DrawFormat kRgb555{"rgb555", 16, BI_RGB, {}};
inline constexpr DrawFormat kRgb24{"rgb24", 24, BI_RGB, {}};
inline constexpr DrawFormat kRgb32{"rgb32", 32, BI_RGB, {}};
inline constexpr DrawFormat kDrawFormats[] = {kPal8, kRgb565, kRgb555, kRgb24, kRgb32};

// The 8-bit colour table: the eight colours every format holds exactly
// (channels 0 or 255) first, then a few in between.
inline constexpr COLORREF kTableColors[] = {
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(255, 0, 0),    RGB(0, 255, 0),
    RGB(0, 0, 255),     RGB(255, 255, 0),   RGB(255, 0, 255),  RGB(0, 255, 255),
    RGB(128, 128, 128), RGB(64, 32, 16),    RGB(16, 200, 100), RGB(0x12, 0x34, 0x56),
};
// Counts the leading entries of kTableColors, so those must stay first and in one block.
inline constexpr int kExactColors = 8;

// Owns both handles and frees them once, which is why copying is deleted.
class DibDc {
public:
    DibDc(const DrawFormat& format, LONG width, LONG height, bool topDown)
        : width_(width), height_(height), topDown_(topDown), bitCount_(format.bitCount)
    {
        // A negative height in the header asks for a top-down DIB.
        DibInfo info(width, topDown ? -height : height, format.bitCount, format.compression);
        if (format.compression == BI_BITFIELDS)
            info.SetMasks(format.masks[0], format.masks[1], format.masks[2]);
        if (format.bitCount == 8) {
            // Without this count an 8-bit header means a full table of 256 entries.
            info.header().biClrUsed = std::size(kTableColors);
            for (std::size_t i = 0; i < std::size(kTableColors); ++i)
                info.SetColor(int(i), GetRValue(kTableColors[i]), GetGValue(kTableColors[i]),
                              GetBValue(kTableColors[i]));
        }
        void* bits = nullptr;
        // The pixel memory belongs to the bitmap, so bits_ is valid only until dib is deleted.
        dib = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
        bits_ = static_cast<std::uint8_t*>(bits);
        dc = CreateCompatibleDC(nullptr);
        kept_ = SelectObject(dc, dib);
    }
    ~DibDc()
    {
        // A bitmap cannot be deleted while a DC holds it, so the first one goes back in before the
        // deletes.
        SelectObject(dc, kept_);
        DeleteDC(dc);
        DeleteObject(dib);
    }
    DibDc(const DibDc&) = delete;
    DibDc& operator=(const DibDc&) = delete;

    bool ok() const { return dib != nullptr && bits_ != nullptr && dc != nullptr; }
    // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, 16
    // bytes.
    std::size_t stride() const { return (std::size_t(width_) * bitCount_ + 31) / 32 * 4; }
    std::size_t size() const { return stride() * std::size_t(height_); }
    std::size_t bytesPerPixel() const { return bitCount_ / 8; }
    std::uint8_t* bits() const { return bits_; }
    // Picture row y (0 at the top), wherever it sits in memory.
    std::uint8_t* row(LONG y) const
    {
        return bits_ + std::size_t(topDown_ ? y : height_ - 1 - y) * stride();
    }
    std::uint8_t* pixel(LONG x, LONG y) const { return row(y) + std::size_t(x) * bytesPerPixel(); }
    void Fill(COLORREF color) const
    {
        HBRUSH brush = CreateSolidBrush(color);
        const RECT all{0, 0, width_, height_};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
    }

    HBITMAP dib = nullptr;
    HDC dc = nullptr;

private:
    LONG width_, height_;
    bool topDown_;
    WORD bitCount_;
    std::uint8_t* bits_ = nullptr;
    HGDIOBJ kept_ = nullptr;
};

inline std::string HexColor(COLORREF c)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(c));
    return text;
}

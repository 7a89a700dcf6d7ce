// GetDIBits: a bitmap's rows in the format the caller's header asks for.
#include <algorithm>
#include <cstring>

#include "bitmap_access.h"
#include "pixel_codec.h"

using namespace orva::gdi;

namespace {

// Counts from biSize and not from the size of the struct, so a longer header works too: with a
// biSize of 124 the table starts at byte 124.
RGBQUAD* color_table_of(BITMAPINFO& info)
{
    return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(&info) + info.bmiHeader.biSize);
}

// Whether plain BI_RGB describes the pixels: 5-5-5 at 16 bits, 8-8-8 with red on top at 32. A
// 5-6-5 bitmap has 6 green bits and so needs BI_BITFIELDS. The other depths carry no masks.
bool default_masks(const DibLayout& layout)
{
    if (layout.bitCount == 16)
        return layout.red.shift == 10 && layout.red.bits == 5 && layout.green.shift == 5 &&
               layout.green.bits == 5 && layout.blue.shift == 0 && layout.blue.bits == 5;
    if (layout.bitCount == 32)
        return layout.red.shift == 16 && layout.red.bits == 8 && layout.green.shift == 8 &&
               layout.green.bits == 8 && layout.blue.shift == 0 && layout.blue.bits == 8;
    return true;
}

// The reverse of splitting a mask into shift and bits: shift 5 with 6 bits gives 0x3F << 5, which
// is 0x07E0.
std::uint32_t mask_of(ChannelField field) { return ((1u << field.bits) - 1) << field.shift; }

// With no bits wanted, the header is filled in: the bitmap's own format when
// biBitCount is 0, else the size and colour table of the format asked for.
int describe(const Bitmap& bitmap, BITMAPINFO& info)
{
    BITMAPINFOHEADER& header = info.bmiHeader;
    const DibLayout& layout = bitmap.layout;
    if (header.biBitCount == 0) {
        header.biWidth = layout.width;
        // The sign carries the row order: a top-down bitmap of 480 rows reports -480.
        header.biHeight = layout.topDown ? -layout.height : layout.height;
        header.biPlanes = 1;
        header.biBitCount = static_cast<WORD>(layout.bitCount);
        header.biCompression = default_masks(layout) ? BI_RGB : BI_BITFIELDS;
        header.biSizeImage = static_cast<DWORD>(layout.imageSize);
        header.biClrUsed = 0;
        header.biClrImportant = 0;
        return 1;
    }
    const auto wanted = dib_layout_from(info);
    if (!wanted) return 0;
    header.biSizeImage = static_cast<DWORD>(wanted->imageSize);
    if (wanted->bitCount == 8) {
        // An 8-bit format is offered only for an 8-bit bitmap, as the table handed out is the
        // bitmap's own.
        if (layout.bitCount != 8) return 0;
        std::memcpy(color_table_of(info), layout.colors.data(),
                    layout.colors.size() * sizeof(RGBQUAD));
        // A full table is reported as 0, which for 8 bits means 256 entries; a table of 16 colours
        // is reported as 16.
        header.biClrUsed =
            static_cast<DWORD>(layout.colors.size() == 256 ? 0 : layout.colors.size());
    }
    if (header.biCompression == BI_BITFIELDS && header.biSize == sizeof(BITMAPINFOHEADER)) {
        const DWORD masks[3] = {mask_of(wanted->red), mask_of(wanted->green),
                                mask_of(wanted->blue)};
        std::memcpy(color_table_of(info), masks, sizeof masks);
    }
    return 1;
}

}  // namespace

int WINAPI GetDIBits(HDC dc, HBITMAP bitmapHandle, UINT start, UINT lines, LPVOID bits,
                     LPBITMAPINFO info, UINT usage)
{
    // Checked before the lock, since neither test touches a GDI object.
    if (info == nullptr || usage != DIB_RGB_COLORS) return 0;
    auto lock = lock_objects();
    // The DC only has to be live; nothing selected into it affects the result.
    if (find_device_context(dc) == nullptr) return 0;
    Bitmap* bitmap = find_object<Bitmap>(bitmapHandle, ObjectKind::Bitmap);
    if (bitmap == nullptr || info->bmiHeader.biSize < sizeof(BITMAPINFOHEADER)) return 0;
    // Answered before the layout is parsed below, because dib_layout_from refuses the biBitCount
    // of 0 that asks for the bitmap's own format. Only the layout is read, so pending drawing can
    // stay pending.
    if (bits == nullptr) return describe(*bitmap, *info);

    auto wanted = dib_layout_from(*info);
    if (!wanted) return 0;
    const DibLayout& from = bitmap->layout;
    // Indices mean nothing without the bitmap's own table, which goes out with them.
    if (wanted->bitCount == 8) {
        if (from.bitCount != 8) return 0;
        wanted->colors = from.colors;
        std::memcpy(color_table_of(*info), from.colors.data(),
                    from.colors.size() * sizeof(RGBQUAD));
    }
    if (start >= static_cast<UINT>(from.height)) return 0;
    const int count =
        static_cast<int>(std::min<UINT>(lines, static_cast<UINT>(from.height) - start));
    // The narrower width wins, so a wider request leaves the rest of each output row untouched.
    const int width = std::min(wanted->width, from.width);
    const bool copyPixels = same_pixel_format(from, *wanted);
    // Must come before any row is read, as it settles drawing still owed to the bitmap.
    const std::uint8_t* sourceBits = bitmap_bits(*bitmap);
    auto* out = static_cast<std::uint8_t*>(bits);
    // Scan lines count in the caller's row order: from the bottom unless top-down.
    for (int line = 0; line < count; ++line) {
        const int scan = static_cast<int>(start) + line;
        // y is a picture row, counted from the top. With 100 rows and start 10, the first line is
        // y 10 for a top-down request and y 89 for a bottom-up one. picture_row then allows for
        // the bitmap's own order, so the two orders may differ.
        const int y = wanted->topDown ? scan : from.height - 1 - scan;
        const std::uint8_t* row = picture_row(sourceBits, from, y);
        std::uint8_t* outRow = out + std::size_t(line) * wanted->stride;
        if (copyPixels) {
            // Only pixel bytes are copied, not the row padding: 3 pixels at 24 bits are 9 bytes of
            // a 12-byte row.
            std::memcpy(outRow, row, std::size_t(width) * (from.bitCount / 8));
            continue;
        }
        // Formats that differ go pixel by pixel through a colour: decoded by the source layout,
        // then encoded by the wanted one.
        for (int x = 0; x < width; ++x)
            store_pixel(outRow, wanted->bitCount, x,
                        color_pixel(*wanted, nullptr,
                                    pixel_color(from, load_pixel(row, from.bitCount, x))));
    }
    return count;
}

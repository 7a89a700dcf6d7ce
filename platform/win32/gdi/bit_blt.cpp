// BitBlt, StretchBlt and PatBlt into the bitmap of a memory DC.
#include <pixman.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bitmap_access.h"
#include "pixel_codec.h"
#include "raster_ops.h"

using namespace orva::gdi;

namespace {

// One axis of a blit: where the destination runs and where it reads, wide
// enough that no sum of coordinates overflows.
struct Span {
    std::int64_t start;
    std::int64_t length;  // >= 0
    std::int64_t sourceStart;
    std::int64_t sourceLength;  // >= 0
    bool mirrored;
};

// A negative length runs from start + length to start; lengths of opposite
// signs mirror the axis.
Span span_of(int start, int length, int sourceStart, int sourceLength)
{
    Span span{start, length, sourceStart, sourceLength, (length < 0) != (sourceLength < 0)};
    if (span.length < 0) {
        span.start += span.length;
        span.length = -span.length;
    }
    if (span.sourceLength < 0) {
        span.sourceStart += span.sourceLength;
        span.sourceLength = -span.sourceLength;
    }
    return span;
}

// The source coordinate each destination coordinate in [first, last) reads:
// the source pixel under its centre, -1 outside the source's extent.
std::vector<int> source_coordinates(const Span& span, int first, int last, int sourceExtent)
{
    std::vector<int> coordinates;
    coordinates.reserve(std::size_t(last - first));
    for (int at = first; at < last; ++at) {
        std::int64_t step = at - span.start;
        if (span.mirrored) step = span.length - 1 - step;
        const auto offset = static_cast<std::int64_t>(__int128{2 * step + 1} * span.sourceLength /
                                                      (2 * span.length));
        const std::int64_t source = span.sourceStart + offset;
        coordinates.push_back(source >= 0 && source < sourceExtent ? static_cast<int>(source) : -1);
    }
    return coordinates;
}

struct Blit {
    DeviceContext* dest;
    DeviceContext* source;  // null when the operation reads none
    Span columns, rows;
    std::uint8_t rop3;
};

bool has_fields(const DibLayout& layout, ChannelField red, ChannelField green, ChannelField blue)
{
    const auto same = [](ChannelField a, ChannelField b) {
        return a.shift == b.shift && a.bits == b.bits;
    };
    return same(layout.red, red) && same(layout.green, green) && same(layout.blue, blue);
}

// pixman's name for a format of direct colours, 0 for one it has none for.
pixman_format_code_t pixman_format_of(const DibLayout& layout)
{
    switch (layout.bitCount) {
    case 16:
        if (has_fields(layout, {11, 5}, {5, 6}, {0, 5})) return PIXMAN_r5g6b5;
        if (has_fields(layout, {10, 5}, {5, 5}, {0, 5})) return PIXMAN_x1r5g5b5;
        if (has_fields(layout, {0, 5}, {5, 6}, {11, 5})) return PIXMAN_b5g6r5;
        return pixman_format_code_t(0);
    case 24: return PIXMAN_r8g8b8;  // memory bytes b, g, r
    case 32:
        if (has_fields(layout, {16, 8}, {8, 8}, {0, 8})) return PIXMAN_x8r8g8b8;
        if (has_fields(layout, {0, 8}, {8, 8}, {16, 8})) return PIXMAN_x8b8g8r8;
        return pixman_format_code_t(0);
    default: return pixman_format_code_t(0);
    }
}

// Converts a block between two formats of direct colours: pixman widens
// channels by repeating their bits and narrows them by dropping the low
// ones, as pixel_codec does.
bool convert_block(const DibLayout& from, std::uint8_t* sourceBits, int sourceX, int sourceY,
                   const DibLayout& to, std::uint8_t* destBits, int x, int y, int width, int height)
{
    const pixman_format_code_t fromFormat = pixman_format_of(from);
    const pixman_format_code_t toFormat = pixman_format_of(to);
    if (fromFormat == 0 || toFormat == 0) return false;
    pixman_image_t* source =
        pixman_image_create_bits(fromFormat, from.width, from.height,
                                 reinterpret_cast<uint32_t*>(sourceBits), int(from.stride));
    pixman_image_t* dest = pixman_image_create_bits(
        toFormat, to.width, to.height, reinterpret_cast<uint32_t*>(destBits), int(to.stride));
    const bool made = source != nullptr && dest != nullptr;
    // pixman fills the unused byte of a 32-bit pixel with ones; a DIB's is 0.
    // A few rows at a time, cleared while they are still in the cache.
    constexpr int kRowsAtOnce = 8;
    for (int done = 0; made && done < height; done += kRowsAtOnce) {
        const int rows = std::min(kRowsAtOnce, height - done);
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, dest, sourceX, sourceY + done, 0,
                                 0, x, y + done, width, rows);
        if (to.bitCount != 32) continue;
        for (int row = y + done; row < y + done + rows; ++row) {
            auto* pixels =
                reinterpret_cast<std::uint32_t*>(destBits + std::size_t(row) * to.stride) + x;
            for (int i = 0; i < width; ++i) pixels[i] &= 0x00FFFFFFu;
        }
    }
    if (source != nullptr) pixman_image_unref(source);
    if (dest != nullptr) pixman_image_unref(dest);
    return made;
}

// A plain copy of whole rows by pixman: pixman_blt within a format (whose
// copy keeps its speed wherever the two blocks lie, where memmove slows
// down tenfold when they sit 16 bytes apart modulo a page, as two DIB
// sections may), a composite between formats. False leaves the copy to the
// caller.
bool copy_block(const Blit& blit, Bitmap& source, Bitmap& dest, int x, int sourceX, int width,
                int top, const std::vector<int>& sourceRows)
{
    const DibLayout& from = source.layout;
    const DibLayout& to = dest.layout;
    const bool rowsOneToOne = !blit.rows.mirrored && blit.rows.length == blit.rows.sourceLength;
    if (!rowsOneToOne || from.topDown != to.topDown) return false;
    const auto valid = [](int r) { return r >= 0; };
    const auto rowBegin = std::find_if(sourceRows.begin(), sourceRows.end(), valid);
    const auto rowEnd = std::find_if_not(rowBegin, sourceRows.end(), valid);
    if (rowBegin == rowEnd) return true;
    const int y = top + int(rowBegin - sourceRows.begin());
    const int sourceY = *rowBegin;
    const int height = int(rowEnd - rowBegin);
    // Bottom-up, the picture's rows run backwards in memory in both alike.
    const int memoryY = to.topDown ? y : to.height - y - height;
    const int sourceMemoryY = from.topDown ? sourceY : from.height - sourceY - height;
    if (!same_pixel_format(from, to))
        return convert_block(from, bitmap_bits(source), sourceX, sourceMemoryY, to,
                             bitmap_bits(dest), x, memoryY, width, height);
    if (to.bitCount != 16 && to.bitCount != 32) return false;
    const int bpp = static_cast<int>(to.bitCount);
    return pixman_blt(reinterpret_cast<uint32_t*>(bitmap_bits(source)),
                      reinterpret_cast<uint32_t*>(bitmap_bits(dest)), int(from.stride / 4),
                      int(to.stride / 4), bpp, bpp, sourceX, sourceMemoryY, x, memoryY, width,
                      height);
}

BOOL run_blit(const Blit& blit)
{
    Bitmap& destBitmap = *blit.dest->bitmap;
    const DibLayout& layout = destBitmap.layout;
    const auto first = static_cast<int>(std::max<std::int64_t>(blit.columns.start, 0));
    const auto last = static_cast<int>(
        std::clamp<std::int64_t>(blit.columns.start + blit.columns.length, 0, layout.width));
    const auto top = static_cast<int>(std::max<std::int64_t>(blit.rows.start, 0));
    const auto bottom = static_cast<int>(
        std::clamp<std::int64_t>(blit.rows.start + blit.rows.length, 0, layout.height));
    if (first >= last || top >= bottom) return TRUE;

    const std::size_t bytesPerPixel = layout.bitCount / 8;
    const int count = last - first;
    std::vector<std::uint8_t> pattern;
    if (rop3_reads_pattern(blit.rop3)) {
        pattern.resize(std::size_t(count) * bytesPerPixel);
        const std::uint32_t pixel =
            color_pixel(layout, destBitmap.matcher.get(),
                        (blit.dest->brush != nullptr ? blit.dest->brush : stock_brush())->color);
        for (int x = 0; x < count; ++x) store_pixel(pattern.data(), layout.bitCount, x, pixel);
    }

    Bitmap* sourceBitmap = blit.source != nullptr ? blit.source->bitmap : nullptr;
    std::vector<int> sourceColumns, sourceRows;
    std::vector<std::uint8_t> sourceRow;
    std::uint8_t* sourceBits = nullptr;
    bool copyPixels = false;
    if (sourceBitmap != nullptr) {
        const DibLayout& from = sourceBitmap->layout;
        sourceColumns = source_coordinates(blit.columns, first, last, from.width);
        sourceRows = source_coordinates(blit.rows, top, bottom, from.height);
        sourceRow.resize(std::size_t(count) * bytesPerPixel);
        sourceBits = bitmap_bits(*sourceBitmap);
        copyPixels = same_pixel_format(from, layout);
    }
    std::uint8_t* destBits = bitmap_bits(destBitmap);
    // Columns the source has form one run, as the mapping is monotonic.
    const auto valid = [](int c) { return c >= 0; };
    const auto runBegin = std::find_if(sourceColumns.begin(), sourceColumns.end(), valid);
    const auto runEnd = std::find_if_not(runBegin, sourceColumns.end(), valid);
    if (sourceBitmap != nullptr && runBegin == runEnd) return TRUE;
    // Unscaled and unmirrored columns of the same format are copied as they are.
    const bool oneToOne =
        !blit.columns.mirrored && blit.columns.length == blit.columns.sourceLength;

    if (blit.rop3 == 0xCC && oneToOne && sourceBitmap != nullptr && sourceBitmap != &destBitmap &&
        copy_block(blit, *sourceBitmap, destBitmap, first + int(runBegin - sourceColumns.begin()),
                   *runBegin, int(runEnd - runBegin), top, sourceRows))
        return TRUE;

    // A blit within one bitmap reads each row before it is written over.
    const bool upwards = sourceBitmap == &destBitmap && blit.rows.start > blit.rows.sourceStart;
    for (int i = 0; i < bottom - top; ++i) {
        const int y = upwards ? bottom - 1 - i : top + i;
        std::uint8_t* destRow =
            picture_row(destBits, layout, y) + std::size_t(first) * bytesPerPixel;
        if (sourceBitmap == nullptr) {
            apply_rop3(blit.rop3, pattern.data(), nullptr, destRow,
                       std::size_t(count) * bytesPerPixel);
            continue;
        }
        const int sourceY = sourceRows[std::size_t(y - top)];
        if (sourceY < 0) continue;
        const DibLayout& from = sourceBitmap->layout;
        const std::uint8_t* row = picture_row(sourceBits, from, sourceY);
        if (copyPixels && oneToOne) {
            const std::size_t skip = std::size_t(runBegin - sourceColumns.begin()) * bytesPerPixel;
            const std::size_t bytes = std::size_t(runEnd - runBegin) * bytesPerPixel;
            const std::uint8_t* from = row + std::size_t(*runBegin) * bytesPerPixel;
            // Within one bitmap the row may overlap the one it is drawn on.
            if (sourceBitmap == &destBitmap) {
                std::memcpy(sourceRow.data() + skip, from, bytes);
                from = sourceRow.data() + skip;
            }
            apply_rop3(blit.rop3, pattern.empty() ? nullptr : pattern.data() + skip, from,
                       destRow + skip, bytes);
            continue;
        }
        std::uint32_t lastPixel = 0, lastConverted = 0;
        bool haveLast = false;
        for (auto it = runBegin; it != runEnd; ++it) {
            std::uint32_t pixel = load_pixel(row, from.bitCount, *it);
            if (!copyPixels) {
                if (!haveLast || pixel != lastPixel) {
                    lastPixel = pixel;
                    lastConverted =
                        color_pixel(layout, destBitmap.matcher.get(), pixel_color(from, pixel));
                    haveLast = true;
                }
                pixel = lastConverted;
            }
            store_pixel(sourceRow.data(), layout.bitCount, int(it - sourceColumns.begin()), pixel);
        }
        const std::size_t skip = std::size_t(runBegin - sourceColumns.begin()) * bytesPerPixel;
        const std::size_t bytes = std::size_t(runEnd - runBegin) * bytesPerPixel;
        apply_rop3(blit.rop3, pattern.empty() ? nullptr : pattern.data() + skip,
                   sourceRow.data() + skip, destRow + skip, bytes);
    }
    return TRUE;
}

BOOL blit(HDC destHandle, int x, int y, int width, int height, HDC sourceHandle, int sourceX,
          int sourceY, int sourceWidth, int sourceHeight, DWORD rop)
{
    auto lock = lock_objects();
    Blit blit{find_memory_dc(destHandle), nullptr, span_of(x, width, sourceX, sourceWidth),
              span_of(y, height, sourceY, sourceHeight), rop3_of(rop)};
    if (blit.dest == nullptr) return FALSE;
    if (rop3_reads_source(blit.rop3)) {
        blit.source = find_memory_dc(sourceHandle);
        if (blit.source == nullptr) return FALSE;
    }
    if (blit.columns.length == 0 || blit.rows.length == 0) return TRUE;
    // A stretch of nothing has no pixel to show.
    if (blit.source != nullptr && (blit.columns.sourceLength == 0 || blit.rows.sourceLength == 0))
        return FALSE;
    return run_blit(blit);
}

}  // namespace

BOOL WINAPI BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX,
                   int sourceY, DWORD rop)
{
    return blit(dc, x, y, width, height, source, sourceX, sourceY, width, height, rop);
}

BOOL WINAPI StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int sourceX,
                       int sourceY, int sourceWidth, int sourceHeight, DWORD rop)
{
    return blit(dc, x, y, width, height, source, sourceX, sourceY, sourceWidth, sourceHeight, rop);
}

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop)
{
    if (rop3_reads_source(rop3_of(rop))) return FALSE;
    return blit(dc, x, y, width, height, nullptr, 0, 0, width, height, rop);
}

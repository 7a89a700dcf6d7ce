#include "picture_scaler.h"

#include "row_bands.h"

#include <pixman.h>

#include <array>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace orva_ddraw {

namespace {

struct ImageDeleter {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, ImageDeleter>;

// The source index that each of `to` destination positions shows when
// `from` positions are scaled onto them: the same rule as stretch_blit.
bool sampled_positions(int from, int to, std::vector<std::uint32_t>& positions)
{
    positions.assign(std::size_t(to), 0);
    for (int i = 0; i < to; ++i)
        positions[std::size_t(i)] = std::uint32_t(source_offset(i, to, from));
    return true;
}

// What pixman makes of every 5-6-5 pixel, without the alpha it adds.
const std::array<std::uint32_t, 65536>* rgb565_colours()
{
    static const auto table = [] {
        auto colours = std::make_unique<std::array<std::uint32_t, 65536>>();
        std::vector<std::uint16_t> pixels(65536);
        for (std::uint32_t i = 0; i < 65536; ++i) pixels[i] = std::uint16_t(i);
        // 256 x 256: pixman's coordinates stay below 32768.
        Image source(pixman_image_create_bits(
            PIXMAN_r5g6b5, 256, 256, reinterpret_cast<std::uint32_t*>(pixels.data()), 256 * 2));
        Image target(pixman_image_create_bits(PIXMAN_x8r8g8b8, 256, 256, colours->data(), 256 * 4));
        if (!source || !target) return std::unique_ptr<std::array<std::uint32_t, 65536>>();
        pixman_image_composite32(PIXMAN_OP_SRC, source.get(), nullptr, target.get(), 0, 0, 0, 0, 0,
                                 0, 256, 256);
        for (std::uint32_t& c : *colours) c &= 0x00FFFFFFu;
        return colours;
    }();
    return table.get();
}

// One picture row from one source row through the column positions.
void scale_row(std::uint32_t* out, const std::uint8_t* in, const std::uint32_t* columns, int width,
               Format format, const PaletteColors& palette,
               const std::array<std::uint32_t, 65536>* rgb565)
{
    switch (format) {
    case Format::Palette8:
        for (int x = 0; x < width; ++x) out[x] = palette[in[columns[x]]] & 0x00FFFFFFu;
        break;
    case Format::Rgb565: {
        const auto* pixels = reinterpret_cast<const std::uint16_t*>(in);
        for (int x = 0; x < width; ++x) out[x] = (*rgb565)[pixels[columns[x]]];
        break;
    }
    case Format::Xrgb8888: {
        const auto* pixels = reinterpret_cast<const std::uint32_t*>(in);
        for (int x = 0; x < width; ++x) out[x] = pixels[columns[x]] & 0x00FFFFFFu;
        break;
    }
    default: break;  // pixman scales the others
    }
}

// The colours of a row's source pixels in the picture.
struct Colours {
    const PaletteColors* palette;
    const std::array<std::uint32_t, 65536>* rgb565;
};

template <Format F>
std::uint32_t colour_at(const std::uint8_t* row, int x, const Colours& colours)
{
    if constexpr (F == Format::Palette8)
        return (*colours.palette)[row[x]] & 0x00FFFFFFu;
    else if constexpr (F == Format::Rgb565)
        return (*colours.rgb565)[reinterpret_cast<const std::uint16_t*>(row)[x]];
    else
        return reinterpret_cast<const std::uint32_t*>(row)[x] & 0x00FFFFFFu;
}

// Where every source pixel of a row is repeated the same whole number of
// times (640 on 1920 is 3), the row is the source pixels each written that
// often: one conversion per source pixel, stores the compiler can unroll.
template <int Times, Format F>
void replicate_row(std::uint32_t* out, const std::uint8_t* in, int sourceWidth,
                   const Colours& colours)
{
    for (int x = 0; x < sourceWidth; ++x) {
        const std::uint32_t c = colour_at<F>(in, x, colours);
        for (int k = 0; k < Times; ++k) out[x * Times + k] = c;
    }
}

template <int Times>
void replicate_row_of(Format format, std::uint32_t* out, const std::uint8_t* in, int sourceWidth,
                      const Colours& colours)
{
    switch (format) {
    case Format::Palette8:
        return replicate_row<Times, Format::Palette8>(out, in, sourceWidth, colours);
    case Format::Rgb565: return replicate_row<Times, Format::Rgb565>(out, in, sourceWidth, colours);
    case Format::Xrgb8888:
        return replicate_row<Times, Format::Xrgb8888>(out, in, sourceWidth, colours);
    default: break;  // pixman scales the others
    }
}

// The whole number of times pixman's sampling repeats each source column,
// or 0 when the columns are not so evenly repeated.
int whole_ratio(const std::vector<std::uint32_t>& columns, int sourceWidth)
{
    const int width = int(columns.size());
    if (sourceWidth <= 0 || width % sourceWidth != 0) return 0;
    const int times = width / sourceWidth;
    for (int x = 0; x < width; ++x)
        if (columns[std::size_t(x)] != std::uint32_t(x / times)) return 0;
    return times;
}

// Same-sized copies and 24-bit sources go through pixman, a band of rows
// at a time where each destination row is its own source row.
bool scale_with_pixman(const PixelView& dst, const PixelView& src)
{
    if (dst.width != src.width || dst.height != src.height) return scale_to_xrgb(dst, src);
    bool scaled = true;
    std::mutex failure;
    for_each_row_band(dst.height, std::size_t(dst.width) * 4, [&](int first, int end) {
        PixelView to = dst;
        to.bits += std::size_t(first) * dst.pitch;
        to.height = end - first;
        PixelView from = src;
        from.bits += std::size_t(first) * src.pitch;
        from.height = end - first;
        if (!scale_to_xrgb(to, from)) {
            std::lock_guard lock(failure);
            scaled = false;
        }
    });
    return scaled;
}

}  // namespace

bool scale_into_picture(const PixelView& dst, const PixelView& src)
{
    if (dst.width <= 0 || dst.height <= 0 || src.width <= 0 || src.height <= 0) return true;
    const bool sameSize = dst.width == src.width && dst.height == src.height;
    // pixman's own paths are fast for these: plain copies and 24-bit sources;
    // and its coordinates, which the tables are made with, end at 32767.
    constexpr int kLargest = 32767;
    if (src.format == Format::Rgb888 || (sameSize && src.format == Format::Xrgb8888) ||
        src.width > kLargest || src.height > kLargest || dst.width > kLargest ||
        dst.height > kLargest)
        return scale_with_pixman(dst, src);
    const std::array<std::uint32_t, 65536>* rgb565 = nullptr;
    if (src.format == Format::Rgb565 && !(rgb565 = rgb565_colours())) return false;

    // The positions depend on the sizes alone; a full-screen session keeps them.
    thread_local struct {
        int srcWidth = 0, srcHeight = 0, dstWidth = 0, dstHeight = 0;
        std::vector<std::uint32_t> columns, rows;
        int wholeRatio = 0;
    } mapping;
    if (mapping.srcWidth != src.width || mapping.dstWidth != dst.width ||
        mapping.srcHeight != src.height || mapping.dstHeight != dst.height) {
        mapping.srcWidth = 0;
        if (!sampled_positions(src.width, dst.width, mapping.columns) ||
            !sampled_positions(src.height, dst.height, mapping.rows))
            return false;
        mapping.srcWidth = src.width;
        mapping.srcHeight = src.height;
        mapping.dstWidth = dst.width;
        mapping.dstHeight = dst.height;
        mapping.wholeRatio = whole_ratio(mapping.columns, src.width);
    }

    const PaletteColors& palette = src.palette ? *src.palette : default_palette_colors();
    const std::size_t rowBytes = std::size_t(dst.width) * 4;
    const auto& rows = mapping.rows;
    const auto& columns = mapping.columns;
    const int wholeRatio = mapping.wholeRatio;
    for_each_row_band(dst.height, rowBytes, [&](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto* out = reinterpret_cast<std::uint32_t*>(dst.bits + std::size_t(y) * dst.pitch);
            // A row that repeats the one above is copied, within the band only.
            if (y > first && rows[std::size_t(y)] == rows[std::size_t(y) - 1]) {
                std::memcpy(out, dst.bits + std::size_t(y - 1) * dst.pitch, rowBytes);
                continue;
            }
            const std::uint8_t* in = src.bits + std::size_t(rows[std::size_t(y)]) * src.pitch;
            const Colours colours{&palette, rgb565};
            switch (wholeRatio) {
            case 1: replicate_row_of<1>(src.format, out, in, src.width, colours); break;
            case 2: replicate_row_of<2>(src.format, out, in, src.width, colours); break;
            case 3: replicate_row_of<3>(src.format, out, in, src.width, colours); break;
            case 4: replicate_row_of<4>(src.format, out, in, src.width, colours); break;
            default: scale_row(out, in, columns.data(), dst.width, src.format, palette, rgb565);
            }
        }
    });
    return true;
}

}  // namespace orva_ddraw

#include "picture_scaler.h"

#include <pixman.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace orva_ddraw {

namespace {

struct ImageDeleter {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, ImageDeleter>;

// The source index that each of `to` destination positions shows when
// `from` positions are scaled onto them: the same rule as stretch_blit.
bool SampledPositions(int from, int to, std::vector<std::uint32_t>& positions)
{
    positions.assign(std::size_t(to), 0);
    for (int i = 0; i < to; ++i) positions[std::size_t(i)] = std::uint32_t(source_offset(i, to, from));
    return true;
}

// What pixman makes of every 5-6-5 pixel, without the alpha it adds.
const std::array<std::uint32_t, 65536>* Rgb565Colours()
{
    static const auto table = [] {
        auto colours = std::make_unique<std::array<std::uint32_t, 65536>>();
        std::vector<std::uint16_t> pixels(65536);
        for (std::uint32_t i = 0; i < 65536; ++i) pixels[i] = std::uint16_t(i);
        // 256 x 256: pixman's coordinates stay below 32768.
        Image source(pixman_image_create_bits(PIXMAN_r5g6b5, 256, 256,
                                              reinterpret_cast<std::uint32_t*>(pixels.data()),
                                              256 * 2));
        Image target(pixman_image_create_bits(PIXMAN_x8r8g8b8, 256, 256, colours->data(),
                                              256 * 4));
        if (!source || !target) return std::unique_ptr<std::array<std::uint32_t, 65536>>();
        pixman_image_composite32(PIXMAN_OP_SRC, source.get(), nullptr, target.get(), 0, 0, 0, 0,
                                 0, 0, 256, 256);
        for (std::uint32_t& c : *colours) c &= 0x00FFFFFFu;
        return colours;
    }();
    return table.get();
}

// One picture row from one source row through the column positions.
void ScaleRow(std::uint32_t* out, const std::uint8_t* in, const std::uint32_t* columns,
              int width, Format format, const PaletteColors& palette,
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
    case Format::Rgb888:
        break;
    }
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
        return scale_to_xrgb(dst, src);
    const std::array<std::uint32_t, 65536>* rgb565 = nullptr;
    if (src.format == Format::Rgb565 && !(rgb565 = Rgb565Colours())) return false;

    // The positions depend on the sizes alone; a full-screen session keeps them.
    thread_local struct {
        int srcWidth = 0, srcHeight = 0, dstWidth = 0, dstHeight = 0;
        std::vector<std::uint32_t> columns, rows;
    } mapping;
    if (mapping.srcWidth != src.width || mapping.dstWidth != dst.width ||
        mapping.srcHeight != src.height || mapping.dstHeight != dst.height) {
        mapping.srcWidth = 0;
        if (!SampledPositions(src.width, dst.width, mapping.columns) ||
            !SampledPositions(src.height, dst.height, mapping.rows))
            return false;
        mapping.srcWidth = src.width;
        mapping.srcHeight = src.height;
        mapping.dstWidth = dst.width;
        mapping.dstHeight = dst.height;
    }

    const PaletteColors& palette = src.palette ? *src.palette : default_palette_colors();
    const std::size_t rowBytes = std::size_t(dst.width) * 4;
    for (int y = 0; y < dst.height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(dst.bits + std::size_t(y) * dst.pitch);
        if (y > 0 && mapping.rows[std::size_t(y)] == mapping.rows[std::size_t(y) - 1]) {
            std::memcpy(out, dst.bits + std::size_t(y - 1) * dst.pitch, rowBytes);
            continue;
        }
        const std::uint8_t* in = src.bits + std::size_t(mapping.rows[std::size_t(y)]) * src.pitch;
        ScaleRow(out, in, mapping.columns.data(), dst.width, src.format, palette, rgb565);
    }
    return true;
}

}  // namespace orva_ddraw

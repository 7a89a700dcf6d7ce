#include "pixel_ops.h"

#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace orva_ddraw {

namespace {

PaletteColors make_default_palette()
{
    PaletteColors colors{};
    for (int i = 0; i < 256; ++i) {
        std::uint32_t r = ((i >> 5) & 7) * 255 / 7;
        std::uint32_t g = ((i >> 2) & 7) * 255 / 7;
        std::uint32_t b = (i & 3) * 255 / 3;
        colors[i] = (r << 16) | (g << 8) | b;
    }
    return colors;
}

struct ImageDeleter {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, ImageDeleter>;

// Palette images need an index table that outlives them.
struct SourceImage {
    std::unique_ptr<pixman_indexed_t> indexed;
    Image image;
};

pixman_format_code_t pixman_format(Format format)
{
    switch (format) {
    case Format::Palette8: return PIXMAN_c8;
    case Format::Rgb565: return PIXMAN_r5g6b5;
    case Format::Rgb888: return PIXMAN_r8g8b8;
    case Format::Xrgb8888: return PIXMAN_x8r8g8b8;
    }
    return PIXMAN_x8r8g8b8;
}

// 8-bit pixels copied as they are: as alpha values, which pixman keeps exactly.
Image raw_image(const PixelView& view)
{
    pixman_format_code_t code =
        view.format == Format::Palette8 ? PIXMAN_a8 : pixman_format(view.format);
    return Image(pixman_image_create_bits(code, view.width, view.height,
                                          reinterpret_cast<std::uint32_t*>(view.bits),
                                          view.pitch));
}

// Pixels as colours: 8-bit ones through their palette.
SourceImage colour_image(const PixelView& view)
{
    SourceImage out;
    if (view.format != Format::Palette8) {
        out.image = raw_image(view);
        return out;
    }
    out.indexed.reset(new (std::nothrow) pixman_indexed_t);
    if (!out.indexed) return out;
    std::memset(out.indexed.get(), 0, sizeof(pixman_indexed_t));
    out.indexed->color = 1;
    const PaletteColors& colors = view.palette ? *view.palette : default_palette_colors();
    for (int i = 0; i < 256; ++i) out.indexed->rgba[i] = 0xFF000000u | colors[i];
    out.image.reset(pixman_image_create_bits(PIXMAN_c8, view.width, view.height,
                                             reinterpret_cast<std::uint32_t*>(view.bits),
                                             view.pitch));
    if (out.image) pixman_image_set_indexed(out.image.get(), out.indexed.get());
    return out;
}

// Source sampling for dstRect: identity, or a nearest-neighbour scale.
void set_mapping(pixman_image_t* src, const PixelRect& dstRect, const PixelRect& srcRect)
{
    if (dstRect.width() == srcRect.width() && dstRect.height() == srcRect.height()) return;
    pixman_transform_t transform;
    pixman_transform_init_identity(&transform);
    transform.matrix[0][0] = pixman_double_to_fixed(double(srcRect.width()) / dstRect.width());
    transform.matrix[1][1] = pixman_double_to_fixed(double(srcRect.height()) / dstRect.height());
    transform.matrix[0][2] = pixman_int_to_fixed(srcRect.left);
    transform.matrix[1][2] = pixman_int_to_fixed(srcRect.top);
    pixman_image_set_transform(src, &transform);
    pixman_image_set_filter(src, PIXMAN_FILTER_NEAREST, nullptr, 0);
}

// Composites the clipped part of the mapping into dst at (dstX, dstY).
void composite(pixman_image_t* dst, int dstX, int dstY, pixman_image_t* src,
               const PixelRect& dstRect, const PixelRect& srcRect, const PixelRect& part)
{
    bool scaled = dstRect.width() != srcRect.width() || dstRect.height() != srcRect.height();
    int srcX = part.left - dstRect.left;
    int srcY = part.top - dstRect.top;
    if (!scaled) {
        srcX += srcRect.left;
        srcY += srcRect.top;
    }
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, srcX, srcY, 0, 0, dstX, dstY,
                             part.width(), part.height());
}

std::uint8_t nearest_index(std::uint32_t rgb, const PaletteColors& colors)
{
    int r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 256; ++i) {
        int dr = r - int((colors[i] >> 16) & 0xFF);
        int dg = g - int((colors[i] >> 8) & 0xFF);
        int db = b - int(colors[i] & 0xFF);
        long distance = long(dr) * dr + long(dg) * dg + long(db) * db;
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
            if (distance == 0) break;
        }
    }
    return std::uint8_t(best);
}

// Conversion into an 8-bit surface: through a 32-bit scratch image.
bool blit_into_palette(const PixelView& dst, const PixelRect& dstRect, const PixelRect& part,
                       const PixelView& src, const PixelRect& srcRect)
{
    int w = part.width(), h = part.height();
    std::unique_ptr<std::uint32_t, decltype(&std::free)> scratch(
        static_cast<std::uint32_t*>(std::malloc(std::size_t(w) * h * 4)), &std::free);
    if (!scratch) return false;
    Image tmp(pixman_image_create_bits(PIXMAN_x8r8g8b8, w, h, scratch.get(), w * 4));
    SourceImage source = colour_image(src);
    if (!tmp || !source.image) return false;
    set_mapping(source.image.get(), dstRect, srcRect);
    composite(tmp.get(), 0, 0, source.image.get(), dstRect, srcRect, part);

    const PaletteColors& colors = dst.palette ? *dst.palette : default_palette_colors();
    std::uint32_t lastColour = 0;
    std::uint8_t lastIndex = nearest_index(0, colors);
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* in = scratch.get() + std::size_t(y) * w;
        std::uint8_t* out = dst.bits + std::size_t(part.top + y) * dst.pitch + part.left;
        for (int x = 0; x < w; ++x) {
            std::uint32_t colour = in[x] & 0xFFFFFF;
            if (colour != lastColour) {
                lastColour = colour;
                lastIndex = nearest_index(colour, colors);
            }
            out[x] = lastIndex;
        }
    }
    return true;
}

}  // namespace

const PaletteColors& default_palette_colors()
{
    static const PaletteColors colors = make_default_palette();
    return colors;
}

PixelRect intersect(const PixelRect& a, const PixelRect& b)
{
    PixelRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    if (r.empty()) return {0, 0, 0, 0};
    return r;
}

bool stretch_blit(const PixelView& dst, const PixelRect& dstRect, const PixelRect& clip,
                  const PixelView& src, const PixelRect& srcRect)
{
    PixelRect part = intersect(intersect(dstRect, clip), {0, 0, dst.width, dst.height});
    if (part.empty() || srcRect.empty()) return true;

    bool indexedCopy = dst.format == Format::Palette8 && src.format == Format::Palette8;
    if (dst.format == Format::Palette8 && !indexedCopy)
        return blit_into_palette(dst, dstRect, part, src, srcRect);

    Image target = raw_image(dst);
    SourceImage source;
    if (src.format == dst.format)
        source.image = raw_image(src);
    else
        source = colour_image(src);
    if (!target || !source.image) return false;
    set_mapping(source.image.get(), dstRect, srcRect);
    composite(target.get(), part.left, part.top, source.image.get(), dstRect, srcRect, part);
    if (dst.format == Format::Xrgb8888 && src.format != Format::Xrgb8888) {
        // pixman writes an opaque alpha into the X byte; these surfaces keep it 0.
        for (int y = part.top; y < part.bottom; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(dst.bits + std::size_t(y) * dst.pitch);
            for (int x = part.left; x < part.right; ++x) row[x] &= 0x00FFFFFFu;
        }
    }
    return true;
}

void fill_rect(const PixelView& dst, const PixelRect& rect, std::uint32_t pixel)
{
    if (rect.empty()) return;
    int bpp = bits_per_pixel(dst.format);
    if (bpp != 24) {
        pixman_fill(reinterpret_cast<std::uint32_t*>(dst.bits), dst.pitch / 4, bpp, rect.left,
                    rect.top, rect.width(), rect.height(), pixel);
        return;
    }
    for (int y = rect.top; y < rect.bottom; ++y) {
        std::uint8_t* p = dst.bits + std::size_t(y) * dst.pitch + std::size_t(rect.left) * 3;
        for (int x = rect.left; x < rect.right; ++x) {
            *p++ = std::uint8_t(pixel);
            *p++ = std::uint8_t(pixel >> 8);
            *p++ = std::uint8_t(pixel >> 16);
        }
    }
}

bool scale_to_xrgb(const PixelView& dst, const PixelView& src)
{
    PixelRect all{0, 0, dst.width, dst.height};
    return stretch_blit(dst, all, all, src, {0, 0, src.width, src.height});
}

}  // namespace orva_ddraw

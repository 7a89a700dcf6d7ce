/*
 * Copies, converts, scales and fills rectangles of raw pixels in memory that the caller owns.
 * stretch_blit clips first and then picks the cheapest route: row copies for equal formats, one
 * pixman composite for an unscaled conversion, and sampled_blit for scaling, colour keys and
 * colour matching into 8 bits. sampled_blit gathers the chosen source pixels of a row into a
 * buffer and has a RowConverter turn them into the destination's format. Rectangles exclude their
 * right and bottom edges, and the only state kept between calls is the default palette.
 */
#include "pixel_ops.h"

#include "row_copy.h"

#include <pixman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace orva_ddraw {

namespace {

PaletteColors make_default_palette()
{
    // The product is taken before the division so that the top level reaches 255 exactly. Index 37
    // (binary 001 001 01) gives red 1 * 255 / 7 = 36, green 36 and blue 1 * 255 / 3 = 85, which is
    // 0x00242455.
    PaletteColors colors{};
    for (int i = 0; i < 256; ++i) {
        std::uint32_t r = ((i >> 5) & 7) * 255 / 7;
        std::uint32_t g = ((i >> 2) & 7) * 255 / 7;
        std::uint32_t b = (i & 3) * 255 / 3;
        colors[i] = (r << 16) | (g << 8) | b;
    }
    return colors;
}

// Drops the one reference that creating the image gave. The pixels belong to the view the image
// was made from and are not freed with it.
struct ImageDeleter {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using Image = std::unique_ptr<pixman_image_t, ImageDeleter>;

// Palette images need an index table that outlives them.
struct SourceImage {
    // Declared before image on purpose: members are destroyed in reverse order, so the image goes
    // first and never points at a freed table.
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
    case Format::Xrgb1555: return PIXMAN_x1r5g5b5;
    case Format::Argb1555: return PIXMAN_a1r5g5b5;
    case Format::Argb4444: return PIXMAN_a4r4g4b4;
    case Format::Xrgb4444: return PIXMAN_x4r4g4b4;
    case Format::Argb8888: return PIXMAN_a8r8g8b8;
    case Format::Xbgr8888: return PIXMAN_x8b8g8r8;
    case Format::Abgr8888: return PIXMAN_a8b8g8r8;
    case Format::Argb2101010: return PIXMAN_a2r10g10b10;
    case Format::Rgb332: return PIXMAN_r3g3b2;
    }
    // Every enumerator returns above; only a value outside the enumeration gets here.
    return PIXMAN_x8r8g8b8;
}

// 8-bit pixels copied as they are: as alpha values, which pixman keeps exactly.
Image raw_image(const PixelView& view)
{
    pixman_format_code_t code =
        view.format == Format::Palette8 ? PIXMAN_a8 : pixman_format(view.format);
    // The image works directly on the view's memory, so that memory must outlive it. pixman takes
    // the pitch in bytes and needs a multiple of 4. A failed creation gives an empty Image, which
    // callers test for.
    return Image(pixman_image_create_bits(code, view.width, view.height,
                                          reinterpret_cast<std::uint32_t*>(view.bits), view.pitch));
}

// Pixels as colours: 8-bit ones through their palette.
SourceImage colour_image(const PixelView& view)
{
    SourceImage out;
    if (view.format != Format::Palette8) {
        out.image = raw_image(view);
        return out;
    }
    // When the table cannot be had, out goes back with an empty image, and the callers turn that
    // into a false result.
    out.indexed.reset(new (std::nothrow) pixman_indexed_t);
    if (!out.indexed) return out;
    // The structure also holds a reverse table, which pixman uses for writing indexed pixels. This
    // image is only read, so zeros will do there.
    std::memset(out.indexed.get(), 0, sizeof(pixman_indexed_t));
    out.indexed->color = 1;
    const PaletteColors& colors = view.palette ? *view.palette : default_palette_colors();
    // Palette entries have a zero top byte. Setting it makes each index an opaque colour, so a
    // destination with alpha receives full alpha and not zero.
    for (int i = 0; i < 256; ++i) out.indexed->rgba[i] = 0xFF000000u | colors[i];
    out.image.reset(pixman_image_create_bits(PIXMAN_c8, view.width, view.height,
                                             reinterpret_cast<std::uint32_t*>(view.bits),
                                             view.pitch));
    if (out.image) pixman_image_set_indexed(out.image.get(), out.indexed.get());
    return out;
}

// Unscaled copy of part (destination coordinates) from the matching place of srcRect.
// The part of dstRect in dst from the same place in srcRect of src, of the
// same format: bytes as they are.
void copy_same_format(const PixelView& dst, const PixelRect& dstRect, const PixelView& src,
                      const PixelRect& srcRect, PixelRect part)
{
    // Never past the source's own pixels.
    const int dx = dstRect.left - srcRect.left, dy = dstRect.top - srcRect.top;
    // The source's bounds are shifted into destination coordinates before clipping. With
    // dstRect.left 100 and srcRect.left 20, dx is 80, so a source 64 wide can fill only
    // destination columns 80 to 143.
    part = intersect(part, {dx, dy, src.width + dx, src.height + dy});
    if (part.empty()) return;
    const std::size_t bytes = std::size_t(bytes_per_pixel(dst.format));
    const int srcX = part.left - dx, srcY = part.top - dy;
    copy_rows(dst.bits + std::size_t(part.top) * dst.pitch + std::size_t(part.left) * bytes,
              std::size_t(dst.pitch),
              src.bits + std::size_t(srcY) * src.pitch + std::size_t(srcX) * bytes,
              std::size_t(src.pitch), std::size_t(part.width()) * bytes, part.height());
}

void copy_unscaled(pixman_image_t* dst, pixman_image_t* src, const PixelRect& dstRect,
                   const PixelRect& srcRect, const PixelRect& part)
{
    // The part keeps its distance from the corner of dstRect, so clipping off the left 5 columns
    // also skips 5 source columns. This holds only for rectangles of equal size, which
    // stretch_blit checks beforehand.
    int srcX = srcRect.left + (part.left - dstRect.left);
    int srcY = srcRect.top + (part.top - dstRect.top);
    pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, srcX, srcY, 0, 0, part.left,
                             part.top, part.width(), part.height());
}

// Tries the entries in order by squared RGB distance. The strict comparison keeps the lower index
// on a tie, an exact match ends the search, and -1 means that no entry has been measured yet.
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

// Reads the lowest byte first: bytes 1F F8 give 0xF81F. The result is the raw value in the pixel's
// own format, with unused high bits 0; store_pixel is the inverse.
std::uint32_t load_pixel(const std::uint8_t* p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t(p[i]) << (8 * i);
    return v;
}

void store_pixel(std::uint8_t* p, int bytes, std::uint32_t v)
{
    for (int i = 0; i < bytes; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

// One row of pixels in src's format converted into dst's format.
class RowConverter {
public:
    // Keeps references to both views, so they must outlive the converter. The width is fixed for
    // its whole life, as the scratch row is sized from it once.
    RowConverter(const PixelView& dst, const PixelView& src, int width)
        : dst_(dst), src_(src), width_(width)
    {
    }

    // Both buffers must be 4-byte aligned and hold a row padded to a multiple of 4 bytes, because
    // pixman is given them as one-row images. False means that an image could not be made.
    bool convert(std::uint8_t* from, std::uint8_t* to)
    {
        // Reached with a colour key, since sampled_blit bypasses the converter for equal formats
        // without one. 8-bit indices pass through unchanged even if the two palettes differ.
        if (dst_.format == src_.format) {
            std::memcpy(to, from, std::size_t(width_) * bytes_per_pixel(dst_.format));
            return true;
        }
        PixelView in{from,        width_,
                     1,           int(pitch_for(src_.format, std::uint32_t(width_))),
                     src_.format, src_.palette};
        // An 8-bit destination takes two steps: pixman expands the row to 32-bit colours, then
        // each colour is matched against the destination's palette.
        if (dst_.format == Format::Palette8) {
            if (!xrgb_.size()) xrgb_.resize(std::size_t(width_));
            PixelView out{reinterpret_cast<std::uint8_t*>(xrgb_.data()),
                          width_,
                          1,
                          width_ * 4,
                          Format::Xrgb8888,
                          nullptr};
            if (!composite_row(out, in)) return false;
            const PaletteColors& colors = dst_.palette ? *dst_.palette : default_palette_colors();
            for (int x = 0; x < width_; ++x) {
                std::uint32_t colour = xrgb_[std::size_t(x)] & 0xFFFFFF;
                // Runs of one colour cost a single palette search. The remembered match also
                // carries over to the next row, as the converter serves one destination palette.
                if (!haveLast_ || colour != lastColour_) {
                    haveLast_ = true;
                    lastColour_ = colour;
                    lastIndex_ = nearest_index(colour, colors);
                }
                to[x] = lastIndex_;
            }
            return true;
        }
        PixelView out{to,          width_, 1, int(pitch_for(dst_.format, std::uint32_t(width_))),
                      dst_.format, nullptr};
        if (!composite_row(out, in)) return false;
        if (dst_.format == Format::Xrgb8888) {
            // pixman writes an opaque alpha into the X byte; these surfaces keep it 0.
            auto* row = reinterpret_cast<std::uint32_t*>(to);
            for (int x = 0; x < width_; ++x) row[x] &= 0x00FFFFFFu;
        }
        return true;
    }

private:
    static bool composite_row(const PixelView& out, const PixelView& in)
    {
        Image target = raw_image(out);
        SourceImage source = colour_image(in);
        if (!target || !source.image) return false;
        pixman_image_composite32(PIXMAN_OP_SRC, source.image.get(), nullptr, target.get(), 0, 0, 0,
                                 0, 0, 0, out.width, 1);
        return true;
    }

    const PixelView& dst_;
    const PixelView& src_;
    int width_;
    std::vector<std::uint32_t> xrgb_;
    // Needed because lastColour_ starts as 0, which is also black: without this flag a first black
    // pixel would take index 0 unsearched.
    bool haveLast_ = false;
    std::uint32_t lastColour_ = 0;
    std::uint8_t lastIndex_ = 0;
};

// Copying a fixed sizeof(Pixel) lets the compiler use a plain load and store, while memcpy asks
// for no alignment of either row.
template <typename Pixel>
void gather_pixels(std::uint8_t* out, const std::uint8_t* row, const int* columns, int count)
{
    for (int i = 0; i < count; ++i)
        std::memcpy(out + std::size_t(i) * sizeof(Pixel),
                    row + std::size_t(columns[i]) * sizeof(Pixel), sizeof(Pixel));
}

// out[i] = the pixel of row at columns[i].
void gather_row(std::uint8_t* out, const std::uint8_t* row, const std::vector<int>& columns,
                int bytes)
{
    const int count = int(columns.size());
    switch (bytes) {
    case 1: gather_pixels<std::uint8_t>(out, row, columns.data(), count); break;
    case 2: gather_pixels<std::uint16_t>(out, row, columns.data(), count); break;
    case 4: gather_pixels<std::uint32_t>(out, row, columns.data(), count); break;
    default:
        for (int i = 0; i < count; ++i)
            std::memcpy(out + std::size_t(i) * 3, row + std::size_t(columns[std::size_t(i)]) * 3,
                        3);
    }
}

// The general copy: each destination pixel of part takes the source pixel
// under its centre, mapped through the whole of dstRect; keyed source
// pixels leave the destination as it is.
bool sampled_blit(const PixelView& dst, const PixelRect& dstRect, const PixelRect& part,
                  const PixelView& src, const PixelRect& srcRect,
                  const std::optional<SourceKey>& key)
{
    const int w = part.width();
    const int srcBytes = bytes_per_pixel(src.format), dstBytes = bytes_per_pixel(dst.format);
    const std::size_t dstRowBytes = std::size_t(w) * dstBytes;
    // Equal formats without a key need no scratch row: pixels are gathered straight into the
    // surface.
    const bool direct = src.format == dst.format && !key;
    // The column mapping is the same for each row, so it is worked out once. Offsets count from
    // dstRect.left and not from part.left, so clipping does not shift the picture: 2 source pixels
    // over 4 give 0, 0, 1, 1, and a clip that starts at the second gives 0, 1, 1. Nothing clips
    // here, so srcRect must lie inside src.
    std::vector<int> columns(static_cast<std::size_t>(w));
    for (int i = 0; i < w; ++i)
        columns[std::size_t(i)] = srcRect.left + source_offset(part.left + i - dstRect.left,
                                                               dstRect.width(), srcRect.width());
    // Rows padded to 4 bytes: pixman reads whole words.
    std::vector<std::uint32_t> sampled((std::size_t(w) * srcBytes + 3) / 4 + 1);
    std::vector<std::uint32_t> converted(direct ? 0 : dstRowBytes / 4 + 2);
    // One flag for each pixel of the current source row. The flags stay valid while that row
    // repeats down the destination.
    std::vector<std::uint8_t> keyed(key ? static_cast<std::size_t>(w) : 0u);
    auto* from = reinterpret_cast<std::uint8_t*>(sampled.data());
    auto* to = reinterpret_cast<std::uint8_t*>(converted.data());
    RowConverter converter(dst, src, w);
    // No source row has number -1, so the first row is always built and lastDstRow is set before
    // it is read.
    int lastSy = -1;
    const std::uint8_t* lastDstRow = nullptr;
    for (int y = part.top; y < part.bottom; ++y) {
        const int sy =
            srcRect.top + source_offset(y - dstRect.top, dstRect.height(), srcRect.height());
        const std::uint8_t* srcRow = src.bits + std::size_t(sy) * src.pitch;
        std::uint8_t* dstRow =
            dst.bits + std::size_t(y) * dst.pitch + std::size_t(part.left) * dstBytes;
        // Not possible with a key: the row above then holds old destination pixels in its gaps,
        // which must not spread downwards.
        if (sy == lastSy && !key) {
            // A stretched row repeats the one above it.
            std::memcpy(dstRow, lastDstRow, dstRowBytes);
            continue;
        }
        if (direct) {
            gather_row(dstRow, srcRow, columns, srcBytes);
        } else if (sy != lastSy) {
            // Runs only when the source row changes. With a key, a repeated row skips this and
            // reuses from, to and keyed as they stand.
            gather_row(from, srcRow, columns, srcBytes);
            // The key is compared with the raw source pixels, because its value and mask are in
            // the source's format and conversion may merge distinct colours.
            if (key)
                for (int i = 0; i < w; ++i)
                    keyed[std::size_t(i)] =
                        key->matches(load_pixel(from + std::size_t(i) * srcBytes, srcBytes));
            // Rows above this one have been written by now, so a failure can leave the destination
            // partly drawn.
            if (!converter.convert(from, to)) return false;
        }
        if (!direct && !key) std::memcpy(dstRow, to, dstRowBytes);
        // Written pixel by pixel so that keyed places keep what the destination has. This runs for
        // repeated rows too, as each lies over different destination pixels.
        if (key)
            for (int i = 0; i < w; ++i)
                if (!keyed[std::size_t(i)])
                    store_pixel(dstRow + std::size_t(i) * dstBytes, dstBytes,
                                load_pixel(to + std::size_t(i) * dstBytes, dstBytes));
        lastSy = sy;
        lastDstRow = dstRow;
    }
    return true;
}

}  // namespace

const PaletteColors& default_palette_colors()
{
    // Built on the first call and kept until the program ends, so views may hold the reference.
    static const PaletteColors colors = make_default_palette();
    return colors;
}

PixelRect intersect(const PixelRect& a, const PixelRect& b)
{
    PixelRect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
    // All empty results become one zero rectangle, so width() and height() of a result are never
    // negative.
    if (r.empty()) return {0, 0, 0, 0};
    return r;
}

PixelRect unite(const PixelRect& a, const PixelRect& b)
{
    // An empty rectangle still counts by its corners: {0, 0, 0, 0} with {10, 10, 20, 20} gives {0,
    // 0, 20, 20}.
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

PixelRect bound_of(const std::vector<PixelRect>& rects)
{
    if (rects.empty()) return {0, 0, 0, 0};
    // Starts from the first rectangle, as starting from an empty one would pull the bound to the
    // origin.
    PixelRect b = rects.front();
    for (const PixelRect& r : rects) b = unite(b, r);
    return b;
}

int source_offset(int destOffset, int destLength, int sourceLength)
{
    // Centre of destination pixel i, (i + 1/2) * source / dest, rounded down
    // with exact centres going to the lower pixel, in 64 bits.
    std::int64_t numerator = (2 * std::int64_t(destOffset) + 1) * sourceLength - 1;
    // For 4 source pixels shown on 2, offset 0 gives (1 * 4 - 1) / 4 = 0 and offset 1 gives (3 * 4
    // - 1) / 4 = 2. Offsets inside the destination run stay below sourceLength, and equal lengths
    // map each offset to itself. destLength must not be 0.
    return int(numerator / (2 * std::int64_t(destLength)));
}

// The exclusive or leaves the bits that differ, and the mask drops those that do not count. With
// value 0x00FF00FF and mask 0x00FFFFFF, the pixel 0xFFFF00FF matches whatever its top byte is.
bool SourceKey::matches(std::uint32_t pixel) const { return ((pixel ^ value) & mask) == 0; }

bool stretch_blit(const PixelView& dst, const PixelRect& dstRect, const PixelRect& clip,
                  const PixelView& src, const PixelRect& srcRect,
                  const std::optional<SourceKey>& key)
{
    PixelRect part = intersect(intersect(dstRect, clip), {0, 0, dst.width, dst.height});
    // Having nothing to draw counts as success. Past this line dstRect is not empty either, so
    // source_offset never divides by zero.
    if (part.empty() || srcRect.empty()) return true;
    bool scaled = dstRect.width() != srcRect.width() || dstRect.height() != srcRect.height();
    // Colours going into 8 bits need the palette search even when unscaled, so they take the
    // sampled route too.
    if (scaled || key || (dst.format == Format::Palette8 && src.format != Format::Palette8))
        return sampled_blit(dst, dstRect, part, src, srcRect, key);

    // Tested before pixman is used, so that alpha and unused bits, and palette indices, arrive
    // unchanged.
    if (src.format == dst.format) {
        copy_same_format(dst, dstRect, src, srcRect, part);
        return true;
    }
    Image target = raw_image(dst);
    SourceImage source = colour_image(src);
    if (!target || !source.image) return false;
    copy_unscaled(target.get(), source.image.get(), dstRect, srcRect, part);
    if (dst.format == Format::Xrgb8888 && src.format != Format::Xrgb8888) {
        // pixman writes an opaque alpha into the X byte; these surfaces keep it 0.
        for (int y = part.top; y < part.bottom; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(dst.bits + std::size_t(y) * dst.pitch);
            for (int x = part.left; x < part.right; ++x) row[x] &= 0x00FFFFFFu;
        }
    }
    return true;
}

bool copy_pixels(const PixelView& dst, const PixelRect& dstRect, const PixelRect& clip,
                 const PixelView& src, const PixelRect& srcRect)
{
    PixelRect part = intersect(intersect(dstRect, clip), {0, 0, dst.width, dst.height});
    if (part.empty()) return true;
    // The byte offsets on both sides use dst's pixel size, so the two formats must be equal;
    // nothing here checks it.
    copy_same_format(dst, dstRect, src, srcRect, part);
    return true;
}

void move_pixels(const PixelView& view, const PixelRect& from, int x, int y)
{
    const PixelRect whole{0, 0, view.width, view.height};
    const int dx = x - from.left, dy = y - from.top;
    PixelRect src = intersect(from, whole);
    // The view is shifted back by the move, which leaves only pixels that also land inside it. In
    // a view 100 wide, moving columns 10 to 49 to x = 80 gives dx = 70, so only columns 10 to 29
    // move, to 80 to 99.
    src = intersect(
        src, PixelRect{whole.left - dx, whole.top - dy, whole.right - dx, whole.bottom - dy});
    if (src.empty() || (dx == 0 && dy == 0)) return;
    const int bytes = bytes_per_pixel(view.format);
    const std::size_t rowBytes = std::size_t(src.width()) * bytes;
    // Downwards, the lowest row first, so no row is read after it was covered.
    for (int i = 0; i < src.height(); ++i) {
        // With dy = 2, going from the top would overwrite row 2 with row 0 before row 2 had been
        // moved.
        const int row = dy > 0 ? src.bottom - 1 - i : src.top + i;
        const std::uint8_t* in =
            view.bits + std::size_t(row) * view.pitch + std::size_t(src.left) * bytes;
        std::uint8_t* out =
            view.bits + std::size_t(row + dy) * view.pitch + std::size_t(src.left + dx) * bytes;
        // For a purely sideways move, source and destination overlap within the same row, which
        // memcpy does not allow.
        std::memmove(out, in, rowBytes);
    }
}

void fill_rect(const PixelView& dst, const PixelRect& rect, std::uint32_t pixel)
{
    if (rect.empty()) return;
    int bpp = bits_per_pixel(dst.format);
    // pixman_fill counts its stride in 32-bit words, hence pitch / 4, and has no 24-bit fill.
    // Those pixels are written below byte by byte, lowest first: 0x112233 becomes 33 22 11.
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
    // With an empty source this returns true and leaves dst as it was.
    return stretch_blit(dst, all, all, src, {0, 0, src.width, src.height});
}

}  // namespace orva_ddraw

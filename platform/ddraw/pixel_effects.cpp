/*
 * Draws blits with colour keys and ternary raster operations. effect_blit clips the target,
 * stretches the source into a scratch picture in its own format, converts that into a second one
 * if the formats differ, and then combines it with the destination row by row. Source keys are
 * compared with unconverted pixels while the operation takes converted ones, so both forms of a
 * row are kept. Pixel size and the presence of each key are template arguments, picked once per
 * row to keep those tests out of the inner loop.
 */
#include "pixel_effects.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace orva_ddraw {

namespace {

// Three-byte pixels are assembled lowest byte first. The other sizes go through memcpy, which
// needs no alignment and breaks no aliasing rule.
template <int Bytes>
std::uint32_t load(const std::uint8_t* p)
{
    if constexpr (Bytes == 3) {
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
    } else {
        using Word =
            std::conditional_t<Bytes == 1, std::uint8_t,
                               std::conditional_t<Bytes == 2, std::uint16_t, std::uint32_t>>;
        Word v;
        std::memcpy(&v, p, sizeof v);
        return v;
    }
}

// The counterpart of load: bits of v above the pixel's size are dropped.
template <int Bytes>
void store(std::uint8_t* p, std::uint32_t v)
{
    if constexpr (Bytes == 3) {
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
        p[2] = std::uint8_t(v >> 16);
    } else {
        using Word =
            std::conditional_t<Bytes == 1, std::uint8_t,
                               std::conditional_t<Bytes == 2, std::uint16_t, std::uint32_t>>;
        const Word w = Word(v);
        std::memcpy(p, &w, sizeof w);
    }
}

// A row of pixels of any depth as words.
void load_row(std::uint32_t* out, const std::uint8_t* row, int count, int bytes)
{
    switch (bytes) {
    case 1:
        for (int x = 0; x < count; ++x) out[x] = load<1>(row + x);
        break;
    case 2:
        for (int x = 0; x < count; ++x) out[x] = load<2>(row + 2 * x);
        break;
    case 3:
        for (int x = 0; x < count; ++x) out[x] = load<3>(row + 3 * x);
        break;
    default:
        for (int x = 0; x < count; ++x) out[x] = load<4>(row + 4 * x);
        break;
    }
}

// A ternary operation with its pattern fixed: for each pair of source and
// destination bits, the pattern's part of the result.
struct RopTerms {
    std::uint32_t sd, sNotD, notSd, notSNotD;

    RopTerms(std::uint8_t rop3, std::uint32_t pattern)
    {
        // Bit i of the index is the result where pattern, source and
        // destination bits are those of i, the pattern's the highest.
        auto part = [&](int sourceAndDest) {
            // Index bit 2 is the pattern, so entries 4 to 7 apply where its bits are 1 and entries
            // 0 to 3 where they are 0. For 0xCC, part(3) and part(2) come out all ones and the
            // other two 0, which leaves just the source.
            const std::uint32_t withPattern = (rop3 >> (4 + sourceAndDest)) & 1 ? pattern : 0;
            const std::uint32_t without = (rop3 >> sourceAndDest) & 1 ? ~pattern : 0;
            return withPattern | without;
        };
        sd = part(3);
        sNotD = part(2);
        notSd = part(1);
        notSNotD = part(0);
    }
    std::uint32_t operator()(std::uint32_t s, std::uint32_t d) const
    {
        return (sd & s & d) | (sNotD & s & ~d) | (notSd & ~s & d) | (notSNotD & ~s & ~d);
    }
};

// One row: the destination pixels the keys let through become the operation
// of pattern, source and themselves. Everything the loop reads is a local
// copy: its stores through bytes could alias anything else.
template <int Bytes, bool DestKey, bool SourceKey>
void effect_row(std::uint8_t* out, const std::uint32_t* source, const std::uint32_t* rawSource,
                int count, const RopTerms rop, const std::uint32_t mask, const KeyRange destKey,
                const KeyRange sourceKey)
{
    for (int x = 0; x < count; ++x, out += Bytes) {
        const std::uint32_t d = load<Bytes>(out);
        // The two keys work in opposite ways: a destination pixel must match its key to be drawn
        // over, while a source pixel that matches its key is skipped.
        if (DestKey && !destKey.matches(d)) continue;
        if (SourceKey && sourceKey.matches(rawSource[x])) continue;
        store<Bytes>(out, rop(source ? source[x] : 0, d) & mask);
    }
}

template <int Bytes>
void effect_row_of(std::uint8_t* out, const std::uint32_t* source, const std::uint32_t* rawSource,
                   int count, const RopTerms& rop, std::uint32_t mask, const BlitEffects& effects)
{
    // With no channel masks this range would match every pixel. It only fills the parameter of a
    // key that is switched off by its template argument.
    const KeyRange none{0, 0, {0, 0, 0}};
    const KeyRange destKey = effects.destKey.value_or(none);
    const KeyRange sourceKey = effects.srcKey.value_or(none);
    // A source key has an effect only when a row of unconverted source pixels is there to test.
    const bool keyedSource = rawSource && effects.srcKey;
    if (effects.destKey && keyedSource)
        effect_row<Bytes, true, true>(out, source, rawSource, count, rop, mask, destKey, sourceKey);
    else if (effects.destKey)
        effect_row<Bytes, true, false>(out, source, rawSource, count, rop, mask, destKey, none);
    else if (keyedSource)
        effect_row<Bytes, false, true>(out, source, rawSource, count, rop, mask, none, sourceKey);
    else
        effect_row<Bytes, false, false>(out, source, rawSource, count, rop, mask, none, none);
}

std::uint32_t pixel_mask(Format format)
{
    const int bits = bits_per_pixel(format);
    // Shifting a 32-bit value by 32 is undefined, so that depth is handled apart. 16 bits give
    // 0xFFFF.
    return bits >= 32 ? 0xFFFFFFFFu : (std::uint32_t(1) << bits) - 1;
}

struct FreeDeleter {
    // The memory comes from calloc, so it must go back through free and not delete.
    void operator()(std::uint8_t* p) const { std::free(p); }
};

// A w x h picture of its own in a format, zeroed; bits null when memory ran out.
struct Scratch {
    std::unique_ptr<std::uint8_t, FreeDeleter> memory;
    PixelView view{};

    Scratch(Format format, int w, int h, const PaletteColors* palette)
    {
        const std::uint32_t pitch = pitch_for(format, std::uint32_t(w));
        // The 4 extra bytes keep the request above zero, so a null result means the allocation
        // failed.
        memory.reset(static_cast<std::uint8_t*>(std::calloc(std::size_t(pitch) * h + 4, 1)));
        view = {memory.get(), w, h, int(pitch), format, palette};
    }
};

}  // namespace

bool KeyRange::matches(std::uint32_t pixel) const
{
    for (std::uint32_t mask : channels) {
        if (!mask) continue;
        const std::uint32_t v = pixel & mask;
        // Channels are compared in place, without shifting, since masking keeps their order. With
        // mask 0xF800, low 0x0800 and high 0x1800, pixel 0x1234 gives 0x1000 and passes, while
        // 0x2000 fails. A channel whose low exceeds its high matches nothing.
        if (v < (low & mask) || v > (high & mask)) return false;
    }
    return true;
}

std::uint32_t apply_rop3(std::uint8_t rop3, std::uint32_t pattern, std::uint32_t source,
                         std::uint32_t dest)
{
    return RopTerms(rop3, pattern)(source, dest);
}

bool effect_blit(const PixelView& dst, const PixelRect& dstRect, const PixelRect& clip,
                 const PixelView* src, const PixelRect& srcRect, const BlitEffects& effects)
{
    // Clipping comes first, so the scratch pictures cover only the pixels that can change.
    const PixelRect part = intersect(intersect(dstRect, clip), {0, 0, dst.width, dst.height});
    if (part.empty()) return true;
    const int w = part.width(), h = part.height();
    // A source key needs the source pixels even when the operation itself ignores them.
    const bool readsSource = src && (rop3_reads_source(effects.rop3) || effects.srcKey);
    // The full target rectangle relative to the clipped part, so its left and top may be negative.
    // A target starting at 10 and clipped at 15 gives -5, which keeps the scaling that of the
    // whole rectangle and not of the visible piece.
    const PixelRect local{dstRect.left - part.left, dstRect.top - part.top,
                          dstRect.right - part.left, dstRect.bottom - part.top};
    const PixelRect whole{0, 0, w, h};

    // The source pixel under each destination pixel, as it is, then in the
    // destination's format.
    std::optional<Scratch> sampled, converted;
    if (readsSource) {
        // An empty source rectangle draws nothing and counts as success.
        if (srcRect.empty()) return true;
        sampled.emplace(src->format, w, h, src->palette);
        if (!sampled->view.bits) return false;
        if (!stretch_blit(sampled->view, local, whole, *src, srcRect)) return false;
        if (src->format != dst.format) {
            converted.emplace(dst.format, w, h, dst.palette);
            if (!converted->view.bits) return false;
            // Both pictures have the same size, so this step changes the format and moves no
            // pixel.
            if (!stretch_blit(converted->view, whole, whole, sampled->view, whole)) return false;
            // Makes padding bits enter the raster operation as 0, whatever the conversion left in
            // them.
            clear_padding(converted->view, whole);
        }
    }
    const PixelView* drawn = converted ? &converted->view : sampled ? &sampled->view : nullptr;
    const int dstBytes = bytes_per_pixel(dst.format);
    const RopTerms rop(effects.rop3, effects.pattern);
    const std::uint32_t mask = pixel_mask(dst.format);
    // One row each, reused for every y; they stay empty when no source is read.
    std::vector<std::uint32_t> raw(sampled ? std::size_t(w) : 0), in(drawn ? std::size_t(w) : 0);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out =
            dst.bits + std::size_t(part.top + y) * dst.pitch + std::size_t(part.left) * dstBytes;
        if (sampled) {
            load_row(raw.data(), sampled->view.bits + std::size_t(y) * sampled->view.pitch, w,
                     bytes_per_pixel(src->format));
            load_row(in.data(), drawn->bits + std::size_t(y) * drawn->pitch, w, dstBytes);
        }
        // With a null source, effect_row gives the operation 0 for each source pixel.
        const std::uint32_t* source = sampled ? in.data() : nullptr;
        const std::uint32_t* rawSource = sampled ? raw.data() : nullptr;
        switch (dstBytes) {
        case 1: effect_row_of<1>(out, source, rawSource, w, rop, mask, effects); break;
        case 2: effect_row_of<2>(out, source, rawSource, w, rop, mask, effects); break;
        case 3: effect_row_of<3>(out, source, rawSource, w, rop, mask, effects); break;
        default: effect_row_of<4>(out, source, rawSource, w, rop, mask, effects); break;
        }
    }
    return true;
}

void clear_padding(const PixelView& view, const PixelRect& rect)
{
    // For Xrgb1555 the padding is 0x8000, so a pixel 0xFFFF becomes 0x7FFF. A format without
    // padding gives all ones and returns early.
    const std::uint32_t keep = ~padding_bits(view.format);
    const PixelRect part = intersect(rect, {0, 0, view.width, view.height});
    if (keep == ~0u || part.empty()) return;
    const int bytes = bytes_per_pixel(view.format);
    for (int y = part.top; y < part.bottom; ++y) {
        std::uint8_t* p = view.bits + std::size_t(y) * view.pitch + std::size_t(part.left) * bytes;
        for (int x = part.left; x < part.right; ++x, p += bytes) {
            // One- and three-byte formats have no padding bits, so the loop handles only the two
            // sizes that can.
            if (bytes == 2)
                store<2>(p, load<2>(p) & keep);
            else if (bytes == 4)
                store<4>(p, load<4>(p) & keep);
        }
    }
}

}  // namespace orva_ddraw

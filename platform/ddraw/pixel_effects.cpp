#include "pixel_effects.h"

#include <cstdlib>
#include <memory>

namespace orva_ddraw {

namespace {

std::uint32_t load(const std::uint8_t* p, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint32_t(p[i]) << (8 * i);
    return v;
}

void store(std::uint8_t* p, int bytes, std::uint32_t v)
{
    for (int i = 0; i < bytes; ++i) p[i] = std::uint8_t(v >> (8 * i));
}

std::uint32_t pixel_mask(Format format)
{
    const int bits = bits_per_pixel(format);
    return bits >= 32 ? 0xFFFFFFFFu : (std::uint32_t(1) << bits) - 1;
}

struct FreeDeleter {
    void operator()(std::uint8_t* p) const { std::free(p); }
};

// A w x h picture of its own in a format, zeroed; bits null when memory ran out.
struct Scratch {
    std::unique_ptr<std::uint8_t, FreeDeleter> memory;
    PixelView view{};

    Scratch(Format format, int w, int h, const PaletteColors* palette)
    {
        const std::uint32_t pitch = pitch_for(format, std::uint32_t(w));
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
        if (v < (low & mask) || v > (high & mask)) return false;
    }
    return true;
}

std::optional<SourceKey> KeyRange::single() const
{
    std::uint32_t all = 0;
    for (std::uint32_t mask : channels) {
        if ((low & mask) != (high & mask)) return std::nullopt;
        all |= mask;
    }
    return SourceKey{low & all, all};
}

std::uint32_t apply_rop3(std::uint8_t rop3, std::uint32_t pattern, std::uint32_t source,
                         std::uint32_t dest)
{
    // Bit i of the index is the result where pattern, source and
    // destination bits are those of i (pattern the highest): the sum of the
    // minterms whose bit is set.
    std::uint32_t out = 0;
    for (int i = 0; i < 8; ++i) {
        if (!(rop3 & (1 << i))) continue;
        const std::uint32_t p = (i & 4) ? pattern : ~pattern;
        const std::uint32_t s = (i & 2) ? source : ~source;
        const std::uint32_t d = (i & 1) ? dest : ~dest;
        out |= p & s & d;
    }
    return out;
}

bool rop3_reads_source(std::uint8_t rop3) { return ((rop3 >> 2) ^ rop3) & 0x33; }

bool effect_blit(const PixelView& dst, const PixelRect& dstRect, const PixelRect& clip,
                 const PixelView* src, const PixelRect& srcRect, const BlitEffects& effects)
{
    const PixelRect part = intersect(intersect(dstRect, clip), {0, 0, dst.width, dst.height});
    if (part.empty()) return true;
    const int w = part.width(), h = part.height();
    const bool readsSource = src && rop3_reads_source(effects.rop3);
    const PixelRect local{dstRect.left - part.left, dstRect.top - part.top,
                          dstRect.right - part.left, dstRect.bottom - part.top};
    const PixelRect whole{0, 0, w, h};

    // The source pixel under each destination pixel, as it is, then in the
    // destination's format.
    std::optional<Scratch> sampled, converted;
    if (readsSource) {
        if (srcRect.empty()) return true;
        sampled.emplace(src->format, w, h, src->palette);
        if (!sampled->view.bits) return false;
        if (!stretch_blit(sampled->view, local, whole, *src, srcRect)) return false;
        if (src->format != dst.format) {
            converted.emplace(dst.format, w, h, dst.palette);
            if (!converted->view.bits) return false;
            if (!stretch_blit(converted->view, whole, whole, sampled->view, whole)) return false;
            clear_padding(converted->view, whole);
        }
    }
    const PixelView* drawn = converted ? &converted->view : sampled ? &sampled->view : nullptr;
    const int dstBytes = bytes_per_pixel(dst.format);
    const int srcBytes = sampled ? bytes_per_pixel(src->format) : 0;
    const std::uint32_t mask = pixel_mask(dst.format);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* out =
            dst.bits + std::size_t(part.top + y) * dst.pitch + std::size_t(part.left) * dstBytes;
        const std::uint8_t* raw =
            sampled ? sampled->view.bits + std::size_t(y) * sampled->view.pitch : nullptr;
        const std::uint8_t* in = drawn ? drawn->bits + std::size_t(y) * drawn->pitch : nullptr;
        for (int x = 0; x < w; ++x, out += dstBytes) {
            const std::uint32_t d = load(out, dstBytes);
            if (effects.destKey && !effects.destKey->matches(d)) continue;
            std::uint32_t s = 0;
            if (raw) {
                if (effects.srcKey &&
                    effects.srcKey->matches(load(raw + std::size_t(x) * srcBytes, srcBytes)))
                    continue;
                s = load(in + std::size_t(x) * dstBytes, dstBytes);
            }
            store(out, dstBytes, apply_rop3(effects.rop3, effects.pattern, s, d) & mask);
        }
    }
    return true;
}

void clear_padding(const PixelView& view, const PixelRect& rect)
{
    const std::uint32_t padding = padding_bits(view.format);
    const PixelRect part = intersect(rect, {0, 0, view.width, view.height});
    if (!padding || part.empty()) return;
    const int bytes = bytes_per_pixel(view.format);
    for (int y = part.top; y < part.bottom; ++y) {
        std::uint8_t* p = view.bits + std::size_t(y) * view.pitch + std::size_t(part.left) * bytes;
        for (int x = part.left; x < part.right; ++x, p += bytes)
            store(p, bytes, load(p, bytes) & ~padding);
    }
}

}  // namespace orva_ddraw

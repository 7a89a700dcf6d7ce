// Surface blits: Blt, BltFast and the colour fill.
#include "ddraw_private.h"
#include "presentation.h"

#include <cstdlib>
#include <cstring>

namespace orva_ddraw {

namespace {

constexpr long kMaxCoordinate = 1L << 24;

constexpr DWORD kKnownBltFlags = 0x0BFFFFFF;
constexpr DWORD kPlainBltFlags = DDBLT_WAIT | DDBLT_ASYNC | DDBLT_DONOTWAIT;
// What a copy may add to the plain flags.
constexpr DWORD kCopyBltFlags = DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE | DDBLT_ROP;

// A rectangle the blit may clip: ordered, not empty, of sane magnitude.
bool rect_usable(const RECT& r)
{
    auto sane = [](LONG v) { return v > -kMaxCoordinate && v < kMaxCoordinate; };
    return sane(r.left) && sane(r.top) && sane(r.right) && sane(r.bottom) && r.left < r.right &&
           r.top < r.bottom;
}

}  // namespace

std::optional<PixelRect> Surface::writeClip(const RECT& dest, bool clipped) const
{
    if (!rect_usable(dest)) return std::nullopt;
    PixelRect clip = bounds();
    if (clipped && clipper_) {
        if (std::optional<PixelRect> window = window_screen_rect(clipper_->window()))
            clip = intersect(clip, *window);
    } else if (!rect_inside(dest, bounds())) {
        return std::nullopt;
    }
    return clip;
}

HRESULT Surface::blit(const RECT* destRect, Surface* source, const RECT* sourceRect, bool clipped,
                      const std::optional<SourceKey>& key)
{
    RECT dest = destRect ? *destRect : RECT{0, 0, LONG(width_), LONG(height_)};
    RECT src = sourceRect ? *sourceRect : RECT{0, 0, LONG(source->width_), LONG(source->height_)};
    if (!rect_inside(src, source->bounds())) return DDERR_INVALIDRECT;
    const std::optional<PixelRect> writable = writeClip(dest, clipped);
    if (!writable) return DDERR_INVALIDRECT;
    const PixelRect clip = *writable;
    if (busy() || source->busy()) return DDERR_SURFACEBUSY;
    if (lost() || source->lost()) return DDERR_SURFACELOST;

    PixelRect destPixels = to_pixel_rect(dest), srcPixels = to_pixel_rect(src);
    PixelView from = source->view();
    std::uint8_t* copy = nullptr;
    if (source->bits_ == bits_) {
        // Same memory: read from a copy of the source rows, kept where they were.
        copy = static_cast<std::uint8_t*>(std::malloc(std::size_t(pitch_) * height_));
        if (!copy) return DDERR_OUTOFMEMORY;
        const std::size_t firstRow = std::size_t(srcPixels.top) * pitch_;
        std::memcpy(copy + firstRow, bits_ + firstRow,
                    std::size_t(srcPixels.bottom - srcPixels.top) * pitch_);
        from.bits = copy;
    }
    bool ok;
    {
        WriteScope write(*this, intersect(destPixels, clip));
        ok = stretch_blit(view(), destPixels, clip, from, srcPixels, key);
    }
    std::free(copy);
    if (!ok) return DDERR_OUTOFMEMORY;
    return DD_OK;
}

HRESULT Surface::Blt(LPRECT destRect, LPDIRECTDRAWSURFACE source, LPRECT sourceRect, DWORD flags,
                     LPDDBLTFX fx)
{
    RecordedCall call(ORVA_DDRAW_CALL_BLT, this);
    call->argument = source;
    call->flags = flags;
    if (destRect) {
        call->hasDestRect = TRUE;
        call->destRect = *destRect;
    }
    if (sourceRect) {
        call->hasSourceRect = TRUE;
        call->sourceRect = *sourceRect;
    }
    HRESULT hr = DD_OK;
    Surface* from = nullptr;
    if (flags & ~kKnownBltFlags) {
        hr = DDERR_INVALIDPARAMS;
    } else if (fault_due(ORVA_DDRAW_FAULT_BLT)) {
        hr = DDERR_SURFACELOST;
    } else if (flags & DDBLT_COLORFILL) {
        if (flags & ~(kPlainBltFlags | DDBLT_COLORFILL)) {
            hr = (flags & kCopyBltFlags) ? DDERR_INVALIDPARAMS : DDERR_UNSUPPORTED;
        } else if (!fx || fx->dwSize != sizeof(DDBLTFX)) {
            hr = DDERR_INVALIDPARAMS;
        } else {
            hr = colorFill(destRect, fx->dwFillColor);
        }
    } else if (flags & ~(kPlainBltFlags | kCopyBltFlags)) {
        hr = DDERR_UNSUPPORTED;
    } else if ((flags & DDBLT_KEYSRC) && (flags & DDBLT_KEYSRCOVERRIDE)) {
        hr = DDERR_INVALIDPARAMS;
    } else if ((flags & (DDBLT_KEYSRCOVERRIDE | DDBLT_ROP)) &&
               (!fx || fx->dwSize != sizeof(DDBLTFX))) {
        hr = DDERR_INVALIDPARAMS;
    } else if ((flags & DDBLT_ROP) && fx->dwROP != DWORD(SRCCOPY)) {
        hr = DDERR_NORASTEROPHW;
    } else if (!source) {
        hr = DDERR_INVALIDPARAMS;
    } else if (!(from = as_surface(source))) {
        hr = DDERR_INVALIDOBJECT;
    } else if ((flags & DDBLT_KEYSRC) && !from->srcBltKey_) {
        hr = DDERR_NOCOLORKEY;
    } else {
        std::optional<SourceKey> key;
        if (flags & DDBLT_KEYSRC) key = from->sourceKey(*from->srcBltKey_);
        if (flags & DDBLT_KEYSRCOVERRIDE) key = from->sourceKey(fx->ddckSrcColorkey);
        hr = blit(destRect, from, sourceRect, true, key);
    }
    return call.done(hr);
}

HRESULT Surface::colorFill(const RECT* destRect, DWORD color)
{
    RECT dest = destRect ? *destRect : RECT{0, 0, LONG(width_), LONG(height_)};
    const std::optional<PixelRect> clip = writeClip(dest, true);
    if (!clip) return DDERR_INVALIDRECT;
    if (busy()) return DDERR_SURFACEBUSY;
    if (lost()) return DDERR_SURFACELOST;
    PixelRect area = intersect(to_pixel_rect(dest), *clip);
    WriteScope write(*this, area);
    fill_rect(view(), area, color);
    return DD_OK;
}

std::optional<SourceKey> Surface::sourceKey(const DDCOLORKEY& key) const
{
    const int bits = bits_per_pixel(format_);
    const std::uint32_t mask = bits >= 24 ? 0x00FFFFFFu : (std::uint32_t(1) << bits) - 1;
    return SourceKey{key.dwColorSpaceLowValue & mask, mask};
}

HRESULT Surface::BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE source, LPRECT sourceRect,
                         DWORD flags)
{
    const DWORD known =
        DDBLTFAST_SRCCOLORKEY | DDBLTFAST_DESTCOLORKEY | DDBLTFAST_WAIT | DDBLTFAST_DONOTWAIT;
    if (flags & ~known) return DDERR_INVALIDPARAMS;
    if (flags & DDBLTFAST_DESTCOLORKEY) return DDERR_UNSUPPORTED;
    Surface* from = as_surface(source);
    if (!source) return DDERR_INVALIDPARAMS;
    if (!from) return DDERR_INVALIDOBJECT;
    std::optional<SourceKey> key;
    if (flags & DDBLTFAST_SRCCOLORKEY) {
        if (!from->srcBltKey_) return DDERR_NOCOLORKEY;
        key = from->sourceKey(*from->srcBltKey_);
    }
    RECT src = sourceRect ? *sourceRect : RECT{0, 0, LONG(from->width_), LONG(from->height_)};
    if (!rect_inside(src, from->bounds()) || x > width_ || y > height_) return DDERR_INVALIDRECT;
    RECT dest{LONG(x), LONG(y), LONG(x) + (src.right - src.left), LONG(y) + (src.bottom - src.top)};
    return blit(&dest, from, &src, false, key);
}

HRESULT Surface::BltBatch(LPDDBLTBATCH, DWORD, DWORD) { return DDERR_UNSUPPORTED; }

HRESULT Surface::GetBltStatus(DWORD flags)
{
    if (flags != DDGBS_CANBLT && flags != DDGBS_ISBLTDONE) return DDERR_INVALIDPARAMS;
    return DD_OK;
}

}  // namespace orva_ddraw

// Surface blits: Blt, BltFast and the colour fill, with colour keys, raster
// operations and clipping.
#include "ddraw_private.h"
#include "entry_points.h"
#include "presentation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace orva_ddraw {

namespace {

// Two to the 24th, or 16777216, exclusive at both ends. The widest usable rectangle spans
// 33554430, so differences of coordinates fit in 32 bits.
constexpr long kMaxCoordinate = 1L << 24;

// Every flag the documentation gives Blt; any other bit is refused.
constexpr DWORD kKnownBltFlags =
    DDBLT_ALPHADEST | DDBLT_ALPHADESTCONSTOVERRIDE | DDBLT_ALPHADESTNEG |
    DDBLT_ALPHADESTSURFACEOVERRIDE | DDBLT_ALPHAEDGEBLEND | DDBLT_ALPHASRC |
    DDBLT_ALPHASRCCONSTOVERRIDE | DDBLT_ALPHASRCNEG | DDBLT_ALPHASRCSURFACEOVERRIDE | DDBLT_ASYNC |
    DDBLT_COLORFILL | DDBLT_DDFX | DDBLT_DDROPS | DDBLT_KEYDEST | DDBLT_KEYDESTOVERRIDE |
    DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE | DDBLT_ROP | DDBLT_ROTATIONANGLE | DDBLT_ZBUFFER |
    DDBLT_ZBUFFERDESTCONSTOVERRIDE | DDBLT_ZBUFFERDESTOVERRIDE | DDBLT_ZBUFFERSRCCONSTOVERRIDE |
    DDBLT_ZBUFFERSRCOVERRIDE | DDBLT_WAIT | DDBLT_DEPTHFILL | DDBLT_DONOTWAIT;
// Accepted on fills and copies alike. They have no effect on the result; blt merely lets them
// through.
constexpr DWORD kPlainBltFlags = DDBLT_WAIT | DDBLT_ASYNC | DDBLT_DONOTWAIT;
// What a copy may add to the plain flags.
constexpr DWORD kCopyBltFlags =
    DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE | DDBLT_KEYDEST | DDBLT_KEYDESTOVERRIDE | DDBLT_ROP;

// A rectangle the blit may clip: ordered, not empty, of sane magnitude.
bool rect_usable(const RECT& r)
{
    // The magnitudes are tested along with the order, so later subtraction of edges cannot
    // overflow.
    auto sane = [](LONG v) { return v > -kMaxCoordinate && v < kMaxCoordinate; };
    return sane(r.left) && sane(r.top) && sane(r.right) && sane(r.bottom) && r.left < r.right &&
           r.top < r.bottom;
}

// The size must match exactly before any other field is read.
bool fx_usable(const DDBLTFX* fx) { return fx && fx->dwSize == sizeof(DDBLTFX); }

// Refused whatever the surfaces are.
HRESULT blt_call_error(LPDIRECTDRAWSURFACE source, DWORD flags)
{
    // Blt hands this result to call.run, and blt tests it again ahead of its own checks.
    if (flags & ~kKnownBltFlags) return DDERR_INVALIDPARAMS;
    if ((flags & DDBLT_COLORFILL) && source) return DDERR_INVALIDPARAMS;  // a fill takes no source
    if (flags & DDBLT_DEPTHFILL) return DDERR_INVALIDPARAMS;  // every surface here is a colour one
    return DD_OK;
}

}  // namespace

// Turns the destination into the rectangles that may be written. Without a clipper, {-10,0,50,50}
// is refused with DDERR_INVALIDRECT, as it leaves the surface. With a clipper allowing
// {0,0,640,480}, it becomes the single part {0,0,50,50}. A destination clipped away entirely gives
// no parts and still DD_OK.
HRESULT Surface::writeClip(const RECT& dest, bool clipped, std::vector<PixelRect>* parts) const
{
    if (!rect_usable(dest)) return DDERR_INVALIDRECT;
    parts->clear();
    if (clipped && clipper_) {
        // An absent region is an error, the clipper having no list to give; a region with no
        // rectangles is a valid one that lets nothing through.
        const std::optional<ClipRegion> region = clipper_->blitRegion(bounds());
        if (!region) return DDERR_NOCLIPLIST;
        for (const PixelRect& r : region->rects()) {
            const PixelRect part = intersect(r, to_pixel_rect(dest));
            if (!part.empty()) parts->push_back(part);
        }
        return DD_OK;
    }
    if (!rect_inside(dest, bounds())) return DDERR_INVALIDRECT;
    parts->push_back(to_pixel_rect(dest));
    return DD_OK;
}

// The common path of Blt and BltFast. All refusals for rectangles, busy surfaces and lost ones
// come before the first pixel is touched. A null source is allowed for effects that read none.
HRESULT Surface::blit(const RECT* destRect, Surface* source, const RECT* sourceRect, bool clipped,
                      const BlitEffects& effects)
{
    RECT dest = destRect ? *destRect : RECT{0, 0, LONG(width_), LONG(height_)};
    RECT src{};
    if (source) {
        src = sourceRect ? *sourceRect : RECT{0, 0, LONG(source->width_), LONG(source->height_)};
        // The source is never clipped, not even when the destination has a clipper.
        if (!rect_inside(src, source->bounds())) return DDERR_INVALIDRECT;
    }
    std::vector<PixelRect> parts;
    if (HRESULT hr = writeClip(dest, clipped, &parts); hr != DD_OK) return hr;
    if (busy() || (source && source->busy())) return DDERR_SURFACEBUSY;
    if (lost() || (source && source->lost())) return DDERR_SURFACELOST;
    if (source) source->beginRead();

    // The destination stays whole here. Together with the source rectangle it fixes the scale,
    // while each part only limits which pixels are written; clipping it first would shift or
    // stretch the picture.
    PixelRect destPixels = to_pixel_rect(dest), srcPixels = to_pixel_rect(src);
    PixelView from = source ? source->view() : PixelView{};
    std::uint8_t* copy = nullptr;
    // Compares memory and not surface pointers, since the memory is what an overlapping write
    // would spoil.
    if (source && source->bits_ == bits_) {
        // Same memory: read from a copy of the source rows, kept where they were.
        copy = static_cast<std::uint8_t*>(std::malloc(std::size_t(pitch_) * height_));
        if (!copy) return DDERR_OUTOFMEMORY;
        // The buffer is as large as the surface, but only the source rows are filled, at their old
        // offsets, so srcPixels needs no adjusting. With a pitch of 1280 and rows 10 to 20, 12800
        // bytes go to offset 12800.
        const std::size_t firstRow = std::size_t(srcPixels.top) * pitch_;
        std::memcpy(copy + firstRow, bits_ + firstRow,
                    std::size_t(srcPixels.bottom - srcPixels.top) * pitch_);
        from.bits = copy;
    }
    // A plain copy takes pixman's paths, which keep only X8R8G8B8's padding
    // clear; keys and raster operations go through the effects. An unscaled
    // copy within a format keeps every bit, alpha and padding too.
    const bool plain =
        source && effects.rop3 == kRop3SourceCopy && !effects.destKey && !effects.srcKey &&
        (source->format_ == format_ || format_ == Format::Xrgb8888 || padding_bits(format_) == 0);
    // The strictest case: a plain copy with equal formats and sizes, where pixels can be moved
    // without conversion.
    const bool verbatim = plain && source->format_ == format_ &&
                          destPixels.width() == srcPixels.width() &&
                          destPixels.height() == srcPixels.height();
    // Tried only for an unscaled copy with one part. When it returns true the blit is finished,
    // and the ordinary write below must not run as well.
    if (verbatim && parts.size() == 1 && blitToWindow(destPixels, parts[0], from, srcPixels)) {
        std::free(copy);
        return DD_OK;
    }
    // Starts out true so that a blit with every part clipped away succeeds.
    bool ok = true;
    {
        // The announced area is the box around all parts, kept within the destination. The inner
        // block ends the write before the result is returned.
        WriteScope write(*this, intersect(destPixels, bound_of(parts)));
        for (const PixelRect& part : parts) {
            if (verbatim)
                ok = copy_pixels(view(), destPixels, part, from, srcPixels);
            else if (plain)
                ok = stretch_blit(view(), destPixels, part, from, srcPixels);
            else
                ok = effect_blit(view(), destPixels, part, source ? &from : nullptr, srcPixels,
                                 effects);
            // Parts already written stay written; the caller just gets DDERR_OUTOFMEMORY.
            if (!ok) break;
        }
    }
    std::free(copy);
    if (!ok) return DDERR_OUTOFMEMORY;
    return DD_OK;
}

HRESULT Surface::Blt(LPRECT destRect, LPDIRECTDRAWSURFACE source, LPRECT sourceRect, DWORD flags,
                     LPDDBLTFX fx)
{
    // Notes the arguments before the call runs, so refused calls are recorded with them too. The
    // work itself is in blt.
    RecordedEntry call(ORVA_DDRAW_CALL_BLT, this);
    call->argument = source;
    call->flags = flags;
    call.keepDestRect(destRect);
    call.keepSourceRect(sourceRect);
    return call.run({ORVA_DDRAW_FAULT_BLT, blt_call_error(source, flags)},
                    [&] { return blt(destRect, source, sourceRect, flags, fx); });
}

HRESULT Surface::blt(LPRECT destRect, LPDIRECTDRAWSURFACE source, LPRECT sourceRect, DWORD flags,
                     LPDDBLTFX fx)
{
    // The checks form one chain whose order matters: later branches read fx, from and the keys
    // only because earlier ones have shown them to be present. Only the last branch draws.
    HRESULT hr = DD_OK;
    Surface* from = nullptr;
    const bool rop = (flags & DDBLT_ROP) != 0;
    if (HRESULT refused = blt_call_error(source, flags); refused != DD_OK) {
        hr = refused;
    } else if (flags & DDBLT_COLORFILL) {
        if (flags & ~(kPlainBltFlags | DDBLT_COLORFILL)) {
            // A fill combined with a copy flag such as DDBLT_KEYSRC contradicts itself; any other
            // extra flag is merely something not offered here.
            hr = (flags & kCopyBltFlags) ? DDERR_INVALIDPARAMS : DDERR_UNSUPPORTED;
        } else if (!fx_usable(fx)) {
            hr = DDERR_INVALIDPARAMS;
        } else {
            hr = colorFill(destRect, fx->dwFillColor);
        }
    } else if (flags & ~(kPlainBltFlags | kCopyBltFlags)) {
        // Flags that are known but not carried out, such as DDBLT_ROTATIONANGLE, end here; unknown
        // bits were refused above.
        hr = DDERR_UNSUPPORTED;
    } else if (((flags & DDBLT_KEYSRC) && (flags & DDBLT_KEYSRCOVERRIDE)) ||
               ((flags & DDBLT_KEYDEST) && (flags & DDBLT_KEYDESTOVERRIDE))) {
        hr = DDERR_INVALIDPARAMS;
    } else if ((flags & (DDBLT_KEYSRCOVERRIDE | DDBLT_KEYDESTOVERRIDE | DDBLT_ROP)) &&
               !fx_usable(fx)) {
        hr = DDERR_INVALIDPARAMS;
    } else if (rop && (fx->dwROP & 0xFF000000u)) {
        hr = DDERR_NORASTEROPHW;
    } else if (!source && (!rop || rop3_reads_source(std::uint8_t(fx->dwROP >> 16)) ||
                           (flags & (DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE)))) {
        // Only a raster operation that ignores the source may come without one, and not with a
        // source key. PATCOPY, 0x00F00021, passes with code 0xF0, while SRCCOPY needs a source.
        hr = DDERR_INVALIDPARAMS;
    } else if (source && !(from = as_surface(source))) {
        hr = DDERR_INVALIDOBJECT;
    } else if ((flags & DDBLT_KEYSRC) && !from->srcBltKey_) {
        // from cannot be null in this test, because a source key without a source was refused two
        // branches earlier.
        hr = DDERR_NOCOLORKEY;
    } else if ((flags & DDBLT_KEYDEST) && !destBltKey_) {
        hr = DDERR_NOCOLORKEY;
    } else {
        BlitEffects effects;
        if (rop) {
            // The operation's code is the third byte: SRCCOPY, 0x00CC0020, gives 0xCC. The top
            // byte was already checked to be zero.
            effects.rop3 = std::uint8_t(fx->dwROP >> 16);
            effects.pattern = fx->dwFillColor;
            // A source the operation does not read is not checked or read.
            if (!rop3_reads_source(effects.rop3) &&
                !(flags & (DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE)))
                from = nullptr;
        }
        // A key is interpreted in the format of the surface it applies to, hence from->keyRange
        // for the source and this surface's own for the destination. With a source key set, from
        // was kept above even if the operation ignores the source.
        if (flags & DDBLT_KEYSRC) effects.srcKey = from->keyRange(*from->srcBltKey_);
        if (flags & DDBLT_KEYSRCOVERRIDE) effects.srcKey = from->keyRange(fx->ddckSrcColorkey);
        if (flags & DDBLT_KEYDEST) effects.destKey = keyRange(*destBltKey_);
        if (flags & DDBLT_KEYDESTOVERRIDE) effects.destKey = keyRange(fx->ddckDestColorkey);
        // Passing true applies the clipper, where BltFast passes false.
        hr = blit(destRect, from, sourceRect, true, effects);
    }
    return hr;
}

HRESULT Surface::colorFill(const RECT* destRect, DWORD color)
{
    // A null rectangle fills the whole surface. The colour goes to fill_rect as given, with no
    // conversion to the surface's format here.
    RECT dest = destRect ? *destRect : RECT{0, 0, LONG(width_), LONG(height_)};
    std::vector<PixelRect> parts;
    if (HRESULT hr = writeClip(dest, true, &parts); hr != DD_OK) return hr;
    if (busy()) return DDERR_SURFACEBUSY;
    if (lost()) return DDERR_SURFACELOST;
    WriteScope write(*this, bound_of(parts));
    for (const PixelRect& part : parts) fill_rect(view(), part, color);
    return DD_OK;
}

// Adds this surface's channel masks to the raw limits, so it must be called on the surface whose
// pixels are to be compared.
KeyRange Surface::keyRange(const DDCOLORKEY& key) const
{
    return KeyRange{key.dwColorSpaceLowValue, key.dwColorSpaceHighValue, channel_masks(format_)};
}

HRESULT Surface::BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE source, LPRECT sourceRect,
                         DWORD flags)
{
    LayerLock lock;
    const DWORD known =
        DDBLTFAST_SRCCOLORKEY | DDBLTFAST_DESTCOLORKEY | DDBLTFAST_WAIT | DDBLTFAST_DONOTWAIT;
    if (flags & ~known) return DDERR_INVALIDPARAMS;
    Surface* from = as_surface(source);
    if (!source) return DDERR_INVALIDPARAMS;
    if (!from) return DDERR_INVALIDOBJECT;
    // BltFast never clips, so a surface with a clipper is refused instead of being drawn past its
    // clip list.
    if (clipper_) return DDERR_BLTFASTCANTCLIP;
    BlitEffects effects;
    if (flags & DDBLTFAST_SRCCOLORKEY) {
        if (!from->srcBltKey_) return DDERR_NOCOLORKEY;
        effects.srcKey = from->keyRange(*from->srcBltKey_);
    }
    if (flags & DDBLTFAST_DESTCOLORKEY) {
        if (!destBltKey_) return DDERR_NOCOLORKEY;
        effects.destKey = keyRange(*destBltKey_);
    }
    RECT src = sourceRect ? *sourceRect : RECT{0, 0, LONG(from->width_), LONG(from->height_)};
    // The unsigned comparison comes before the conversion to LONG, so a negative position, seen as
    // a huge number, fails here. x equal to the width passes, but writeClip refuses it: at 640, a
    // source 10 wide would end at 650.
    if (!rect_inside(src, from->bounds()) || x > width_ || y > height_) return DDERR_INVALIDRECT;
    // The destination takes the source's size, so BltFast never scales.
    RECT dest{LONG(x), LONG(y), LONG(x) + (src.right - src.left), LONG(y) + (src.bottom - src.top)};
    return blit(&dest, from, &src, false, effects);
}

HRESULT Surface::BltBatch(LPDDBLTBATCH, DWORD, DWORD) { return DDERR_UNSUPPORTED; }

HRESULT Surface::GetBltStatus(DWORD flags)
{
    // Either permitted question gets DD_OK without looking at the surface's state; combined flags
    // are refused.
    if (flags != DDGBS_CANBLT && flags != DDGBS_ISBLTDONE) return DDERR_INVALIDPARAMS;
    return DD_OK;
}

}  // namespace orva_ddraw

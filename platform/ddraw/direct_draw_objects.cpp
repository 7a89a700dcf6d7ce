// The objects a DirectDraw object makes: clippers, palettes, and surfaces
// (a primary with its flipping chain, or a plain off-screen surface).
#include "ddraw_private.h"
#include "entry_points.h"

#include <cstdint>
#include <new>
#include <optional>
#include <utility>
#include <vector>

namespace orva_ddraw {

namespace {

// Upper limit for the whole chain, front and back buffers together (1 GiB); createPlain holds its
// single surface to the same figure.
constexpr std::uint64_t kMaxChainBytes = std::uint64_t(1) << 30;
constexpr std::uint32_t kMaxDimension = 16384;

// Flags outside this set are refused at once. Being in it is not enough, since makeSurface and the
// create methods still refuse many combinations. The video-memory flags are accepted, yet each
// surface made here is marked DDSCAPS_SYSTEMMEMORY.
constexpr DWORD kSupportedCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX |
                                 DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY |
                                 DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM | DDSCAPS_WRITEONLY |
                                 DDSCAPS_VISIBLE | DDSCAPS_BACKBUFFER | DDSCAPS_FRONTBUFFER;

// Flags that count as well-formed, not flags that work: palette_call_error needs DDPCAPS_8BIT and
// turns down the other depths and DDPCAPS_8BITENTRIES.
constexpr DWORD kKnownPaletteCaps = DDPCAPS_4BIT | DDPCAPS_8BITENTRIES | DDPCAPS_8BIT |
                                    DDPCAPS_INITIALIZE | DDPCAPS_PRIMARYSURFACE |
                                    DDPCAPS_PRIMARYSURFACELEFT | DDPCAPS_ALLOW256 | DDPCAPS_VSYNC |
                                    DDPCAPS_1BIT | DDPCAPS_2BIT | DDPCAPS_ALPHA;

// Bytes of a surface of this size, 0 when the size cannot be held at all.
std::uint64_t surface_bytes(Format format, std::uint32_t width, std::uint32_t height)
{
    std::uint32_t pitch = pitch_for(format, width);
    // Widened before multiplying, so a large pitch times a large height cannot wrap in 32 bits and
    // slip under kMaxChainBytes.
    return std::uint64_t(pitch) * height;
}

// The format a description asks for; a format's dwSize of 0 is taken for
// its one size, as the home platform does here.
std::optional<Format> requested_format(const DDSURFACEDESC& desc, Format fallback)
{
    if (!(desc.dwFlags & DDSD_PIXELFORMAT)) return fallback;
    // Works on a copy, so filling in dwSize does not alter the caller's description.
    DDPIXELFORMAT pf = desc.ddpfPixelFormat;
    if (pf.dwSize == 0) pf.dwSize = sizeof pf;
    return format_from_ddpf(pf);
}

// EnumSurfaces needs exactly one bit from this group and exactly one from kEnumWhichFlags.
constexpr DWORD kEnumMatchFlags =
    DDENUMSURFACES_ALL | DDENUMSURFACES_MATCH | DDENUMSURFACES_NOMATCH;
constexpr DWORD kEnumWhichFlags = DDENUMSURFACES_DOESEXIST | DDENUMSURFACES_CANBECREATED;

// Clearing the lowest set bit leaves zero only for a power of two: 4 & 3 is 0, so 4 passes; 6 & 5
// is 4, so 6 fails. Zero is refused separately.
bool one_bit(DWORD bits) { return bits && !(bits & (bits - 1)); }

// What each call is refused with before anything is made.
HRESULT clipper_call_error(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer)
{
    if (!clipper) return DDERR_INVALIDPARAMS;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (flags != 0) return DDERR_INVALIDPARAMS;
    return DD_OK;
}

// Argument errors win over a missing cooperative level here, the reverse of surface_call_error, so
// the order of the tests decides which code a program sees.
HRESULT palette_call_error(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                           IUnknown* outer, DWORD cooperativeFlags)
{
    if (!palette) return DDERR_INVALIDPARAMS;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (!entries || (flags & ~kKnownPaletteCaps) || (flags & DDPCAPS_8BITENTRIES))
        return DDERR_INVALIDPARAMS;
    // Only 8-bit palettes are made. DDPCAPS_4BIT alone gives DDERR_UNSUPPORTED, flags of 0 give
    // DDERR_INVALIDPARAMS, and DDPCAPS_4BIT with DDPCAPS_8BIT contradicts itself and is also
    // DDERR_INVALIDPARAMS.
    if (!(flags & DDPCAPS_8BIT))
        return (flags & (DDPCAPS_1BIT | DDPCAPS_2BIT | DDPCAPS_4BIT)) ? DDERR_UNSUPPORTED
                                                                      : DDERR_INVALIDPARAMS;
    if (flags & (DDPCAPS_1BIT | DDPCAPS_2BIT | DDPCAPS_4BIT)) return DDERR_INVALIDPARAMS;
    if (cooperativeFlags == 0) return DDERR_NOCOOPERATIVELEVELSET;
    return DD_OK;
}

// The checks come in the home platform's order: the cooperative level before
// the description.
HRESULT surface_call_error(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface, IUnknown* outer,
                           DWORD cooperativeFlags)
{
    if (!surface) return DDERR_INVALIDPARAMS;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (cooperativeFlags == 0) return DDERR_NOCOOPERATIVELEVELSET;
    // valid_desc_size comes first because the flags may be read only from a description that
    // passed it.
    if (!valid_desc_size(desc) || (desc->dwFlags & ~DWORD(DDSD_ALL))) return DDERR_INVALIDPARAMS;
    return DD_OK;
}

}  // namespace

HRESULT DirectDraw::CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer)
{
    RecordedEntry call(ORVA_DDRAW_CALL_CREATECLIPPER, asV1());
    call->flags = flags;
    // The check result is worked out before run, which injects a failure only when it is DD_OK.
    // The clearing lambda can therefore write through clipper without a null test of its own.
    HRESULT hr = call.run(
        {ORVA_DDRAW_FAULT_CREATECLIPPER, clipper_call_error(flags, clipper, outer)},
        [&] { *clipper = nullptr; }, [&] { return createClipper(flags, clipper, outer); });
    if (clipper) call->argument = *clipper;
    return hr;
}

HRESULT DirectDraw::createClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer)
{
    // Cleared before the checks, so a refused call still leaves null in the caller's pointer, and
    // CreateClipper then records that null.
    if (clipper) *clipper = nullptr;
    if (HRESULT refused = clipper_call_error(flags, clipper, outer); refused != DD_OK)
        return refused;
    // The nothrow form turns a failed allocation into a null pointer and an error code; an
    // exception must not cross a COM method.
    if (!(*clipper = new (std::nothrow) Clipper())) return DDERR_OUTOFMEMORY;
    return DD_OK;
}

HRESULT DirectDraw::CreatePalette(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                                  IUnknown* outer)
{
    RecordedEntry call(ORVA_DDRAW_CALL_CREATEPALETTE, asV1());
    call->flags = flags;
    // cooperativeFlags is read under the layer lock that call already holds, and createPalette
    // repeats the same check before it allocates.
    HRESULT hr = call.run(
        {ORVA_DDRAW_FAULT_CREATEPALETTE,
         palette_call_error(flags, entries, palette, outer, device_->cooperativeFlags)},
        [&] { *palette = nullptr; }, [&] { return createPalette(flags, entries, palette, outer); });
    if (palette) call->argument = *palette;
    return hr;
}

HRESULT DirectDraw::createPalette(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                                  IUnknown* outer)
{
    // As in createClipper, the output is null on each failure path once the pointer itself is
    // known to be there.
    if (palette) *palette = nullptr;
    if (HRESULT refused =
            palette_call_error(flags, entries, palette, outer, device_->cooperativeFlags);
        refused != DD_OK)
        return refused;
    if (!(*palette = new (std::nothrow) Palette(flags, entries))) return DDERR_OUTOFMEMORY;
    return DD_OK;
}

// A failure leaves the caller's pointer as it was.
HRESULT DirectDraw::createSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface,
                                  IUnknown* outer, DirectDrawInterface through)
{
    RecordedEntry call(ORVA_DDRAW_CALL_CREATESURFACE, asV1());
    // A description of the wrong size is not copied; the record then keeps the zeros it started
    // with.
    if (valid_desc_size(desc)) {
        call->desc = *desc;
        call->flags = desc->dwFlags;
    }
    // Uses the form of run without a clearing step, so an injected failure leaves *surface
    // untouched, just as a real one does.
    HRESULT hr = call.run({ORVA_DDRAW_FAULT_CREATESURFACE,
                           surface_call_error(desc, surface, outer, device_->cooperativeFlags)},
                          [&] { return makeSurface(desc, surface, outer, through); });
    // On failure surface may be null or hold whatever the caller left there, so it is read only
    // after success.
    if (hr == DD_OK) call->argument = *surface;
    return hr;
}

HRESULT DirectDraw::makeSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface, IUnknown* outer,
                                DirectDrawInterface through)
{
    HRESULT hr = DD_OK;
    Surface* created = nullptr;
    // Without DDSD_CAPS the surface is an off-screen plain one.
    DWORD caps = valid_desc_size(desc) && (desc->dwFlags & DDSD_CAPS) ? desc->ddsCaps.dwCaps
                                                                      : DDSCAPS_OFFSCREENPLAIN;
    const bool primary = caps & DDSCAPS_PRIMARYSURFACE;
    // The caps above are worked out before this check, which is why they test valid_desc_size
    // themselves. Later branches may dereference desc because this one has passed. Primary is
    // tested before DDSCAPS_FLIP, so a flipping primary goes to createPrimary and only a chain
    // without a primary goes to createOffscreenChain.
    if (HRESULT refused = surface_call_error(desc, surface, outer, device_->cooperativeFlags);
        refused != DD_OK)
        hr = refused;
    else if (caps & ~kSupportedCaps)
        hr = DDERR_INVALIDCAPS;
    else if ((caps & DDSCAPS_SYSTEMMEMORY) && (caps & DDSCAPS_VIDEOMEMORY))
        hr = DDERR_INVALIDCAPS;
    else if (primary && (caps & DDSCAPS_OFFSCREENPLAIN))
        hr = DDERR_INVALIDCAPS;
    // The first interface takes a primary that names itself the front
    // buffer; the second, and any other surface, do not.
    else if ((caps & DDSCAPS_FRONTBUFFER) &&
             !(primary && through == DirectDrawInterface::V1 && !(caps & DDSCAPS_FLIP)))
        hr = DDERR_INVALIDCAPS;
    else if (primary)
        hr = createPrimary(*desc, &created);
    else if (caps & DDSCAPS_FLIP)
        hr = createOffscreenChain(*desc, &created);
    else
        hr = createPlain(*desc, &created);
    // The caller's pointer is written only here, after the surface is complete and knows which
    // interface made it.
    if (hr == DD_OK) {
        created->setCreator(through);
        *surface = created;
    }
    return hr;
}

// Makes one front surface and count back buffers of the same size and format, or nothing at all.
// With count 2 there are three surfaces, and only the first back buffer carries
// DDSCAPS_BACKBUFFER.
HRESULT DirectDraw::createChain(Format format, std::uint32_t width, std::uint32_t height,
                                DWORD frontCaps, DWORD backCaps, std::uint32_t count, Surface** out)
{
    // Checked before anything is allocated. The 64-bit sum matters because count comes from the
    // program: adding 1 to 0xFFFFFFFF in 32 bits would give 0 and pass any size.
    if (surface_bytes(format, width, height) * (std::uint64_t(count) + 1) > kMaxChainBytes)
        return DDERR_OUTOFMEMORY;
    Surface* front = Surface::create(device_, format, width, height, frontCaps);
    if (!front) return DDERR_OUTOFMEMORY;
    std::vector<Surface*> backs;
    for (std::uint32_t i = 0; i < count; ++i) {
        DWORD caps = backCaps | (i == 0 ? DDSCAPS_BACKBUFFER : 0);
        Surface* back = Surface::create(device_, format, width, height, caps);
        // The backs are not attached to the front yet, so releasing the front alone would not
        // reach them; each is released here by itself.
        if (!back) {
            for (Surface* s : backs) s->Release();
            front->Release();
            return DDERR_OUTOFMEMORY;
        }
        backs.push_back(back);
    }
    // The list is handed over by move and must not be used after this. With count 0 the front
    // stays a single surface.
    if (!backs.empty()) front->attachChain(std::move(backs));
    *out = front;
    return DD_OK;
}

HRESULT DirectDraw::createPrimary(const DDSURFACEDESC& desc, Surface** out)
{
    Device& device = *device_;
    DWORD caps = desc.ddsCaps.dwCaps;
    bool flip = (caps & DDSCAPS_FLIP) != 0;
    // A device has one primary at a time, and this is tested before the rest of the description,
    // so a second request gets this error even if it is malformed too.
    if (device.primary) return DDERR_PRIMARYSURFACEALREADYEXISTS;
    // Size and format come from the current display mode, so a description that names its own, or
    // its own memory, is refused.
    if (desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_PITCH | DDSD_LPSURFACE))
        return DDERR_INVALIDPARAMS;
    if (caps & DDSCAPS_BACKBUFFER) return DDERR_INVALIDCAPS;
    // DDSCAPS_FLIP, DDSCAPS_COMPLEX and a back buffer count must come together or not at all.
    // DDSCAPS_FLIP without DDSCAPS_COMPLEX fails here, and a count without DDSCAPS_FLIP fails on
    // the next line.
    if (flip != ((caps & DDSCAPS_COMPLEX) != 0)) return DDERR_INVALIDCAPS;
    if (flip != ((desc.dwFlags & DDSD_BACKBUFFERCOUNT) != 0)) return DDERR_INVALIDCAPS;
    if (flip && desc.dwBackBufferCount == 0) return DDERR_INVALIDCAPS;
    if (flip && !device.exclusive()) return DDERR_NOEXCLUSIVEMODE;

    const DWORD chainCaps = flip ? DDSCAPS_FLIP | DDSCAPS_COMPLEX : 0;
    // Built afresh, not copied from the request, so the surface reports system memory even when
    // video memory was asked for.
    DWORD frontCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VISIBLE | DDSCAPS_SYSTEMMEMORY | chainCaps;
    if (flip || (caps & DDSCAPS_FRONTBUFFER)) frontCaps |= DDSCAPS_FRONTBUFFER;
    HRESULT hr = createChain(device.displayFormat(), device.displayWidth(), device.displayHeight(),
                             frontCaps, chainCaps | DDSCAPS_SYSTEMMEMORY,
                             flip ? desc.dwBackBufferCount : 0, out);
    // Set only once the whole chain exists, so a failed attempt does not block the next one.
    if (hr == DD_OK) device.primary = *out;
    return hr;
}

// A flipping chain in memory only: nothing of it is shown.
HRESULT DirectDraw::createOffscreenChain(const DDSURFACEDESC& desc, Surface** out)
{
    // Read without testing DDSD_CAPS: this method is reached only when DDSCAPS_FLIP was found in
    // the caps, which needs that flag set.
    DWORD caps = desc.ddsCaps.dwCaps;
    if (!(caps & DDSCAPS_COMPLEX) || !(desc.dwFlags & DDSD_BACKBUFFERCOUNT) ||
        desc.dwBackBufferCount == 0 || (caps & (DDSCAPS_VISIBLE | DDSCAPS_BACKBUFFER)))
        return DDERR_INVALIDCAPS;
    if (!(desc.dwFlags & DDSD_WIDTH) || !(desc.dwFlags & DDSD_HEIGHT) || desc.dwWidth == 0 ||
        desc.dwHeight == 0)
        return DDERR_INVALIDPARAMS;
    // With both sides at most 16384, the byte total in createChain stays within 64 bits for any
    // back buffer count.
    if (desc.dwWidth > kMaxDimension) return DDERR_TOOBIGWIDTH;
    if (desc.dwHeight > kMaxDimension) return DDERR_TOOBIGHEIGHT;
    auto format = requested_format(desc, device_->displayFormat());
    if (!format) return DDERR_INVALIDPIXELFORMAT;
    const DWORD kept =
        (caps & DDSCAPS_OFFSCREENPLAIN) | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_SYSTEMMEMORY;
    return createChain(*format, desc.dwWidth, desc.dwHeight, kept | DDSCAPS_FRONTBUFFER, kept,
                       desc.dwBackBufferCount, out);
}

// A plain off-screen surface, or a back buffer of its own that can later be
// attached. A system-memory description may give a pitch, which is not
// taken: the surface keeps its own.
HRESULT DirectDraw::createPlain(const DDSURFACEDESC& desc, Surface** out)
{
    // Worked out again because, unlike the other two create methods, this one also serves
    // descriptions without DDSD_CAPS, whose ddsCaps must not be read.
    DWORD caps = (desc.dwFlags & DDSD_CAPS) ? desc.ddsCaps.dwCaps : DDSCAPS_OFFSCREENPLAIN;
    if (caps & (DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_VISIBLE)) return DDERR_INVALIDCAPS;
    if (desc.dwFlags & DDSD_BACKBUFFERCOUNT) return DDERR_INVALIDCAPS;
    if (!(desc.dwFlags & DDSD_WIDTH) || !(desc.dwFlags & DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
    if (desc.dwFlags & DDSD_LPSURFACE) return DDERR_INVALIDPARAMS;
    if ((desc.dwFlags & DDSD_PITCH) && !(caps & DDSCAPS_SYSTEMMEMORY)) return DDERR_INVALIDPARAMS;
    if (desc.dwWidth == 0 || desc.dwHeight == 0 || desc.dwWidth > 0x7FFFFFFF ||
        desc.dwHeight > 0x7FFFFFFF)
        return DDERR_INVALIDPARAMS;
    auto format = requested_format(desc, device_->displayFormat());
    if (!format) return DDERR_INVALIDPIXELFORMAT;
    std::uint64_t bytes = surface_bytes(*format, desc.dwWidth, desc.dwHeight);
    // Comes before the per-side limits, so the error depends on the total. 40000 x 40000 is 1.6
    // billion bytes even at one byte a pixel and gives DDERR_OUTOFMEMORY, while a small total with
    // one side over 16384 gives DDERR_TOOBIGWIDTH or DDERR_TOOBIGHEIGHT.
    if (bytes == 0 || bytes > kMaxChainBytes) return DDERR_OUTOFMEMORY;
    if (desc.dwWidth > kMaxDimension) return DDERR_TOOBIGWIDTH;
    if (desc.dwHeight > kMaxDimension) return DDERR_TOOBIGHEIGHT;
    // A back buffer keeps DDSCAPS_OFFSCREENPLAIN only if it was asked for; anything else becomes
    // off-screen plain. A request with just DDSCAPS_SYSTEMMEMORY thus ends up with both flags.
    DWORD kind = (caps & DDSCAPS_BACKBUFFER) ? caps & (DDSCAPS_BACKBUFFER | DDSCAPS_OFFSCREENPLAIN)
                                             : DDSCAPS_OFFSCREENPLAIN;
    Surface* surface =
        Surface::create(device_, *format, desc.dwWidth, desc.dwHeight, kind | DDSCAPS_SYSTEMMEMORY);
    if (!surface) return DDERR_OUTOFMEMORY;
    // The cast is needed only because SetColorKey takes a non-const pointer while the description
    // is const here.
    if (desc.dwFlags & DDSD_CKSRCBLT)
        surface->SetColorKey(DDCKEY_SRCBLT, const_cast<DDCOLORKEY*>(&desc.ddckCKSrcBlt));
    if (desc.dwFlags & DDSD_CKDESTBLT)
        surface->SetColorKey(DDCKEY_DESTBLT, const_cast<DDCOLORKEY*>(&desc.ddckCKDestBlt));
    *out = surface;
    return DD_OK;
}

// Duplication is not offered: the source is ignored, and the output is nulled so the caller holds
// no stale pointer.
HRESULT DirectDraw::DuplicateSurface(LPDIRECTDRAWSURFACE, LPDIRECTDRAWSURFACE* duplicate)
{
    LayerLock lock;
    if (duplicate) *duplicate = nullptr;
    return DDERR_UNSUPPORTED;
}

// Existing surfaces (all of them, those that match the description or those
// that do not), or one that can be made to match it, which is made and
// passed on. Each surface passed holds a reference for the callback to
// release.
HRESULT DirectDraw::EnumSurfaces(DWORD flags, LPDDSURFACEDESC desc, LPVOID context,
                                 LPDDENUMSURFACESCALLBACK callback)
{
    LayerLock lock;
    const DWORD match = flags & kEnumMatchFlags, which = flags & kEnumWhichFlags;
    if (!callback || (flags & ~(kEnumMatchFlags | kEnumWhichFlags)) || !one_bit(match) ||
        !one_bit(which))
        return DDERR_INVALIDPARAMS;
    // DDENUMSURFACES_ALL may come without a description; the loop below tests for it first and so
    // never reads desc in that case.
    if (match != DDENUMSURFACES_ALL && !valid_desc_size(desc)) return DDERR_INVALIDPARAMS;
    // Builds a real surface to prove the description works. A description that cannot be made is
    // not an error: the callback is simply not called. createSurface takes the layer lock again
    // while it is held here, so that lock has to allow nesting.
    if (which == DDENUMSURFACES_CANBECREATED) {
        if (match != DDENUMSURFACES_MATCH) return DDERR_INVALIDPARAMS;
        IDirectDrawSurface* made = nullptr;
        if (FAILED(createSurface(desc, &made, nullptr, DirectDrawInterface::V1))) return DD_OK;
        DDSURFACEDESC described;
        described.dwSize = sizeof described;
        made->GetSurfaceDesc(&described);
        callback(made, &described, context);
        return DD_OK;
    }
    // Collected before any callback runs, because a callback may create or release surfaces and so
    // change the device's own set during the walk.
    std::vector<Surface*> found;
    for (Surface* s : surfaces_of(device_.get()))
        if (match == DDENUMSURFACES_ALL || s->matches(*desc) == (match == DDENUMSURFACES_MATCH))
            found.push_back(s);
    // Each holds a reference before the first callback, which may release
    // any of them.
    for (Surface* s : found) s->AddRef();
    for (std::size_t i = 0; i < found.size(); ++i) {
        DDSURFACEDESC described;
        described.dwSize = sizeof described;
        found[i]->GetSurfaceDesc(&described);
        // The surface just passed belongs to the callback even when it cancels; only those never
        // passed are released. With three found and a cancel on the second, only found[2] is
        // released here.
        if (callback(found[i], &described, context) == DDENUMRET_CANCEL) {
            for (std::size_t j = i + 1; j < found.size(); ++j) found[j]->Release();
            break;
        }
    }
    return DD_OK;
}

}  // namespace orva_ddraw

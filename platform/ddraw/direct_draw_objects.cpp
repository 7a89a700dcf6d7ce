// The objects a DirectDraw object makes: clippers, palettes, and surfaces
// (a primary with its flipping chain, or a plain off-screen surface).
#include "ddraw_private.h"

#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace orva_ddraw {

namespace {

constexpr std::uint64_t kMaxChainBytes = std::uint64_t(1) << 30;
constexpr std::uint32_t kMaxDimension = 16384;

constexpr DWORD kSupportedCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX |
                                 DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY |
                                 DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM | DDSCAPS_WRITEONLY |
                                 DDSCAPS_VISIBLE;

constexpr DWORD kKnownPaletteCaps = DDPCAPS_4BIT | DDPCAPS_8BITENTRIES | DDPCAPS_8BIT |
                                    DDPCAPS_INITIALIZE | DDPCAPS_PRIMARYSURFACE |
                                    DDPCAPS_PRIMARYSURFACELEFT | DDPCAPS_ALLOW256 | DDPCAPS_VSYNC |
                                    DDPCAPS_1BIT | DDPCAPS_2BIT | DDPCAPS_ALPHA;

// Bytes of a surface of this size, 0 when the size cannot be held at all.
std::uint64_t surface_bytes(Format format, std::uint32_t width, std::uint32_t height)
{
    std::uint32_t pitch = pitch_for(format, width);
    return std::uint64_t(pitch) * height;
}

}  // namespace

HRESULT DirectDraw::CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer)
{
    RecordedCall call(ORVA_DDRAW_CALL_CREATECLIPPER, asV1());
    call->flags = flags;
    HRESULT hr = DD_OK;
    if (!clipper) {
        hr = DDERR_INVALIDPARAMS;
    } else {
        *clipper = nullptr;
        if (outer)
            hr = CLASS_E_NOAGGREGATION;
        else if (flags != 0)
            hr = DDERR_INVALIDPARAMS;
        else if (fault_due(ORVA_DDRAW_FAULT_CREATECLIPPER))
            hr = DDERR_OUTOFMEMORY;
        else if (!(*clipper = new (std::nothrow) Clipper()))
            hr = DDERR_OUTOFMEMORY;
        call->argument = *clipper;
    }
    return call.done(hr);
}

HRESULT DirectDraw::CreatePalette(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                                  IUnknown* outer)
{
    RecordedCall call(ORVA_DDRAW_CALL_CREATEPALETTE, asV1());
    call->flags = flags;
    HRESULT hr = DD_OK;
    if (!palette) {
        hr = DDERR_INVALIDPARAMS;
    } else {
        *palette = nullptr;
        if (outer)
            hr = CLASS_E_NOAGGREGATION;
        else if (!entries || (flags & ~kKnownPaletteCaps) || (flags & DDPCAPS_8BITENTRIES))
            hr = DDERR_INVALIDPARAMS;
        else if (!(flags & DDPCAPS_8BIT))
            hr = (flags & (DDPCAPS_1BIT | DDPCAPS_2BIT | DDPCAPS_4BIT)) ? DDERR_UNSUPPORTED
                                                                        : DDERR_INVALIDPARAMS;
        else if (flags & (DDPCAPS_1BIT | DDPCAPS_2BIT | DDPCAPS_4BIT))
            hr = DDERR_INVALIDPARAMS;
        else if (device_->cooperativeFlags == 0)
            hr = DDERR_NOCOOPERATIVELEVELSET;
        else if (fault_due(ORVA_DDRAW_FAULT_CREATEPALETTE))
            hr = DDERR_OUTOFMEMORY;
        else if (!(*palette = new (std::nothrow) Palette(flags, entries)))
            hr = DDERR_OUTOFMEMORY;
        call->argument = *palette;
    }
    return call.done(hr);
}

HRESULT DirectDraw::CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface,
                                  IUnknown* outer)
{
    RecordedCall call(ORVA_DDRAW_CALL_CREATESURFACE, asV1());
    HRESULT hr = DD_OK;
    Surface* created = nullptr;
    if (valid_desc_size(desc)) {
        call->desc = *desc;
        call->flags = desc->dwFlags;
    }
    if (!surface) {
        hr = DDERR_INVALIDPARAMS;
    } else {
        *surface = nullptr;
        DWORD caps = 0;
        if (outer)
            hr = CLASS_E_NOAGGREGATION;
        else if (!valid_desc_size(desc) || (desc->dwFlags & ~DWORD(DDSD_ALL)))
            hr = DDERR_INVALIDPARAMS;
        else if (fault_due(ORVA_DDRAW_FAULT_CREATESURFACE))
            hr = DDERR_OUTOFMEMORY;
        else if (device_->cooperativeFlags == 0)
            hr = DDERR_NOCOOPERATIVELEVELSET;
        else if ((caps = (desc->dwFlags & DDSD_CAPS) ? desc->ddsCaps.dwCaps : 0) & ~kSupportedCaps)
            hr = DDERR_INVALIDCAPS;
        else if ((caps & DDSCAPS_SYSTEMMEMORY) && (caps & DDSCAPS_VIDEOMEMORY))
            hr = DDERR_INVALIDCAPS;
        else if ((caps & DDSCAPS_PRIMARYSURFACE) && (caps & DDSCAPS_OFFSCREENPLAIN))
            hr = DDERR_INVALIDCAPS;
        else if (caps & DDSCAPS_PRIMARYSURFACE)
            hr = createPrimary(*desc, &created);
        else
            hr = createPlain(*desc, &created);
        *surface = created;
        call->argument = created;
    }
    return call.done(hr);
}

HRESULT DirectDraw::createPrimary(const DDSURFACEDESC& desc, Surface** out)
{
    Device& device = *device_;
    DWORD caps = desc.ddsCaps.dwCaps;
    bool flip = (caps & DDSCAPS_FLIP) != 0;
    if (device.primary) return DDERR_PRIMARYSURFACEALREADYEXISTS;
    if (desc.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_PITCH | DDSD_LPSURFACE))
        return DDERR_INVALIDPARAMS;
    if (flip != ((caps & DDSCAPS_COMPLEX) != 0)) return DDERR_INVALIDCAPS;
    if (flip != ((desc.dwFlags & DDSD_BACKBUFFERCOUNT) != 0)) return DDERR_INVALIDCAPS;
    if (flip && desc.dwBackBufferCount == 0) return DDERR_INVALIDPARAMS;
    if (flip && !device.exclusive()) return DDERR_NOEXCLUSIVEMODE;

    Format format = device.displayFormat();
    std::uint32_t width = device.displayWidth(), height = device.displayHeight();
    std::uint32_t backBuffers = flip ? desc.dwBackBufferCount : 0;
    if (surface_bytes(format, width, height) * (std::uint64_t(backBuffers) + 1) > kMaxChainBytes)
        return DDERR_OUTOFMEMORY;

    DWORD frontCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_VISIBLE | DDSCAPS_SYSTEMMEMORY;
    if (flip) frontCaps |= DDSCAPS_FRONTBUFFER | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    Surface* front = Surface::create(device_, format, width, height, frontCaps);
    if (!front) return DDERR_OUTOFMEMORY;
    std::vector<Surface*> backs;
    for (std::uint32_t i = 0; i < backBuffers; ++i) {
        DWORD backCaps = DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_SYSTEMMEMORY;
        if (i == 0) backCaps |= DDSCAPS_BACKBUFFER;
        Surface* back = Surface::create(device_, format, width, height, backCaps);
        if (!back) {
            for (Surface* s : backs) s->Release();
            front->Release();
            return DDERR_OUTOFMEMORY;
        }
        backs.push_back(back);
    }
    if (!backs.empty()) front->attachChain(std::move(backs));
    device.primary = front;
    *out = front;
    return DD_OK;
}

HRESULT DirectDraw::createPlain(const DDSURFACEDESC& desc, Surface** out)
{
    DWORD caps = (desc.dwFlags & DDSD_CAPS) ? desc.ddsCaps.dwCaps : 0;
    if (caps & (DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_VISIBLE)) return DDERR_INVALIDCAPS;
    if (desc.dwFlags & DDSD_BACKBUFFERCOUNT) return DDERR_INVALIDCAPS;
    if (!(desc.dwFlags & DDSD_WIDTH) || !(desc.dwFlags & DDSD_HEIGHT)) return DDERR_INVALIDPARAMS;
    if (desc.dwFlags & (DDSD_PITCH | DDSD_LPSURFACE)) return DDERR_INVALIDPARAMS;
    if (desc.dwWidth == 0 || desc.dwHeight == 0 || desc.dwWidth > 0x7FFFFFFF ||
        desc.dwHeight > 0x7FFFFFFF)
        return DDERR_INVALIDPARAMS;
    Format format = device_->displayFormat();
    if (desc.dwFlags & DDSD_PIXELFORMAT) {
        auto requested = format_from_ddpf(desc.ddpfPixelFormat);
        if (!requested) return DDERR_INVALIDPIXELFORMAT;
        format = *requested;
    }
    std::uint64_t bytes = surface_bytes(format, desc.dwWidth, desc.dwHeight);
    if (bytes == 0 || bytes > kMaxChainBytes) return DDERR_OUTOFMEMORY;
    if (desc.dwWidth > kMaxDimension) return DDERR_TOOBIGWIDTH;
    if (desc.dwHeight > kMaxDimension) return DDERR_TOOBIGHEIGHT;
    Surface* surface = Surface::create(device_, format, desc.dwWidth, desc.dwHeight,
                                       DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY);
    if (!surface) return DDERR_OUTOFMEMORY;
    if (desc.dwFlags & DDSD_CKSRCBLT)
        surface->SetColorKey(DDCKEY_SRCBLT, const_cast<DDCOLORKEY*>(&desc.ddckCKSrcBlt));
    if (desc.dwFlags & DDSD_CKDESTBLT)
        surface->SetColorKey(DDCKEY_DESTBLT, const_cast<DDCOLORKEY*>(&desc.ddckCKDestBlt));
    *out = surface;
    return DD_OK;
}

HRESULT DirectDraw::DuplicateSurface(LPDIRECTDRAWSURFACE, LPDIRECTDRAWSURFACE* duplicate)
{
    if (duplicate) *duplicate = nullptr;
    return DDERR_UNSUPPORTED;
}

HRESULT DirectDraw::EnumSurfaces(DWORD, LPDDSURFACEDESC, LPVOID, LPDDENUMSURFACESCALLBACK)
{
    return DDERR_UNSUPPORTED;
}

}  // namespace orva_ddraw

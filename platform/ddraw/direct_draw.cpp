// The DirectDraw object (IDirectDraw and IDirectDraw2 over one object), the
// device state it shares with its surfaces, and DirectDrawCreate.
#include "ddraw_private.h"
#include "presentation.h"
#include "window_handles.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace orva_ddraw {

namespace {

constexpr std::uint64_t kMaxChainBytes = std::uint64_t(1) << 30;
constexpr std::uint32_t kMaxDimension = 16384;

const Device* g_exclusiveOwner = nullptr;

std::vector<Device*>& live_devices()
{
    static std::vector<Device*> devices;
    return devices;
}

constexpr DWORD kKnownCooperativeFlags =
    DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_NOWINDOWCHANGES | DDSCL_NORMAL | DDSCL_EXCLUSIVE |
    DDSCL_ALLOWMODEX | DDSCL_SETFOCUSWINDOW | DDSCL_SETDEVICEWINDOW | DDSCL_CREATEDEVICEWINDOW |
    DDSCL_MULTITHREADED | DDSCL_FPUSETUP | DDSCL_FPUPRESERVE;

constexpr DWORD kSupportedCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX |
                                 DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY |
                                 DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM | DDSCAPS_WRITEONLY |
                                 DDSCAPS_VISIBLE;

constexpr DWORD kKnownPaletteCaps = DDPCAPS_4BIT | DDPCAPS_8BITENTRIES | DDPCAPS_8BIT |
                                    DDPCAPS_INITIALIZE | DDPCAPS_PRIMARYSURFACE |
                                    DDPCAPS_PRIMARYSURFACELEFT | DDPCAPS_ALLOW256 | DDPCAPS_VSYNC |
                                    DDPCAPS_1BIT | DDPCAPS_2BIT | DDPCAPS_ALPHA;

void fill_mode_desc(DDSURFACEDESC& desc, const DisplayMode& mode)
{
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
    desc.dwWidth = mode.width;
    desc.dwHeight = mode.height;
    Format format = format_for_depth(mode.bpp).value_or(Format::Xrgb8888);
    desc.lPitch = LONG(pitch_for(format, mode.width));
    desc.dwRefreshRate = mode.refreshRate;
    desc.ddpfPixelFormat = ddpf_from_format(format);
}

bool matches_filter(const DisplayMode& mode, const DDSURFACEDESC* filter)
{
    if (!filter) return true;
    if ((filter->dwFlags & DDSD_WIDTH) && filter->dwWidth != mode.width) return false;
    if ((filter->dwFlags & DDSD_HEIGHT) && filter->dwHeight != mode.height) return false;
    if ((filter->dwFlags & DDSD_PIXELFORMAT) && filter->ddpfPixelFormat.dwRGBBitCount != mode.bpp)
        return false;
    if ((filter->dwFlags & DDSD_REFRESHRATE) && filter->dwRefreshRate != mode.refreshRate)
        return false;
    return true;
}

// Bytes of a surface of this size, 0 when the size cannot be held at all.
std::uint64_t surface_bytes(Format format, std::uint32_t width, std::uint32_t height)
{
    std::uint32_t pitch = pitch_for(format, width);
    return std::uint64_t(pitch) * height;
}

// What the layer does: system-memory surfaces, flipping chains, stretched and
// clipped blits with source colour keys, colour fills, SRCCOPY, 8-bit palettes.
DDCAPS layer_caps()
{
    constexpr DWORD kBltCaps = DDCAPS_BLT | DDCAPS_BLTSTRETCH | DDCAPS_BLTCOLORFILL |
                               DDCAPS_COLORKEY | DDCAPS_CANCLIP | DDCAPS_CANCLIPSTRETCHED |
                               DDCAPS_CANBLTSYSMEM;
    constexpr DWORD kFxCaps = DDFXCAPS_BLTSHRINKX | DDFXCAPS_BLTSHRINKXN | DDFXCAPS_BLTSHRINKY |
                              DDFXCAPS_BLTSHRINKYN | DDFXCAPS_BLTSTRETCHX | DDFXCAPS_BLTSTRETCHXN |
                              DDFXCAPS_BLTSTRETCHY | DDFXCAPS_BLTSTRETCHYN;
    constexpr unsigned kSrcCopyRop = (SRCCOPY >> 16) & 0xFF;
    DDCAPS caps;
    std::memset(&caps, 0, sizeof caps);
    caps.dwSize = sizeof caps;
    caps.dwCaps = kBltCaps | DDCAPS_PALETTE;
    // The scan-out honours the flip interval bits and DDFLIP_NOVSYNC.
    caps.dwCaps2 = DDCAPS2_CANRENDERWINDOWED | DDCAPS2_FLIPINTERVAL | DDCAPS2_FLIPNOVSYNC;
    caps.dwCKeyCaps = DDCKEYCAPS_SRCBLT;
    caps.dwFXCaps = kFxCaps;
    caps.dwPalCaps = DDPCAPS_8BIT | DDPCAPS_ALLOW256 | DDPCAPS_PRIMARYSURFACE;
    caps.dwRops[kSrcCopyRop / 32] = DWORD(1) << (kSrcCopyRop % 32);
    caps.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX |
                          DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY | DDSCAPS_BACKBUFFER |
                          DDSCAPS_FRONTBUFFER | DDSCAPS_VISIBLE | DDSCAPS_PALETTE;
    // Every surface is in system memory: system-to-system blits.
    caps.dwSSBCaps = kBltCaps;
    caps.dwSSBCKeyCaps = DDCKEYCAPS_SRCBLT;
    caps.dwSSBFXCaps = kFxCaps;
    std::memcpy(caps.dwSSBRops, caps.dwRops, sizeof caps.dwRops);
    return caps;
}

}  // namespace

// ---------------------------------------------------------------------------
// Device

Device::Device() : presentation(std::make_unique<Presentation>(0))
{
    live_devices().push_back(this);
}

Device::~Device()
{
    auto& devices = live_devices();
    devices.erase(std::remove(devices.begin(), devices.end(), this), devices.end());
    if (watchingWindow) unwatch_window(&window);
    presentation.reset();
    if (g_exclusiveOwner == this) g_exclusiveOwner = nullptr;
}

Format Device::displayFormat() const
{
    if (exclusive() && mode) return format_for_depth(mode->bpp).value_or(Format::Xrgb8888);
    return Format::Xrgb8888;
}

std::uint32_t Device::displayWidth() const
{
    return exclusive() && mode ? mode->width : desktop.width;
}

std::uint32_t Device::displayHeight() const
{
    return exclusive() && mode ? mode->height : desktop.height;
}

void Device::leaveExclusive()
{
    if (!exclusive()) return;
    presentation.reset();
    if (!released) presentation = std::make_unique<Presentation>(desktop.refreshRate);
    // Surfaces made for exclusive use (and the display mode, which goes
    // back to the desktop's) do not outlast it.
    loseSurfaces();
    mode.reset();
    cooperativeFlags = 0;
    if (g_exclusiveOwner == this) g_exclusiveOwner = nullptr;
}

bool Device::exclusiveElsewhere() const { return g_exclusiveOwner && g_exclusiveOwner != this; }

const PaletteColors* Device::primaryColors() const
{
    return primary ? primary->paletteColors() : nullptr;
}

void Device::setWindow(HWND newWindow)
{
    if (watchingWindow) unwatch_window(&window);
    window = newWindow;
    watchingWindow = watch_window(&window);
}

// ---------------------------------------------------------------------------
// DirectDraw

DirectDraw::DirectDraw() : device_(std::make_shared<Device>())
{
    device_->directDraw = asV1();
    device_->desktop = desktop_mode();
    device_->modes = list_display_modes(device_->desktop.width, device_->desktop.height,
                                        device_->desktop.refreshRate);
    device_->presentation->setRate(device_->desktop.refreshRate);
    count_live(LiveKind::DirectDraw, +1);
    set_newest_device(device_.get());
}

DirectDraw::~DirectDraw()
{
    device_->leaveExclusive();
    device_->released = true;
    device_->directDraw = nullptr;
    device_->presentation.reset();
    forget_device(device_.get());
    count_live(LiveKind::DirectDraw, -1);
}

HRESULT DirectDraw::queryInterface(REFIID riid, void** object)
{
    RecordedCall call(ORVA_DDRAW_CALL_QUERYINTERFACE, asV1());
    call->values[0] = riid.Data1;
    call->values[1] = riid.Data2;
    call->values[2] = riid.Data3;
    HRESULT hr = S_OK;
    if (!object) {
        hr = E_POINTER;
    } else if (fault_due(ORVA_DDRAW_FAULT_QUERYINTERFACE)) {
        *object = nullptr;
        hr = E_NOINTERFACE;
    } else if (riid == IID_IUnknown || riid == IID_IDirectDraw) {
        *object = asV1();
        addRef(DirectDrawInterface::V1);
    } else if (riid == IID_IDirectDraw2) {
        *object = static_cast<IDirectDraw2*>(this);
        addRef(DirectDrawInterface::V2);
    } else {
        *object = nullptr;
        hr = E_NOINTERFACE;
    }
    call->argument = object ? *object : nullptr;
    return call.done(hr);
}

const void* DirectDraw::interfacePointer(DirectDrawInterface which) const
{
    if (which == DirectDrawInterface::V1) return static_cast<const IDirectDraw*>(this);
    return static_cast<const IDirectDraw2*>(this);
}

ULONG DirectDraw::addRef(DirectDrawInterface which)
{
    return counted_add_ref(refsOf(which), interfacePointer(which));
}

ULONG DirectDraw::release(DirectDrawInterface which)
{
    ULONG count;
    bool last = counted_release(refsOf(which), interfacePointer(which), count);
    if (last && refV1_.refs == 0 && refV2_.refs == 0) delete this;
    return count;
}

HRESULT DirectDrawV1::QueryInterface(REFIID riid, void** object)
{
    return static_cast<DirectDraw*>(this)->queryInterface(riid, object);
}
ULONG DirectDrawV1::AddRef()
{
    return static_cast<DirectDraw*>(this)->addRef(DirectDrawInterface::V1);
}
ULONG DirectDrawV1::Release()
{
    return static_cast<DirectDraw*>(this)->release(DirectDrawInterface::V1);
}

HRESULT DirectDrawV2::QueryInterface(REFIID riid, void** object)
{
    return static_cast<DirectDraw*>(this)->queryInterface(riid, object);
}
ULONG DirectDrawV2::AddRef()
{
    return static_cast<DirectDraw*>(this)->addRef(DirectDrawInterface::V2);
}
ULONG DirectDrawV2::Release()
{
    return static_cast<DirectDraw*>(this)->release(DirectDrawInterface::V2);
}

HRESULT DirectDraw::Compact() { return DD_OK; }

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

HRESULT DirectDraw::EnumDisplayModes(DWORD flags, LPDDSURFACEDESC filter, LPVOID context,
                                     LPDDENUMMODESCALLBACK callback)
{
    RecordedCall call(ORVA_DDRAW_CALL_ENUMDISPLAYMODES, asV1());
    call->flags = flags;
    HRESULT hr = DD_OK;
    if (!callback || (flags & ~DWORD(DDEDM_REFRESHRATES | DDEDM_STANDARDVGAMODES)) ||
        (filter && !valid_desc_size(filter))) {
        hr = DDERR_INVALIDPARAMS;
    } else {
        std::vector<DisplayMode> modes;
        for (const DisplayMode& m : device_->modes)
            if (matches_filter(m, filter)) modes.push_back(m);
        if (!(flags & DDEDM_REFRESHRATES)) modes = without_refresh_rates(modes);
        for (const DisplayMode& m : modes) {
            DDSURFACEDESC desc;
            fill_mode_desc(desc, m);
            ++call->values[0];
            if (callback(&desc, context) == DDENUMRET_CANCEL) break;
        }
    }
    return call.done(hr);
}

HRESULT DirectDraw::EnumSurfaces(DWORD, LPDDSURFACEDESC, LPVOID, LPDDENUMSURFACESCALLBACK)
{
    return DDERR_UNSUPPORTED;
}

HRESULT DirectDraw::FlipToGDISurface() { return DD_OK; }

HRESULT DirectDraw::GetCaps(LPDDCAPS driverCaps, LPDDCAPS helCaps)
{
    if (!driverCaps && !helCaps) return DDERR_INVALIDPARAMS;
    auto sizeAccepted = [](const DDCAPS* caps) {
        return !caps || caps->dwSize == DDCAPS_SIZE_DX3 || caps->dwSize == DDCAPS_SIZE_DX5;
    };
    if (!sizeAccepted(driverCaps) || !sizeAccepted(helCaps)) return DDERR_INVALIDPARAMS;
    // All work is done in software, so the driver and the emulation can do
    // the same things.
    const DDCAPS full = layer_caps();
    for (DDCAPS* caps : {driverCaps, helCaps}) {
        if (!caps) continue;
        DWORD size = caps->dwSize;
        std::memcpy(caps, &full, size);
        caps->dwSize = size;
    }
    return DD_OK;
}

HRESULT DirectDraw::GetDisplayMode(LPDDSURFACEDESC desc)
{
    if (!valid_desc_size(desc)) return DDERR_INVALIDPARAMS;
    DWORD size = desc->dwSize;
    DisplayMode current = device_->exclusive() && device_->mode ? *device_->mode : device_->desktop;
    fill_mode_desc(*desc, current);
    desc->dwSize = size;
    return DD_OK;
}

HRESULT DirectDraw::GetFourCCCodes(LPDWORD count, LPDWORD)
{
    if (!count) return DDERR_INVALIDPARAMS;
    *count = 0;
    return DD_OK;
}

HRESULT DirectDraw::GetGDISurface(LPDIRECTDRAWSURFACE* surface)
{
    if (!surface) return DDERR_INVALIDPARAMS;
    *surface = device_->primary;
    if (!device_->primary) return DDERR_NOTFOUND;
    device_->primary->AddRef();
    return DD_OK;
}

HRESULT DirectDraw::GetMonitorFrequency(LPDWORD frequency)
{
    if (!frequency) return DDERR_INVALIDPARAMS;
    *frequency = device_->exclusive() && device_->mode && device_->mode->refreshRate
                     ? device_->mode->refreshRate
                     : device_->desktop.refreshRate;
    return DD_OK;
}

HRESULT DirectDraw::GetScanLine(LPDWORD line)
{
    if (!line) return DDERR_INVALIDPARAMS;
    if (!device_->presentation) return DDERR_UNSUPPORTED;
    bool inBlank = false;
    *line = device_->presentation->scanLine(device_->displayHeight(), &inBlank);
    return inBlank ? DDERR_VERTICALBLANKINPROGRESS : DD_OK;
}

HRESULT DirectDraw::GetVerticalBlankStatus(LPBOOL inBlank)
{
    if (!inBlank) return DDERR_INVALIDPARAMS;
    bool blanking = false;
    if (device_->presentation) device_->presentation->scanLine(device_->displayHeight(), &blanking);
    *inBlank = blanking ? TRUE : FALSE;
    return DD_OK;
}

HRESULT DirectDraw::Initialize(GUID*) { return DDERR_ALREADYINITIALIZED; }

HRESULT DirectDraw::RestoreDisplayMode()
{
    if (device_->exclusiveElsewhere()) return DDERR_NOEXCLUSIVEMODE;
    if (device_->mode) {
        device_->mode.reset();
        device_->loseSurfaces();
    }
    if (device_->presentation) device_->presentation->setRate(device_->desktop.refreshRate);
    return DD_OK;
}

HRESULT DirectDraw::SetCooperativeLevel(HWND window, DWORD flags)
{
    RecordedCall call(ORVA_DDRAW_CALL_SETCOOPERATIVELEVEL, asV1());
    call->argument = window;
    call->flags = flags;
    Device& device = *device_;
    bool normal = flags & DDSCL_NORMAL;
    bool exclusive = flags & DDSCL_EXCLUSIVE;
    bool fullscreen = flags & DDSCL_FULLSCREEN;
    HRESULT hr = DD_OK;
    if (fault_due(ORVA_DDRAW_FAULT_SETCOOPERATIVELEVEL))
        hr = DDERR_EXCLUSIVEMODEALREADYSET;
    else if (flags & ~kKnownCooperativeFlags)
        hr = DDERR_INVALIDPARAMS;
    else if (normal ? (exclusive || fullscreen) : !(exclusive && fullscreen))
        hr = DDERR_INVALIDPARAMS;
    else if (exclusive && !window)
        hr = DDERR_INVALIDPARAMS;
    else if (window && !is_known_window(window))
        hr = DDERR_INVALIDPARAMS;
    else if (exclusive && g_exclusiveOwner && g_exclusiveOwner != &device)
        hr = DDERR_EXCLUSIVEMODEALREADYSET;

    if (hr == DD_OK) {
        if (device.exclusive() && (normal || window != device.window)) device.leaveExclusive();
        device.setWindow(window);
        device.cooperativeFlags = flags;
        // The desktop is the monitor this window is on.
        if (window) {
            device.desktop = desktop_mode(window);
            device.modes = list_display_modes(device.desktop.width, device.desktop.height,
                                              device.desktop.refreshRate);
        }
        if (exclusive) {
            if (g_exclusiveOwner != &device)
                for (Device* other : live_devices())
                    if (other != &device) other->loseSurfaces();
            g_exclusiveOwner = &device;
            if (device.presentation && device.window)
                device.presentation->enterFullscreen(device.window);
        }
    }
    return call.done(hr);
}

HRESULT DirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bpp)
{
    return SetDisplayMode(width, height, bpp, 0, 0);
}

HRESULT DirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refreshRate,
                                   DWORD flags)
{
    RecordedCall call(ORVA_DDRAW_CALL_SETDISPLAYMODE, asV1());
    call->values[0] = width;
    call->values[1] = height;
    call->values[2] = bpp;
    call->values[3] = refreshRate;
    call->values[4] = flags;
    call->flags = flags;
    HRESULT hr = DD_OK;
    const DisplayMode* mode = nullptr;
    if (fault_due(ORVA_DDRAW_FAULT_SETDISPLAYMODE))
        hr = DDERR_UNSUPPORTEDMODE;
    else if (flags & ~DWORD(DDSDM_STANDARDVGAMODE))
        hr = DDERR_INVALIDPARAMS;
    else if (!(mode = find_display_mode(device_->modes, width, height, bpp, refreshRate)))
        hr = DDERR_INVALIDMODE;
    else if (!device_->exclusive())
        hr = DDERR_NOEXCLUSIVEMODE;
    else {
        device_->mode = *mode;
        device_->loseSurfaces();
        if (device_->presentation) device_->presentation->setRate(mode->refreshRate);
    }
    return call.done(hr);
}

HRESULT DirectDraw::WaitForVerticalBlank(DWORD flags, HANDLE)
{
    if (flags == DDWAITVB_BLOCKBEGIN || flags == DDWAITVB_BLOCKEND) {
        if (device_->presentation)
            device_->presentation->waitForVerticalBlank(flags == DDWAITVB_BLOCKEND,
                                                        device_->displayHeight());
        return DD_OK;
    }
    if (flags == DDWAITVB_BLOCKBEGINEVENT) return DDERR_UNSUPPORTED;
    return DDERR_INVALIDPARAMS;
}

HRESULT DirectDraw::GetAvailableVidMem(LPDDSCAPS caps, LPDWORD total, LPDWORD free)
{
    if (!caps) return DDERR_INVALIDPARAMS;
    if (total) *total = 0;
    if (free) *free = 0;
    return DD_OK;
}

}  // namespace orva_ddraw

using namespace orva_ddraw;

extern "C" HRESULT WINAPI DirectDrawCreate(GUID* guid, LPDIRECTDRAW* directDraw, IUnknown* outer)
{
    RecordedCall call(ORVA_DDRAW_CALL_DIRECTDRAWCREATE, nullptr);
    HRESULT hr = DD_OK;
    bool defaultDevice = !guid || guid == DDCREATE_EMULATIONONLY || guid == DDCREATE_HARDWAREONLY;
    if (!directDraw) {
        hr = DDERR_INVALIDPARAMS;
    } else {
        *directDraw = nullptr;
        if (outer)
            hr = CLASS_E_NOAGGREGATION;
        else if (!defaultDevice)
            hr = DDERR_INVALIDDIRECTDRAWGUID;
        else if (fault_due(ORVA_DDRAW_FAULT_DIRECTDRAWCREATE))
            hr = DDERR_NODIRECTDRAWHW;
        else if (DirectDraw* object = new (std::nothrow) DirectDraw())
            *directDraw = object->asV1();
        else
            hr = DDERR_OUTOFMEMORY;
        call->argument = *directDraw;
    }
    return call.done(hr);
}

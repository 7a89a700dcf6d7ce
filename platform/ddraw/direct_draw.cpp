// The DirectDraw object (IDirectDraw and IDirectDraw2 over one object): its
// life, its interfaces and their references, its capabilities, and
// DirectDrawCreate. The objects it makes are in direct_draw_objects.cpp, the
// display it drives in direct_draw_display.cpp.
#include "ddraw_private.h"
#include "entry_points.h"
#include "presentation.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <utility>

namespace orva_ddraw {

std::recursive_mutex& layer_mutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

namespace {

// What the layer does: system-memory surfaces, flipping chains, stretched and
// clipped blits with source and destination colour keys (single colours or
// ranges), colour fills, every raster operation, 8-bit palettes.
// The surface caps say which kinds of surface can be made, as the home
// platform reports them: never the memory or other per-surface bits, and
// in the emulation's no parts of a chain.
DDCAPS layer_caps(bool emulation)
{
    constexpr DWORD kBltCaps = DDCAPS_BLT | DDCAPS_BLTSTRETCH | DDCAPS_BLTCOLORFILL |
                               DDCAPS_COLORKEY | DDCAPS_CANCLIP | DDCAPS_CANCLIPSTRETCHED |
                               DDCAPS_CANBLTSYSMEM;
    constexpr DWORD kFxCaps = DDFXCAPS_BLTSHRINKX | DDFXCAPS_BLTSHRINKXN | DDFXCAPS_BLTSHRINKY |
                              DDFXCAPS_BLTSHRINKYN | DDFXCAPS_BLTSTRETCHX | DDFXCAPS_BLTSTRETCHXN |
                              DDFXCAPS_BLTSTRETCHY | DDFXCAPS_BLTSTRETCHYN;
    constexpr DWORD kKeyCaps = DDCKEYCAPS_SRCBLT | DDCKEYCAPS_SRCBLTCLRSPACE | DDCKEYCAPS_DESTBLT |
                               DDCKEYCAPS_DESTBLTCLRSPACE;
    DDCAPS caps;
    std::memset(&caps, 0, sizeof caps);
    caps.dwSize = sizeof caps;
    caps.dwCaps = kBltCaps | DDCAPS_PALETTE;
    // The scan-out honours the flip interval bits and DDFLIP_NOVSYNC.
    caps.dwCaps2 = DDCAPS2_CANRENDERWINDOWED | DDCAPS2_FLIPINTERVAL | DDCAPS2_FLIPNOVSYNC;
    caps.dwCKeyCaps = kKeyCaps;
    caps.dwFXCaps = kFxCaps;
    caps.dwPalCaps = DDPCAPS_8BIT | DDPCAPS_ALLOW256 | DDPCAPS_PRIMARYSURFACE;
    std::memset(caps.dwRops, 0xFF, sizeof caps.dwRops);  // every ternary operation
    caps.ddsCaps.dwCaps =
        DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_OFFSCREENPLAIN | DDSCAPS_PALETTE;
    if (!emulation)
        caps.ddsCaps.dwCaps |= DDSCAPS_COMPLEX | DDSCAPS_BACKBUFFER | DDSCAPS_FRONTBUFFER;
    // Every surface is in system memory: system-to-system blits.
    caps.dwSSBCaps = kBltCaps;
    caps.dwSSBCKeyCaps = kKeyCaps;
    caps.dwSSBFXCaps = kFxCaps;
    std::memcpy(caps.dwSSBRops, caps.dwRops, sizeof caps.dwRops);
    return caps;
}

}  // namespace

// ---------------------------------------------------------------------------
// DirectDraw

DirectDraw::DirectDraw(bool emulationOnly)
    : device_(std::make_shared<Device>()), emulationOnly_(emulationOnly)
{
    device_->directDraw = asV1();
    device_->desktop = display().desktopMode();
    device_->modes = list_display_modes(device_->desktop.width, device_->desktop.height,
                                        device_->desktop.refreshRate);
    device_->presentation->setRate(device_->desktop.refreshRate);
    count_live(LiveKind::DirectDraw, +1);
    remember_device(device_.get());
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

namespace {

HRESULT query_call_error(void** object) { return object ? S_OK : E_POINTER; }

}  // namespace

HRESULT DirectDraw::queryInterface(REFIID riid, void** object)
{
    RecordedEntry call(ORVA_DDRAW_CALL_QUERYINTERFACE, asV1());
    call->values[0] = riid.Data1;
    call->values[1] = riid.Data2;
    call->values[2] = riid.Data3;
    HRESULT hr = call.run(
        {ORVA_DDRAW_FAULT_QUERYINTERFACE, query_call_error(object)}, [&] { *object = nullptr; },
        [&] { return giveInterface(riid, object); });
    call->argument = object ? *object : nullptr;
    return hr;
}

HRESULT DirectDraw::giveInterface(REFIID riid, void** object)
{
    if (HRESULT refused = query_call_error(object); refused != S_OK) return refused;
    if (riid == IID_IUnknown || riid == IID_IDirectDraw) {
        *object = asV1();
        addRef(DirectDrawInterface::V1);
    } else if (riid == IID_IDirectDraw2) {
        *object = static_cast<IDirectDraw2*>(this);
        addRef(DirectDrawInterface::V2);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    return S_OK;
}

const void* DirectDraw::interfacePointer(DirectDrawInterface which) const
{
    if (which == DirectDrawInterface::V1) return static_cast<const IDirectDraw*>(this);
    return static_cast<const IDirectDraw2*>(this);
}

ULONG DirectDraw::addRef(DirectDrawInterface which)
{
    LayerLock lock;
    return counted_add_ref(refsOf(which), interfacePointer(which));
}

ULONG DirectDraw::release(DirectDrawInterface which)
{
    LayerLock lock;
    ULONG count;
    bool last = counted_release(refsOf(which), interfacePointer(which), count);
    if (last && refV1_.refs == 0 && refV2_.refs == 0) delete this;
    return count;
}

template <class Api, DirectDrawInterface Which>
HRESULT DirectDrawFacet<Api, Which>::QueryInterface(REFIID riid, void** object)
{
    return static_cast<DirectDraw*>(this)->queryInterface(riid, object);
}
template <class Api, DirectDrawInterface Which>
ULONG DirectDrawFacet<Api, Which>::AddRef()
{
    return static_cast<DirectDraw*>(this)->addRef(Which);
}
template <class Api, DirectDrawInterface Which>
ULONG DirectDrawFacet<Api, Which>::Release()
{
    return static_cast<DirectDraw*>(this)->release(Which);
}
template <class Api, DirectDrawInterface Which>
HRESULT DirectDrawFacet<Api, Which>::CreateSurface(LPDDSURFACEDESC desc,
                                                   LPDIRECTDRAWSURFACE* surface, IUnknown* outer)
{
    return static_cast<DirectDraw*>(this)->createSurface(desc, surface, outer, Which);
}
template <class Api, DirectDrawInterface Which>
HRESULT DirectDrawFacet<Api, Which>::SetCooperativeLevel(HWND window, DWORD flags)
{
    return static_cast<DirectDraw*>(this)->setCooperativeLevel(window, flags, Which);
}

template struct DirectDrawFacet<IDirectDraw, DirectDrawInterface::V1>;
template struct DirectDrawFacet<IDirectDraw2, DirectDrawInterface::V2>;

HRESULT DirectDraw::Compact() { return DD_OK; }

// The GDI surface is the primary's own memory, shown again when a chain
// flips back to it.
HRESULT DirectDraw::FlipToGDISurface()
{
    LayerLock lock;
    Surface* primary = device_->primary;
    if (!primary) return DDERR_NOTFOUND;
    return primary->flipToOwnMemory();
}

HRESULT DirectDraw::GetCaps(LPDDCAPS driverCaps, LPDDCAPS helCaps)
{
    LayerLock lock;
    if (!driverCaps && !helCaps) return DDERR_INVALIDPARAMS;
    auto sizeAccepted = [](const DDCAPS* caps) {
        return !caps || caps->dwSize == DDCAPS_SIZE_DX3 || caps->dwSize == DDCAPS_SIZE_DX5;
    };
    if (!sizeAccepted(driverCaps) || !sizeAccepted(helCaps)) return DDERR_INVALIDPARAMS;
    // All work is done in software, so the driver and the emulation can do
    // the same blits; an object made for the emulation alone has no driver.
    DDCAPS none;
    std::memset(&none, 0, sizeof none);
    const DDCAPS driver = emulationOnly_ ? none : layer_caps(false);
    const DDCAPS emulation = layer_caps(true);
    for (auto [caps, from] : {std::pair{driverCaps, &driver}, std::pair{helCaps, &emulation}}) {
        if (!caps) continue;
        DWORD size = caps->dwSize;
        std::memcpy(caps, from, size);
        caps->dwSize = size;
    }
    return DD_OK;
}

HRESULT DirectDraw::GetFourCCCodes(LPDWORD count, LPDWORD)
{
    LayerLock lock;
    if (!count) return DDERR_INVALIDPARAMS;
    *count = 0;
    return DD_OK;
}

HRESULT DirectDraw::GetGDISurface(LPDIRECTDRAWSURFACE* surface)
{
    LayerLock lock;
    if (!surface) return DDERR_INVALIDPARAMS;
    *surface = device_->primary;
    if (!device_->primary) return DDERR_NOTFOUND;
    device_->primary->AddRef();
    return DD_OK;
}

HRESULT DirectDraw::Initialize(GUID*) { return DDERR_ALREADYINITIALIZED; }

HRESULT DirectDraw::GetAvailableVidMem(LPDDSCAPS caps, LPDWORD total, LPDWORD free)
{
    LayerLock lock;
    if (!caps) return DDERR_INVALIDPARAMS;
    if (total) *total = 0;
    if (free) *free = 0;
    return DD_OK;
}

}  // namespace orva_ddraw

using namespace orva_ddraw;

namespace {

// Refused before anything is made; the out pointer is null then when given.
HRESULT create_call_error(GUID* guid, LPDIRECTDRAW* directDraw, IUnknown* outer)
{
    bool defaultDevice = !guid || guid == DDCREATE_EMULATIONONLY || guid == DDCREATE_HARDWAREONLY;
    if (!directDraw) return DDERR_INVALIDPARAMS;
    if (outer) return CLASS_E_NOAGGREGATION;
    if (!defaultDevice) return DDERR_INVALIDDIRECTDRAWGUID;
    return DD_OK;
}

HRESULT create_direct_draw(GUID* guid, LPDIRECTDRAW* directDraw, IUnknown* outer)
{
    if (directDraw) *directDraw = nullptr;
    if (HRESULT refused = create_call_error(guid, directDraw, outer); refused != DD_OK)
        return refused;
    DirectDraw* object = new (std::nothrow) DirectDraw(guid == DDCREATE_EMULATIONONLY);
    if (!object) return DDERR_OUTOFMEMORY;
    *directDraw = object->asV1();
    return DD_OK;
}

}  // namespace

extern "C" HRESULT WINAPI DirectDrawCreate(GUID* guid, LPDIRECTDRAW* directDraw, IUnknown* outer)
{
    RecordedEntry call(ORVA_DDRAW_CALL_DIRECTDRAWCREATE, nullptr);
    HRESULT hr = call.run(
        {ORVA_DDRAW_FAULT_DIRECTDRAWCREATE, create_call_error(guid, directDraw, outer)},
        [&] { *directDraw = nullptr; },
        [&] { return create_direct_draw(guid, directDraw, outer); });
    if (directDraw) call->argument = *directDraw;
    return hr;
}

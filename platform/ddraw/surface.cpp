// Surfaces: system-memory buffers, their life cycle and description, and
// the surfaces attached to them in a flipping chain.
#include "ddraw_private.h"
#include "surface_interfaces.h"
#include "surface_memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace orva_ddraw {

namespace {

std::unordered_set<const void*>& live_surfaces()
{
    static std::unordered_set<const void*> live;
    return live;
}

}  // namespace

bool rect_inside(const RECT& rect, const PixelRect& bounds)
{
    return rect.left >= bounds.left && rect.top >= bounds.top && rect.right <= bounds.right &&
           rect.bottom <= bounds.bottom && rect.left < rect.right && rect.top < rect.bottom;
}

Surface* as_surface(IDirectDrawSurface* surface)
{
    if (!surface || !live_surfaces().count(surface)) return nullptr;
    return static_cast<Surface*>(surface);
}

Surface* Surface::create(std::shared_ptr<Device> device, Format format, std::uint32_t width,
                         std::uint32_t height, DWORD caps)
{
    std::uint32_t pitch = pitch_for(format, width);
    if (pitch == 0 || height == 0) return nullptr;
    std::uint8_t* bits = allocate_surface_bits(std::size_t(height) * pitch);
    if (!bits) return nullptr;
    auto* surface =
        new (std::nothrow) Surface(std::move(device), format, width, height, pitch, caps, bits);
    if (!surface) free_surface_bits(bits, std::size_t(height) * pitch);
    return surface;
}

Surface::Surface(std::shared_ptr<Device> device, Format format, std::uint32_t width,
                 std::uint32_t height, std::uint32_t pitch, DWORD caps, std::uint8_t* bits)
    : device_(std::move(device)),
      format_(format),
      width_(width),
      height_(height),
      pitch_(pitch),
      caps_(caps),
      bits_(bits),
      generation_(device_->generation)
{
    live_surfaces().insert(static_cast<IDirectDrawSurface*>(this));
    count_live(LiveKind::Surface, +1);
}

Surface::~Surface()
{
    // Every surface of a chain has the same size, so the memory a flip moved
    // here is freed with the size it was allocated with.
    free_surface_bits(bits_, std::size_t(height_) * pitch_);
    live_surfaces().erase(static_cast<IDirectDrawSurface*>(this));
    count_live(LiveKind::Surface, -1);
}

void Surface::attachChain(std::vector<Surface*> backBuffers)
{
    chain_.clear();
    chain_.push_back(this);
    for (Surface* back : backBuffers) {
        // The front holds the reference the back buffer was created with.
        back->ref_.held = 1;
        back->front_ = this;
        chain_.push_back(back);
    }
}

void Surface::destroy()
{
    forgetPictures();
    if (isFront()) {
        std::vector<Surface*> backs(chain_.begin() + 1, chain_.end());
        chain_.clear();
        for (Surface* back : backs) {
            back->front_ = nullptr;
            if (back->ref_.drop()) back->destroy();
        }
    }
    if (palette_) {
        Palette* palette = palette_;
        palette_ = nullptr;
        palette->detach(this);
    }
    if (clipper_) {
        Clipper* clipper = clipper_;
        clipper_ = nullptr;
        clipper->drop();
    }
    if (device_->primary == this) device_->primary = nullptr;
    delete this;
}

Surface* Surface::nextInChain() const
{
    if (isFront()) return chain_.size() > 1 ? chain_[1] : nullptr;
    if (!front_) return nullptr;
    const auto& chain = front_->chain_;
    auto it = std::find(chain.begin(), chain.end(), this);
    if (it == chain.end()) return nullptr;
    ++it;
    return it == chain.end() ? chain.front() : *it;
}

PixelView Surface::view() const
{
    return {bits_, int(width_), int(height_), int(pitch_), format_, colors()};
}

const PaletteColors* Surface::paletteColors() const
{
    return palette_ ? &palette_->colors() : nullptr;
}

const PaletteColors* Surface::colors() const
{
    if (palette_) return &palette_->colors();
    if (front_ && front_->palette_) return &front_->palette_->colors();
    return device_->primaryColors();
}

void Surface::fillDesc(DDSURFACEDESC& desc) const
{
    DWORD size = desc.dwSize;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = size;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc.dwHeight = height_;
    desc.dwWidth = width_;
    desc.lPitch = LONG(pitch_);
    desc.ddpfPixelFormat = ddpf_from_format(format_);
    desc.ddsCaps.dwCaps = caps_;
    if (isFront()) {
        desc.dwFlags |= DDSD_BACKBUFFERCOUNT;
        desc.dwBackBufferCount = DWORD(chain_.size() - 1);
    }
    if (srcBltKey_) {
        desc.dwFlags |= DDSD_CKSRCBLT;
        desc.ddckCKSrcBlt = *srcBltKey_;
    }
    if (destBltKey_) {
        desc.dwFlags |= DDSD_CKDESTBLT;
        desc.ddckCKDestBlt = *destBltKey_;
    }
}

// ---------------------------------------------------------------------------
// IUnknown

HRESULT Surface::QueryInterface(REFIID riid, void** object)
{
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDirectDrawSurface) {
        *object = static_cast<IDirectDrawSurface*>(this);
        AddRef();
        return S_OK;
    }
    if (riid == IID_IDirectDrawSurface2 || riid == IID_IDirectDrawSurface3) {
        if (!faces_) faces_.reset(new (std::nothrow) SurfaceFaces(*this));
        if (!faces_) {
            *object = nullptr;
            return E_OUTOFMEMORY;
        }
        if (riid == IID_IDirectDrawSurface2)
            *object = static_cast<IDirectDrawSurface2*>(&faces_->v2);
        else
            *object = static_cast<IDirectDrawSurface3*>(&faces_->v3);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HRESULT Surface::directDrawInterface(LPVOID* directDraw)
{
    if (!directDraw) return DDERR_INVALIDPARAMS;
    *directDraw = device_->directDraw;
    if (!device_->directDraw) return DDERR_INVALIDOBJECT;
    device_->directDraw->AddRef();
    return DD_OK;
}

ULONG Surface::AddRef() { return counted_add_ref(ref_, this); }

ULONG Surface::Release()
{
    ULONG count;
    if (counted_release(ref_, this, count)) destroy();
    return count;
}

// ---------------------------------------------------------------------------
// Description, lock

HRESULT Surface::GetSurfaceDesc(LPDDSURFACEDESC desc)
{
    RecordedCall call(ORVA_DDRAW_CALL_GETSURFACEDESC, this);
    HRESULT hr = DD_OK;
    if (!valid_desc_size(desc)) {
        hr = DDERR_INVALIDPARAMS;
    } else {
        fillDesc(*desc);
        call->desc = *desc;
    }
    return call.done(hr);
}

HRESULT Surface::GetCaps(LPDDSCAPS caps)
{
    if (!caps) return DDERR_INVALIDPARAMS;
    caps->dwCaps = caps_;
    return DD_OK;
}

HRESULT Surface::GetPixelFormat(LPDDPIXELFORMAT format)
{
    if (!format || format->dwSize != sizeof(DDPIXELFORMAT)) return DDERR_INVALIDPARAMS;
    *format = ddpf_from_format(format_);
    return DD_OK;
}

// ---------------------------------------------------------------------------
// Attached surfaces

HRESULT Surface::GetAttachedSurface(LPDDSCAPS caps, LPDIRECTDRAWSURFACE* surface)
{
    RecordedCall call(ORVA_DDRAW_CALL_GETATTACHEDSURFACE, this);
    if (caps) call->values[0] = caps->dwCaps;
    HRESULT hr = DD_OK;
    if (!caps || !surface) {
        hr = DDERR_INVALIDPARAMS;
    } else {
        *surface = nullptr;
        Surface* next = nextInChain();
        if (!next || (next->caps_ & caps->dwCaps) != caps->dwCaps) {
            hr = DDERR_NOTFOUND;
        } else {
            next->AddRef();
            *surface = next;
        }
        call->argument = *surface;
    }
    return call.done(hr);
}

HRESULT Surface::EnumAttachedSurfaces(LPVOID context, LPDDENUMSURFACESCALLBACK callback)
{
    if (!callback) return DDERR_INVALIDPARAMS;
    Surface* next = nextInChain();
    if (!next) return DD_OK;
    DDSURFACEDESC desc;
    desc.dwSize = sizeof desc;
    next->fillDesc(desc);
    next->AddRef();
    callback(next, &desc, context);
    return DD_OK;
}

HRESULT Surface::AddAttachedSurface(LPDIRECTDRAWSURFACE) { return DDERR_CANNOTATTACHSURFACE; }
HRESULT Surface::DeleteAttachedSurface(DWORD, LPDIRECTDRAWSURFACE)
{
    return DDERR_CANNOTDETACHSURFACE;
}

// ---------------------------------------------------------------------------
// Overlays, device contexts and the rest of the published order

HRESULT Surface::AddOverlayDirtyRect(LPRECT) { return DDERR_NOTAOVERLAYSURFACE; }
HRESULT Surface::EnumOverlayZOrders(DWORD, LPVOID, LPDDENUMSURFACESCALLBACK)
{
    return DDERR_NOTAOVERLAYSURFACE;
}
HRESULT Surface::GetDC(HDC* dc)
{
    if (dc) *dc = nullptr;
    return DDERR_UNSUPPORTED;
}
HRESULT Surface::ReleaseDC(HDC) { return DDERR_UNSUPPORTED; }
HRESULT Surface::GetOverlayPosition(LPLONG, LPLONG) { return DDERR_NOTAOVERLAYSURFACE; }
HRESULT Surface::Initialize(LPDIRECTDRAW, LPDDSURFACEDESC) { return DDERR_ALREADYINITIALIZED; }
HRESULT Surface::IsLost() { return lost() ? DDERR_SURFACELOST : DD_OK; }

// The memory stays; what it held is undefined once lost, as documented. The
// front of a chain restores the whole chain; a primary made for another
// display mode cannot come back.
HRESULT Surface::Restore()
{
    if (front_) return DDERR_IMPLICITLYCREATED;
    if (!lost()) return DD_OK;
    const Device& device = *device_;
    if (device.exclusiveElsewhere()) return DDERR_NOEXCLUSIVEMODE;
    if (isFront() && !device.exclusive()) return DDERR_NOEXCLUSIVEMODE;
    if (caps_ & DDSCAPS_PRIMARYSURFACE) {
        if (format_ != device.displayFormat() || width_ != device.displayWidth() ||
            height_ != device.displayHeight())
            return DDERR_WRONGMODE;
    }
    generation_ = device.generation;
    for (Surface* back : chain_) back->generation_ = device.generation;
    return DD_OK;
}
HRESULT Surface::SetOverlayPosition(LONG, LONG) { return DDERR_NOTAOVERLAYSURFACE; }
HRESULT Surface::UpdateOverlay(LPRECT, LPDIRECTDRAWSURFACE, LPRECT, DWORD, LPDDOVERLAYFX)
{
    return DDERR_NOTAOVERLAYSURFACE;
}
HRESULT Surface::UpdateOverlayDisplay(DWORD) { return DDERR_NOTAOVERLAYSURFACE; }
HRESULT Surface::UpdateOverlayZOrder(DWORD, LPDIRECTDRAWSURFACE)
{
    return DDERR_NOTAOVERLAYSURFACE;
}

}  // namespace orva_ddraw

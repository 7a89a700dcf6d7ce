// Surfaces: system-memory buffers, flipping chains, locks, blits, and their
// attached palette and clipper.
#include "ddraw_private.h"
#include "presentation.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace orva_ddraw {

namespace {

constexpr long kMaxCoordinate = 1L << 24;

constexpr DWORD kKnownLockFlags = DDLOCK_WAIT | DDLOCK_EVENT | DDLOCK_READONLY |
                                  DDLOCK_WRITEONLY | DDLOCK_NOSYSLOCK | DDLOCK_NOOVERWRITE |
                                  DDLOCK_DISCARDCONTENTS | DDLOCK_DONOTWAIT;

constexpr DWORD kKnownFlipFlags = DDFLIP_WAIT | DDFLIP_EVEN | DDFLIP_ODD | DDFLIP_NOVSYNC |
                                  DDFLIP_STEREO | DDFLIP_DONOTWAIT | 0x0F000000;

constexpr DWORD kKnownBltFlags = 0x0BFFFFFF;
constexpr DWORD kPlainBltFlags = DDBLT_WAIT | DDBLT_ASYNC | DDBLT_DONOTWAIT;

std::unordered_set<const void*>& live_surfaces()
{
    static std::unordered_set<const void*> live;
    return live;
}

PixelRect to_pixel_rect(const RECT& r) { return {int(r.left), int(r.top), int(r.right), int(r.bottom)}; }

// A rectangle the blit may clip: ordered, not empty, of sane magnitude.
bool rect_usable(const RECT& r)
{
    auto sane = [](LONG v) { return v > -kMaxCoordinate && v < kMaxCoordinate; };
    return sane(r.left) && sane(r.top) && sane(r.right) && sane(r.bottom) && r.left < r.right &&
           r.top < r.bottom;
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
    auto* bits = static_cast<std::uint8_t*>(std::calloc(height, pitch));
    if (!bits) return nullptr;
    auto* surface =
        new (std::nothrow) Surface(std::move(device), format, width, height, pitch, caps, bits);
    if (!surface) std::free(bits);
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
      bits_(bits)
{
    live_surfaces().insert(static_cast<IDirectDrawSurface*>(this));
    count_live(LiveKind::Surface, +1);
}

Surface::~Surface()
{
    std::free(bits_);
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
    keepPictures(std::nullopt);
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

HWND Surface::presentTarget() const
{
    return clipper_ && clipper_->window() ? clipper_->window() : device_->window;
}

void Surface::keepPictures(const std::optional<PixelRect>& windowRect)
{
    if (!device_->presentation) return;
    const bool clipperWindow = clipper_ && clipper_->window();
    device_->presentation->keepPicturesOf(bits_, presentTarget(),
                                          clipperWindow ? windowRect : std::nullopt);
}

void Surface::present(const PixelRect* region, const std::optional<PixelRect>& windowRect)
{
    Device& device = *device_;
    if (device.released || !device.presentation || device.primary != this) return;
    if (device.exclusive()) {
        device.presentation->showFullscreen(device.window, view());
        return;
    }
    const bool clipperWindow = clipper_ && clipper_->window();
    HWND target = presentTarget();
    if (!target) return;
    PixelRect all = bounds();
    device.presentation->showInWindow(target, view(), region ? intersect(*region, all) : all,
                                      clipperWindow ? windowRect : std::nullopt);
}

void Surface::paletteChanged()
{
    if (device_->exclusive()) present(nullptr);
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
    *object = nullptr;
    return E_NOINTERFACE;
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
    OrvaDDrawCall call = call_of(ORVA_DDRAW_CALL_GETSURFACEDESC, this);
    HRESULT hr = DD_OK;
    if (!valid_desc_size(desc)) {
        hr = DDERR_INVALIDPARAMS;
    } else {
        fillDesc(*desc);
        call.desc = *desc;
    }
    call.result = hr;
    record(call);
    return hr;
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

HRESULT Surface::Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE)
{
    OrvaDDrawCall call = call_of(ORVA_DDRAW_CALL_LOCK, this);
    call.flags = flags;
    if (rect) {
        call.hasDestRect = TRUE;
        call.destRect = *rect;
    }
    HRESULT hr = DD_OK;
    if (!valid_desc_size(desc) || (flags & ~kKnownLockFlags))
        hr = DDERR_INVALIDPARAMS;
    else if (rect && !rect_inside(*rect, bounds()))
        hr = DDERR_INVALIDPARAMS;
    else if (fault_due(ORVA_DDRAW_FAULT_LOCK))
        hr = DDERR_SURFACELOST;
    else if (locked_)
        hr = DDERR_SURFACEBUSY;
    if (hr == DD_OK) {
        keepPictures(std::nullopt);
        lockRect_ = rect ? to_pixel_rect(*rect) : bounds();
        fillDesc(*desc);
        desc->dwFlags |= DDSD_LPSURFACE;
        desc->lpSurface = bits_ + std::size_t(lockRect_.top) * pitch_ +
                          std::size_t(lockRect_.left) * bytes_per_pixel(format_);
        locked_ = true;
        lockPointer_ = desc->lpSurface;
    } else if (valid_desc_size(desc)) {
        desc->lpSurface = nullptr;
    }
    call.result = hr;
    record(call);
    return hr;
}

HRESULT Surface::Unlock(LPVOID surfaceData)
{
    OrvaDDrawCall call = call_of(ORVA_DDRAW_CALL_UNLOCK, this);
    call.argument = surfaceData;
    HRESULT hr = DD_OK;
    if (!locked_)
        hr = DDERR_NOTLOCKED;
    else if (surfaceData && surfaceData != lockPointer_)
        hr = DDERR_INVALIDPARAMS;
    if (hr == DD_OK) {
        locked_ = false;
        lockPointer_ = nullptr;
        PixelRect region = lockRect_;
        present(&region);
    }
    call.result = hr;
    record(call);
    return hr;
}

// ---------------------------------------------------------------------------
// Chain

HRESULT Surface::GetAttachedSurface(LPDDSCAPS caps, LPDIRECTDRAWSURFACE* surface)
{
    OrvaDDrawCall call = call_of(ORVA_DDRAW_CALL_GETATTACHEDSURFACE, this);
    if (caps) call.values[0] = caps->dwCaps;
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
        call.argument = *surface;
    }
    call.result = hr;
    record(call);
    return hr;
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

HRESULT Surface::Flip(LPDIRECTDRAWSURFACE target, DWORD flags)
{
    OrvaDDrawCall call = call_of(ORVA_DDRAW_CALL_FLIP, this);
    call.argument = target;
    call.flags = flags;
    HRESULT hr = DD_OK;
    Surface* override = nullptr;
    if (flags & ~kKnownFlipFlags) {
        hr = DDERR_INVALIDPARAMS;
    } else if (fault_due(ORVA_DDRAW_FAULT_FLIP)) {
        hr = DDERR_SURFACELOST;
    } else if (!isFront()) {
        hr = DDERR_NOTFLIPPABLE;
    } else if (target && (!(override = as_surface(target)) || override == this ||
                          std::find(chain_.begin(), chain_.end(), override) == chain_.end())) {
        hr = DDERR_INVALIDPARAMS;
    } else if (std::any_of(chain_.begin(), chain_.end(), [](Surface* s) { return s->locked_; })) {
        hr = DDERR_SURFACEBUSY;
    }
    if (hr == DD_OK) {
        if (override) {
            std::swap(bits_, override->bits_);
        } else {
            // The buffers' memory moves one place towards the front.
            std::uint8_t* oldFront = chain_.front()->bits_;
            for (std::size_t i = 0; i + 1 < chain_.size(); ++i) chain_[i]->bits_ = chain_[i + 1]->bits_;
            chain_.back()->bits_ = oldFront;
        }
        present(nullptr);
    }
    call.result = hr;
    record(call);
    return hr;
}

HRESULT Surface::GetFlipStatus(DWORD flags)
{
    if (flags != DDGFS_CANFLIP && flags != DDGFS_ISFLIPDONE) return DDERR_INVALIDPARAMS;
    return isFront() || front_ ? DD_OK : DDERR_NOTFLIPPABLE;
}

// ---------------------------------------------------------------------------
// Blits

HRESULT Surface::blit(const RECT* destRect, Surface* source, const RECT* sourceRect, bool clipped)
{
    RECT dest = destRect ? *destRect : RECT{0, 0, LONG(width_), LONG(height_)};
    RECT src = sourceRect ? *sourceRect
                          : RECT{0, 0, LONG(source->width_), LONG(source->height_)};
    if (!rect_usable(dest) || !rect_inside(src, source->bounds())) return DDERR_INVALIDRECT;
    PixelRect clip = bounds();
    std::optional<PixelRect> window;
    if (clipped && clipper_) {
        window = window_screen_rect(clipper_->window());
        if (window) clip = intersect(clip, *window);
    } else if (!rect_inside(dest, bounds())) {
        return DDERR_INVALIDRECT;
    }
    if (locked_ || source->locked_) return DDERR_SURFACEBUSY;

    PixelRect destPixels = to_pixel_rect(dest), srcPixels = to_pixel_rect(src);
    PixelView from = source->view();
    std::uint8_t* copy = nullptr;
    if (source->bits_ == bits_) {
        // Same memory: read from a copy of the source.
        copy = static_cast<std::uint8_t*>(std::malloc(std::size_t(pitch_) * height_));
        if (!copy) return DDERR_OUTOFMEMORY;
        std::memcpy(copy, bits_, std::size_t(pitch_) * height_);
        from.bits = copy;
    }
    keepPictures(window);
    bool ok = stretch_blit(view(), destPixels, clip, from, srcPixels);
    std::free(copy);
    if (!ok) return DDERR_OUTOFMEMORY;
    PixelRect shown = intersect(destPixels, clip);
    if (!shown.empty()) present(&shown, window);
    return DD_OK;
}

HRESULT Surface::Blt(LPRECT destRect, LPDIRECTDRAWSURFACE source, LPRECT sourceRect, DWORD flags,
                     LPDDBLTFX fx)
{
    OrvaDDrawCall call = call_of(ORVA_DDRAW_CALL_BLT, this);
    call.argument = source;
    call.flags = flags;
    if (destRect) {
        call.hasDestRect = TRUE;
        call.destRect = *destRect;
    }
    if (sourceRect) {
        call.hasSourceRect = TRUE;
        call.sourceRect = *sourceRect;
    }
    HRESULT hr = DD_OK;
    Surface* from = nullptr;
    if (flags & ~kKnownBltFlags) {
        hr = DDERR_INVALIDPARAMS;
    } else if (fault_due(ORVA_DDRAW_FAULT_BLT)) {
        hr = DDERR_SURFACELOST;
    } else if (flags & DDBLT_COLORFILL) {
        if (flags & ~(kPlainBltFlags | DDBLT_COLORFILL)) {
            hr = DDERR_UNSUPPORTED;
        } else if (!fx || fx->dwSize != sizeof(DDBLTFX)) {
            hr = DDERR_INVALIDPARAMS;
        } else {
            RECT dest = destRect ? *destRect : RECT{0, 0, LONG(width_), LONG(height_)};
            PixelRect clip = bounds();
            std::optional<PixelRect> window;
            if (!rect_usable(dest)) {
                hr = DDERR_INVALIDRECT;
            } else if (clipper_) {
                window = window_screen_rect(clipper_->window());
                if (window) clip = intersect(clip, *window);
            } else if (!rect_inside(dest, bounds())) {
                hr = DDERR_INVALIDRECT;
            }
            if (hr == DD_OK && locked_) hr = DDERR_SURFACEBUSY;
            if (hr == DD_OK) {
                PixelRect area = intersect(to_pixel_rect(dest), clip);
                keepPictures(window);
                fill_rect(view(), area, fx->dwFillColor);
                if (!area.empty()) present(&area, window);
            }
        }
    } else if (flags & ~kPlainBltFlags) {
        hr = DDERR_UNSUPPORTED;
    } else if (!source) {
        hr = DDERR_INVALIDPARAMS;
    } else if (!(from = as_surface(source))) {
        hr = DDERR_INVALIDOBJECT;
    } else {
        hr = blit(destRect, from, sourceRect, true);
    }
    call.result = hr;
    record(call);
    return hr;
}

HRESULT Surface::BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE source, LPRECT sourceRect,
                         DWORD flags)
{
    const DWORD known = DDBLTFAST_SRCCOLORKEY | DDBLTFAST_DESTCOLORKEY | DDBLTFAST_WAIT |
                        DDBLTFAST_DONOTWAIT;
    if (flags & ~known) return DDERR_INVALIDPARAMS;
    if (flags & (DDBLTFAST_SRCCOLORKEY | DDBLTFAST_DESTCOLORKEY)) return DDERR_UNSUPPORTED;
    Surface* from = as_surface(source);
    if (!source) return DDERR_INVALIDPARAMS;
    if (!from) return DDERR_INVALIDOBJECT;
    RECT src = sourceRect ? *sourceRect : RECT{0, 0, LONG(from->width_), LONG(from->height_)};
    if (!rect_inside(src, from->bounds()) || x > width_ || y > height_) return DDERR_INVALIDRECT;
    RECT dest{LONG(x), LONG(y), LONG(x) + (src.right - src.left), LONG(y) + (src.bottom - src.top)};
    return blit(&dest, from, &src, false);
}

HRESULT Surface::BltBatch(LPDDBLTBATCH, DWORD, DWORD) { return DDERR_UNSUPPORTED; }

HRESULT Surface::GetBltStatus(DWORD flags)
{
    if (flags != DDGBS_CANBLT && flags != DDGBS_ISBLTDONE) return DDERR_INVALIDPARAMS;
    return DD_OK;
}

// ---------------------------------------------------------------------------
// Palette and clipper

HRESULT Surface::SetPalette(LPDIRECTDRAWPALETTE palette)
{
    OrvaDDrawCall call = call_of(ORVA_DDRAW_CALL_SETPALETTE, this);
    call.argument = palette;
    HRESULT hr = DD_OK;
    Palette* attached = nullptr;
    if (palette && !(attached = as_palette(palette)))
        hr = DDERR_INVALIDOBJECT;
    else if (format_ != Format::Palette8)
        hr = DDERR_INVALIDPIXELFORMAT;
    if (hr == DD_OK && attached != palette_) {
        if (attached) attached->attach(this);
        Palette* old = palette_;
        palette_ = attached;
        if (old) old->detach(this);
        present(nullptr);
    }
    call.result = hr;
    record(call);
    return hr;
}

HRESULT Surface::GetPalette(LPDIRECTDRAWPALETTE* palette)
{
    OrvaDDrawCall call = call_of(ORVA_DDRAW_CALL_GETPALETTE, this);
    HRESULT hr = DD_OK;
    if (!palette) {
        hr = DDERR_INVALIDPARAMS;
    } else if (!palette_) {
        *palette = nullptr;
        hr = DDERR_NOPALETTEATTACHED;
    } else {
        palette_->AddRef();
        *palette = palette_;
        call.argument = palette_;
    }
    call.result = hr;
    record(call);
    return hr;
}

HRESULT Surface::SetClipper(LPDIRECTDRAWCLIPPER clipper)
{
    OrvaDDrawCall call = call_of(ORVA_DDRAW_CALL_SETCLIPPER, this);
    call.argument = clipper;
    HRESULT hr = DD_OK;
    Clipper* attached = nullptr;
    if (clipper && !(attached = as_clipper(clipper))) hr = DDERR_INVALIDOBJECT;
    if (hr == DD_OK && attached != clipper_) {
        if (attached) attached->hold();
        Clipper* old = clipper_;
        clipper_ = attached;
        if (old) old->drop();
    }
    call.result = hr;
    record(call);
    return hr;
}

HRESULT Surface::GetClipper(LPDIRECTDRAWCLIPPER* clipper)
{
    if (!clipper) return DDERR_INVALIDPARAMS;
    *clipper = clipper_;
    if (!clipper_) return DDERR_NOCLIPPERATTACHED;
    clipper_->AddRef();
    return DD_OK;
}

// ---------------------------------------------------------------------------
// Colour keys and the rest of the published order

HRESULT Surface::SetColorKey(DWORD flags, LPDDCOLORKEY key)
{
    if (flags & DDCKEY_COLORSPACE) return DDERR_UNSUPPORTED;
    if (flags == DDCKEY_SRCOVERLAY || flags == DDCKEY_DESTOVERLAY) return DDERR_NOTAOVERLAYSURFACE;
    std::optional<DDCOLORKEY>* slot = flags == DDCKEY_SRCBLT    ? &srcBltKey_
                                      : flags == DDCKEY_DESTBLT ? &destBltKey_
                                                                : nullptr;
    if (!slot) return DDERR_INVALIDPARAMS;
    if (key)
        *slot = *key;
    else
        slot->reset();
    return DD_OK;
}

HRESULT Surface::GetColorKey(DWORD flags, LPDDCOLORKEY key)
{
    if (!key) return DDERR_INVALIDPARAMS;
    const std::optional<DDCOLORKEY>* slot = flags == DDCKEY_SRCBLT    ? &srcBltKey_
                                            : flags == DDCKEY_DESTBLT ? &destBltKey_
                                                                      : nullptr;
    if (!slot) return DDERR_INVALIDPARAMS;
    if (!*slot) return DDERR_NOCOLORKEY;
    *key = **slot;
    return DD_OK;
}

HRESULT Surface::AddAttachedSurface(LPDIRECTDRAWSURFACE) { return DDERR_CANNOTATTACHSURFACE; }
HRESULT Surface::DeleteAttachedSurface(DWORD, LPDIRECTDRAWSURFACE)
{
    return DDERR_CANNOTDETACHSURFACE;
}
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
HRESULT Surface::IsLost() { return DD_OK; }
HRESULT Surface::Restore() { return DD_OK; }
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

// Surfaces: system-memory buffers, their life cycle and description, and
// the surfaces attached to them in a flipping chain.
#include "ddraw_private.h"
#include "entry_points.h"
#include "surface_interfaces.h"
#include "surface_memory.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <unordered_set>

namespace orva_ddraw {

namespace {

// Holds each living surface under its IDirectDrawSurface address. Looking a pointer up here never
// dereferences it, so as_surface can test a stale or foreign pointer.
std::unordered_set<const void*>& live_surfaces()
{
    static std::unordered_set<const void*> live;
    return live;
}

// Handed out in creation order and never reused. surfaces_of needs it because the live set has no
// order of its own.
std::uint64_t g_nextSerial = 0;

// What AddAttachedSurface takes: a primary and a back buffer of its own, or
// two such back buffers, of one size and format, neither in a chain.
bool attachable(const Surface& parent, const Surface& child, DWORD parentCaps, DWORD childCaps)
{
    // Each side must be a primary or a back buffer, and at least one a back buffer. Primary with
    // back buffer passes and so do two back buffers; two primaries fail because their united caps
    // lack DDSCAPS_BACKBUFFER.
    auto kind = [](DWORD caps) { return caps & (DDSCAPS_PRIMARYSURFACE | DDSCAPS_BACKBUFFER); };
    return kind(parentCaps) && kind(childCaps) && ((parentCaps | childCaps) & DDSCAPS_BACKBUFFER) &&
           !(parentCaps & DDSCAPS_FLIP) && !(childCaps & DDSCAPS_FLIP) &&
           parent.format() == child.format() && parent.device() == child.device();
}

}  // namespace

// Scans every live surface and keeps those of this device, oldest first. The pointers carry no
// reference, so they are good only while the surfaces live.
std::vector<Surface*> surfaces_of(const Device* device)
{
    std::vector<Surface*> out;
    for (const void* p : live_surfaces()) {
        // The set stores IDirectDrawSurface addresses, so the way back must pass through that same
        // type; a direct cast from void* to Surface* would be wrong if the base sat at another
        // offset.
        auto* s = static_cast<Surface*>(static_cast<IDirectDrawSurface*>(const_cast<void*>(p)));
        if (s->device() == device) out.push_back(s);
    }
    // The hash set's order is arbitrary; sorting by serial gives callers a repeatable one.
    std::sort(out.begin(), out.end(),
              [](const Surface* a, const Surface* b) { return a->serial() < b->serial(); });
    return out;
}

// Right and bottom are exclusive, so {0,0,640,480} fits bounds of 640 by 480. Empty and inverted
// rectangles fail: {10,10,10,20} has left equal to right.
bool rect_inside(const RECT& rect, const PixelRect& bounds)
{
    return rect.left >= bounds.left && rect.top >= bounds.top && rect.right <= bounds.right &&
           rect.bottom <= bounds.bottom && rect.left < rect.right && rect.top < rect.bottom;
}

// Gives null both for a null pointer and for one that is not a live surface. Callers that answer
// the two with different errors test the original pointer as well.
Surface* as_surface(IDirectDrawSurface* surface)
{
    if (!surface || !live_surfaces().count(surface)) return nullptr;
    return static_cast<Surface*>(surface);
}

// Returns null for a pitch or height of zero and when either allocation fails. On success the
// surface owns the bits and its destructor frees them.
Surface* Surface::create(std::shared_ptr<Device> device, Format format, std::uint32_t width,
                         std::uint32_t height, DWORD caps)
{
    std::uint32_t pitch = pitch_for(format, width);
    if (pitch == 0 || height == 0) return nullptr;
    std::uint8_t* bits = allocate_surface_bits(std::size_t(height) * pitch);
    if (!bits) return nullptr;
    auto* surface =
        new (std::nothrow) Surface(std::move(device), format, width, height, pitch, caps, bits);
    // No surface exists to own the bits yet, so they are freed here, with the size they were
    // allocated with.
    if (!surface) free_surface_bits(bits, std::size_t(height) * pitch);
    return surface;
}

// generation_ reads device_ and not the parameter, which has been moved from by then, so device_
// must stay declared ahead of generation_ in the class. ownBits_ remembers the memory this surface
// began with; flips change bits_ alone, and flipToOwnMemory turns the chain until the two agree
// again.
Surface::Surface(std::shared_ptr<Device> device, Format format, std::uint32_t width,
                 std::uint32_t height, std::uint32_t pitch, DWORD caps, std::uint8_t* bits)
    : device_(std::move(device)),
      format_(format),
      width_(width),
      height_(height),
      pitch_(pitch),
      caps_(caps),
      bits_(bits),
      generation_(device_->generation),
      serial_(g_nextSerial++),
      ownBits_(bits)
{
    // Registered under the interface pointer that programs hold and pass back, because as_surface
    // looks up exactly that address. The destructor must erase the same one.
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

// Makes this surface the front. It sits at index 0 of its own chain, so code that walks chain_
// from the start, such as the busy test before a flip, covers the front too. The back buffers
// follow in flip order and point back through front_.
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

// The surface and its two later interfaces count references separately, and all three counts must
// be zero. No faces_ means that neither later interface was ever asked for.
bool Surface::unreferenced() const
{
    return ref_.refs == 0 && (!faces_ || (faces_->v2.refs() == 0 && faces_->v3.refs() == 0));
}

// This may delete the surface, so the caller must not touch it afterwards.
void Surface::faceReleased()
{
    if (unreferenced()) destroy();
}

// Unlinks both sides before giving up the parent's reference, since dropping it may delete this
// surface. The loops that empty attached_ rely on each call removing the entry it was made on.
void Surface::detachFrom(Surface* parent)
{
    auto& list = parent->attached_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    attachedTo_ = nullptr;
    if (ref_.drop() && unreferenced()) destroy();
}

// Only this side of the link is cleared; the palette is not told, unlike in destroy. colors() now
// falls back to another palette, so the change still has to be announced.
void Surface::forgetPalette()
{
    palette_ = nullptr;
    paletteChanged();
}

// Undoes every link to other objects and then deletes the surface, so callers must not use it
// afterwards.
void Surface::destroy()
{
    // The DC draws straight into the surface's memory, so it has to go before the destructor frees
    // that memory.
    dropDc();
    forgetPictures();
    while (!attached_.empty()) attached_.back()->detachFrom(this);
    if (attachedTo_) {
        // Only another holder's reference kept it; it lets go here.
        auto& list = attachedTo_->attached_;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        attachedTo_ = nullptr;
    }
    if (isFront()) {
        // The chain is copied without its first entry, this surface, and cleared before any buffer
        // is let go. A back buffer the program still references lives on as a surface outside any
        // chain, with whatever memory the last flip left it.
        std::vector<Surface*> backs(chain_.begin() + 1, chain_.end());
        chain_.clear();
        for (Surface* back : backs) {
            back->front_ = nullptr;
            if (back->ref_.drop() && back->unreferenced()) back->destroy();
        }
    }
    if (palette_) {
        // The member is cleared before the call out, so the surface no longer names the palette
        // while detach runs. The clipper below is let go in the same way.
        Palette* palette = palette_;
        palette_ = nullptr;
        palette->detach(this);
    }
    if (clipper_) {
        Clipper* clipper = clipper_;
        clipper_ = nullptr;
        clipper->drop();
    }
    // The device holds its primary as a plain pointer, which would dangle after the delete.
    // device_ shares ownership of the device, so it is still there to be updated.
    if (device_->primary == this) device_->primary = nullptr;
    delete this;
}

// Treats the chain as a ring. With front A and back buffers B and C, A gives B, B gives C and C
// gives A again. A front without back buffers, or a surface outside any chain, gives null.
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

// Built afresh on each call because a flip changes bits_; a view kept across a flip would point at
// memory another surface now holds.
PixelView Surface::view() const
{
    return {bits_, int(width_), int(height_), int(pitch_), format_, colors()};
}

// Only the palette attached to this very surface, or null; colors() is the one that falls back to
// others.
const PaletteColors* Surface::paletteColors() const
{
    return palette_ ? &palette_->colors() : nullptr;
}

// The surface's own palette wins, then that of its chain's front, then the primary's colours. A
// back buffer without a palette is thus read with the colours it will be shown in.
const PaletteColors* Surface::colors() const
{
    if (palette_) return &palette_->colors();
    if (front_ && front_->palette_) return &front_->palette_->colors();
    return device_->primaryColors();
}

// Any size other than the two of DDSURFACEDESC2 is taken for a DDSURFACEDESC, so the caller must
// have checked dwSize already.
void store_desc(const DDSURFACEDESC& filled, DDSURFACEDESC* out)
{
    // Read first, because both the clearing and the copy below overwrite dwSize; it is put back at
    // the end.
    const DWORD size = out->dwSize;
    const bool second = size == DDSURFACEDESC2_SIZE_32BIT || size == DDSURFACEDESC2_SIZE;
    if (second) std::memset(out, 0, sizeof(DDSURFACEDESC2));
    // Up to and with ddsCaps.dwCaps the two structures are laid out alike.
    std::memcpy(out, &filled,
                second ? offsetof(DDSURFACEDESC, ddsCaps) + sizeof(DWORD) : sizeof(DDSURFACEDESC));
    out->dwSize = size;
}

void Surface::fillDesc(DDSURFACEDESC& desc) const
{
    // The caller's dwSize has to survive the clearing. Fields whose flag is not set below stay
    // zero.
    DWORD size = desc.dwSize;
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = size;
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc.dwHeight = height_;
    desc.dwWidth = width_;
    desc.lPitch = LONG(pitch_);
    desc.ddpfPixelFormat = ddpf_from_format(format_);
    desc.ddsCaps.dwCaps = caps_;
    // Only the front reports a count, and it leaves itself out: a chain of three surfaces has two
    // back buffers.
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

// The DirectDraw object's own interfaces are refused with E_INVALIDARG, as
// the home platform does, rather than COM's E_NOINTERFACE.
HRESULT Surface::QueryInterface(REFIID riid, void** object)
{
    LayerLock lock;
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDirectDrawSurface) {
        *object = static_cast<IDirectDrawSurface*>(this);
        AddRef();
        return S_OK;
    }
    if (riid == IID_IDirectDrawSurface2 || riid == IID_IDirectDrawSurface3) {
        // One object carries both later interfaces. It is made at the first request and kept, so
        // repeated queries return the same pointers.
        if (!faces_) faces_.reset(new (std::nothrow) SurfaceFaces(*this));
        if (!faces_) {
            *object = nullptr;
            return E_OUTOFMEMORY;
        }
        if (riid == IID_IDirectDrawSurface2) {
            *object = static_cast<IDirectDrawSurface2*>(&faces_->v2);
            faces_->v2.AddRef();
        } else {
            *object = static_cast<IDirectDrawSurface3*>(&faces_->v3);
            faces_->v3.AddRef();
        }
        return S_OK;
    }
    *object = nullptr;
    if (riid == IID_IDirectDraw || riid == IID_IDirectDraw2) return E_INVALIDARG;
    return E_NOINTERFACE;
}

// Returns the DirectDraw interface recorded in creator_ and counts the new reference against that
// same one, so the caller must release what it receives.
HRESULT Surface::directDrawInterface(LPVOID* directDraw)
{
    LayerLock lock;
    if (!directDraw) return DDERR_INVALIDPARAMS;
    // Surfaces share ownership of the device, so the device can still be here when it has no
    // DirectDraw object.
    if (!device_->directDraw) {
        *directDraw = nullptr;
        return DDERR_INVALIDOBJECT;
    }
    // The object behind the first interface pointer is a DirectDraw.
    auto* object = static_cast<DirectDraw*>(static_cast<DirectDrawV1*>(device_->directDraw));
    *directDraw = object->interfaceOf(creator_);
    object->addRef(creator_);
    return DD_OK;
}

ULONG Surface::AddRef()
{
    LayerLock lock;
    return counted_add_ref(ref_, this);
}

ULONG Surface::Release()
{
    LayerLock lock;
    ULONG count;
    // destroy() deletes this surface, so the value to return is held in a local, and nothing after
    // this line may read a member.
    if (counted_release(ref_, this, count) && unreferenced()) destroy();
    return count;
}

// ---------------------------------------------------------------------------
// Description, lock

HRESULT Surface::GetSurfaceDesc(LPDDSURFACEDESC desc)
{
    RecordedEntry call(ORVA_DDRAW_CALL_GETSURFACEDESC, this);
    HRESULT hr = call.run([&] { return getSurfaceDesc(desc); });
    // Only a successful call is known to have filled the structure; after a refusal the pointer
    // may not be readable.
    if (hr == DD_OK) call->desc = *desc;
    return hr;
}

HRESULT Surface::getSurfaceDesc(LPDDSURFACEDESC desc)
{
    HRESULT hr = DD_OK;
    if (!valid_desc_size(desc)) {
        hr = DDERR_INVALIDPARAMS;
    } else {
        fillDesc(*desc);
    }
    return hr;
}

HRESULT Surface::GetCaps(LPDDSCAPS caps)
{
    LayerLock lock;
    if (!caps) return DDERR_INVALIDPARAMS;
    caps->dwCaps = caps_;
    return DD_OK;
}

HRESULT Surface::GetPixelFormat(LPDDPIXELFORMAT format)
{
    LayerLock lock;
    if (!format || format->dwSize != sizeof(DDPIXELFORMAT)) return DDERR_INVALIDPARAMS;
    *format = ddpf_from_format(format_);
    return DD_OK;
}

// ---------------------------------------------------------------------------
// Attached surfaces

bool Surface::matches(const DDSURFACEDESC& desc) const
{
    // Only fields whose flag is set are compared, so a description without flags matches every
    // surface. Caps may exceed what was asked for. Of the pixel format just the bit count counts:
    // two 16-bit formats with different masks match.
    const DWORD f = desc.dwFlags;
    if ((f & DDSD_CAPS) && (caps_ & desc.ddsCaps.dwCaps) != desc.ddsCaps.dwCaps) return false;
    if ((f & DDSD_WIDTH) && desc.dwWidth != width_) return false;
    if ((f & DDSD_HEIGHT) && desc.dwHeight != height_) return false;
    if ((f & DDSD_PIXELFORMAT) &&
        desc.ddpfPixelFormat.dwRGBBitCount != ddpf_from_format(format_).dwRGBBitCount)
        return false;
    return true;
}

HRESULT Surface::GetAttachedSurface(LPDDSCAPS caps, LPDIRECTDRAWSURFACE* surface)
{
    RecordedEntry call(ORVA_DDRAW_CALL_GETATTACHEDSURFACE, this);
    if (caps) call->values[0] = caps->dwCaps;
    HRESULT hr = call.run([&] { return getAttachedSurface(caps, surface); });
    // With both pointers given, getAttachedSurface has written *surface, null when nothing was
    // found, so it can be read whatever the result.
    if (caps && surface) call->argument = *surface;
    return hr;
}

HRESULT Surface::getAttachedSurface(LPDDSCAPS caps, LPDIRECTDRAWSURFACE* surface)
{
    HRESULT hr = DD_OK;
    if (!caps || !surface) {
        hr = DDERR_INVALIDPARAMS;
    } else {
        *surface = nullptr;
        // The next buffer of the chain is tried first, then the attached surfaces in the order
        // they were added. All requested caps must be present; a request of zero therefore takes
        // the first candidate. The surface found carries a reference for the caller.
        std::vector<Surface*> candidates(attached_);
        if (Surface* next = nextInChain()) candidates.insert(candidates.begin(), next);
        auto found = std::find_if(candidates.begin(), candidates.end(), [&](Surface* s) {
            return (s->caps_ & caps->dwCaps) == caps->dwCaps;
        });
        if (found == candidates.end()) {
            hr = DDERR_NOTFOUND;
        } else {
            (*found)->AddRef();
            *surface = *found;
        }
    }
    return hr;
}

HRESULT Surface::EnumAttachedSurfaces(LPVOID context, LPDDENUMSURFACESCALLBACK callback)
{
    LayerLock lock;
    if (!callback) return DDERR_INVALIDPARAMS;
    // Works on a copy with a reference on each entry, because the callback may detach or release
    // surfaces while the loop runs.
    std::vector<Surface*> list(attached_);
    if (Surface* next = nextInChain()) list.insert(list.begin(), next);
    for (Surface* s : list) s->AddRef();
    for (std::size_t i = 0; i < list.size(); ++i) {
        DDSURFACEDESC desc;
        desc.dwSize = sizeof desc;
        list[i]->fillDesc(desc);
        if (callback(list[i], &desc, context) == DDENUMRET_CANCEL) {
            // Each surface passed to the callback leaves its reference with the program. After a
            // cancel only those not yet passed are released: of three, cancelled at the first, the
            // second and third.
            for (std::size_t j = i + 1; j < list.size(); ++j) list[j]->Release();
            break;
        }
    }
    return DD_OK;
}

HRESULT Surface::AddAttachedSurface(LPDIRECTDRAWSURFACE surface)
{
    LayerLock lock;
    Surface* child = as_surface(surface);
    if (!surface) return DDERR_INVALIDPARAMS;
    if (!child) return DDERR_INVALIDOBJECT;
    if (child == this) return DDERR_CANNOTATTACHSURFACE;
    // Checked in both directions, so two surfaces cannot be attached to each other.
    if (child->attachedTo_ == this || attachedTo_ == child) return DDERR_SURFACEALREADYATTACHED;
    // A surface has one parent at most, and chain members take no part in attachments, so destroy
    // can undo the two kinds of link independently.
    if (child->attachedTo_ || isFront() || front_ || child->isFront() || child->front_ ||
        width_ != child->width_ || height_ != child->height_ ||
        !attachable(*this, *child, caps_, child->caps_))
        return DDERR_CANNOTATTACHSURFACE;
    // The parent's hold keeps the child alive after the program releases it; detachFrom drops it
    // again.
    child->ref_.hold();
    child->attachedTo_ = this;
    attached_.push_back(child);
    return DD_OK;
}

// Only what AddAttachedSurface attached comes off; a chain's buffers do not.
// No surface: all of them.
HRESULT Surface::DeleteAttachedSurface(DWORD flags, LPDIRECTDRAWSURFACE surface)
{
    LayerLock lock;
    if (flags != 0) return DDERR_INVALIDPARAMS;
    if (!surface) {
        while (!attached_.empty()) attached_.back()->detachFrom(this);
        return DD_OK;
    }
    Surface* child = as_surface(surface);
    if (!child) return DDERR_INVALIDOBJECT;
    if (child->attachedTo_ != this) return DDERR_CANNOTDETACHSURFACE;
    child->detachFrom(this);
    return DD_OK;
}

// ---------------------------------------------------------------------------
// Overlays and the rest of the published order

HRESULT Surface::AddOverlayDirtyRect(LPRECT) { return DDERR_NOTAOVERLAYSURFACE; }
HRESULT Surface::EnumOverlayZOrders(DWORD, LPVOID, LPDDENUMSURFACESCALLBACK)
{
    return DDERR_NOTAOVERLAYSURFACE;
}
HRESULT Surface::GetOverlayPosition(LPLONG, LPLONG) { return DDERR_NOTAOVERLAYSURFACE; }
HRESULT Surface::Initialize(LPDIRECTDRAW, LPDDSURFACEDESC) { return DDERR_ALREADYINITIALIZED; }
HRESULT Surface::IsLost()
{
    LayerLock lock;
    return lost() ? DDERR_SURFACELOST : DD_OK;
}

// The memory stays; what it held is undefined once lost, as documented. The
// front of a chain restores the whole chain; a primary made for another
// display mode cannot come back.
HRESULT Surface::Restore()
{
    LayerLock lock;
    if (front_) return DDERR_IMPLICITLYCREATED;
    // Comes before the mode checks, so restoring a surface that is not lost succeeds whoever has
    // exclusive mode.
    if (!lost()) return DD_OK;
    const Device& device = *device_;
    if (device.exclusiveElsewhere()) return DDERR_NOEXCLUSIVEMODE;
    if (isFront() && !device.exclusive()) return DDERR_NOEXCLUSIVEMODE;
    if (caps_ & DDSCAPS_PRIMARYSURFACE) {
        if (format_ != device.displayFormat() || width_ != device.displayWidth() ||
            height_ != device.displayHeight())
            return DDERR_WRONGMODE;
    }
    // Taking the device's current generation is the whole restoration. A surface outside a chain
    // has an empty chain_, so its own value is set here and not by the loop.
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

// Clippers: bound to a window, they clip blits to its client
// area on the screen; otherwise to the clip list they are given.
#include "ddraw_private.h"
#include "display.h"
#include "entry_points.h"

#include <cstring>
#include <unordered_set>

namespace orva_ddraw {

namespace {

// Addresses of the clippers that exist now, kept as interface pointers so that they compare equal
// to what callers pass in.
std::unordered_set<const void*>& live_clippers()
{
    static std::unordered_set<const void*> live;
    return live;
}

}  // namespace

// The pointer is looked up before it is cast, so a foreign or already freed object is refused
// without being dereferenced.
Clipper* as_clipper(IDirectDrawClipper* clipper)
{
    if (!clipper || !live_clippers().count(clipper)) return nullptr;
    return static_cast<Clipper*>(clipper);
}

Clipper::Clipper()
{
    live_clippers().insert(static_cast<IDirectDrawClipper*>(this));
    count_live(LiveKind::Clipper, +1);
}

Clipper::~Clipper()
{
    // The display was given the address of window_, so that watch has to end before the member
    // goes away.
    setWindow(nullptr);
    live_clippers().erase(static_cast<IDirectDrawClipper*>(this));
    count_live(LiveKind::Clipper, -1);
}

// The display watches the variable, not just the handle it holds. The old watch ends before the
// value changes, and watching_ records whether a new one was taken, so that only a taken one is
// undone.
void Clipper::setWindow(HWND window)
{
    if (watching_) display().unwatchWindow(&window_);
    window_ = window;
    watching_ = display().watchWindow(&window_);
}

// Gives back a reference taken by hold(); this frees the clipper when the callers' own references
// went earlier.
void Clipper::drop()
{
    if (ref_.drop()) delete this;
}

HRESULT Clipper::QueryInterface(REFIID riid, void** object)
{
    LayerLock lock;
    if (!object) return E_POINTER;
    if (riid == IID_IUnknown || riid == IID_IDirectDrawClipper) {
        *object = static_cast<IDirectDrawClipper*>(this);
        // Takes the layer lock a second time, which works because the mutex is recursive.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG Clipper::AddRef()
{
    LayerLock lock;
    return counted_add_ref(ref_, this);
}

ULONG Clipper::Release()
{
    LayerLock lock;
    ULONG count;
    // From here on no member may be touched; count is a local, so it can still be returned.
    if (counted_release(ref_, this, count)) delete this;
    return count;
}

std::optional<ClipRegion> Clipper::blitRegion(const PixelRect& bounds) const
{
    // A window takes precedence over the clip list, which stays stored and applies again once
    // SetHWnd is given null.
    if (usesWindow_) {
        // The cached place the presentation shows the window at, so that
        // what is written and what is shown agree.
        const std::optional<PixelRect> client = display().windowRect(window_);
        return ClipRegion::from_rects({client ? intersect(*client, bounds) : bounds});
    }
    if (list_) return list_->intersected(bounds);
    return std::nullopt;
}

std::optional<ClipRegion> Clipper::currentList() const
{
    if (usesWindow_) {
        // A window that is gone or not shown shows nothing.
        const std::optional<PixelRect> onScreen = display().windowRectNow(window_);
        // An empty region, not nullopt: GetClipList then succeeds with no rectangles instead of
        // answering DDERR_NOCLIPLIST.
        if (!onScreen) return ClipRegion();
        const DisplayMode desktop = display().desktopMode(window_);
        return ClipRegion::from_rects(
            {intersect(*onScreen, {0, 0, int(desktop.width), int(desktop.height)})});
    }
    return list_;
}

HRESULT Clipper::GetClipList(LPRECT rect, LPRGNDATA clipList, LPDWORD size)
{
    LayerLock lock;
    if (!size) return DDERR_INVALIDPARAMS;
    std::optional<ClipRegion> region = currentList();
    if (!region) return DDERR_NOCLIPLIST;
    if (rect) region = region->intersected(to_pixel_rect(*rect));
    const std::vector<PixelRect>& rects = region->rects();
    const DWORD needed = DWORD(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    // A null buffer asks for the size alone. With a 32-byte header and 16-byte RECTs, two
    // rectangles need 64 bytes. A buffer that is too small fails below and leaves *size as it was.
    if (!clipList) {
        *size = needed;
        return DD_OK;
    }
    if (*size < needed) return DDERR_REGIONTOOSMALL;
    auto rect_of = [](const PixelRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; };
    RGNDATAHEADER& header = clipList->rdh;
    header.dwSize = sizeof(RGNDATAHEADER);
    header.iType = RDH_RECTANGLES;
    header.nCount = DWORD(rects.size());
    header.nRgnSize = DWORD(rects.size() * sizeof(RECT));
    header.rcBound = rect_of(region->bound());
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const RECT r = rect_of(rects[i]);
        std::memcpy(clipList->Buffer + i * sizeof(RECT), &r, sizeof r);
    }
    return DD_OK;
}

HRESULT Clipper::GetHWnd(HWND* window)
{
    LayerLock lock;
    if (!window) return DDERR_INVALIDPARAMS;
    *window = window_;
    return DD_OK;
}

HRESULT Clipper::Initialize(LPDIRECTDRAW, DWORD) { return DDERR_ALREADYINITIALIZED; }

HRESULT Clipper::IsClipListChanged(BOOL* changed)
{
    LayerLock lock;
    if (!changed) return DDERR_INVALIDPARAMS;
    *changed = FALSE;
    return DD_OK;
}

HRESULT Clipper::SetClipList(LPRGNDATA clipList, DWORD flags)
{
    LayerLock lock;
    // Still refused after the window is destroyed, because usesWindow_ changes only through
    // SetHWnd.
    if (usesWindow_) return DDERR_CLIPPERISUSINGHWND;
    if (flags != 0) return DDERR_INVALIDPARAMS;
    if (!clipList) {
        list_.reset();
        return DD_OK;
    }
    const RGNDATAHEADER& header = clipList->rdh;
    // Computed in 64 bits because 0x10000000 rectangles of 16 bytes would wrap to 0 in 32. An
    // nRgnSize of 0 is accepted as not given; any other value must cover the rectangles.
    const std::uint64_t bytes = std::uint64_t(header.nCount) * sizeof(RECT);
    if (header.dwSize != sizeof(RGNDATAHEADER) || header.iType != RDH_RECTANGLES ||
        (header.nRgnSize != 0 && header.nRgnSize < bytes))
        return DDERR_INVALIDCLIPLIST;
    std::vector<PixelRect> rects;
    rects.reserve(header.nCount);
    for (DWORD i = 0; i < header.nCount; ++i) {
        RECT r;
        std::memcpy(&r, clipList->Buffer + std::size_t(i) * sizeof(RECT), sizeof r);
        rects.push_back(to_pixel_rect(r));
    }
    // The caller's rectangles may overlap or come in any order, since from_rects puts them in
    // banded form. A list of no rectangles clips everything away, whereas a null list removes the
    // clip list.
    list_ = ClipRegion::from_rects(rects);
    return DD_OK;
}

HRESULT Clipper::SetHWnd(DWORD flags, HWND window)
{
    RecordedEntry call(ORVA_DDRAW_CALL_SETHWND, this);
    call->flags = flags;
    call->argument = window;
    return call.run([&] { return setHWnd(flags, window); });
}

HRESULT Clipper::setHWnd(DWORD flags, HWND window)
{
    HRESULT hr = DD_OK;
    if (flags != 0 || (window && !display().isKnownWindow(window)))
        hr = DDERR_INVALIDPARAMS;
    else
        setWindow(window);
    // Changed only on success, so a refused call leaves the earlier window or list in force.
    if (hr == DD_OK) usesWindow_ = window != nullptr;
    return hr;
}

}  // namespace orva_ddraw

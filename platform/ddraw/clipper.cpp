// Clippers: bound to a window (a GTK widget), they clip blits to its client
// area on the screen.
#include "ddraw_private.h"
#include "presentation.h"
#include "window_handles.h"

#include <unordered_set>

namespace orva_ddraw {

namespace {

std::unordered_set<const void*>& live_clippers()
{
    static std::unordered_set<const void*> live;
    return live;
}

}  // namespace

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
    setWindow(nullptr);
    live_clippers().erase(static_cast<IDirectDrawClipper*>(this));
    count_live(LiveKind::Clipper, -1);
}

void Clipper::setWindow(HWND window)
{
    if (watching_) unwatch_window(&window_);
    window_ = window;
    watching_ = watch_window(&window_);
}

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
    if (counted_release(ref_, this, count)) delete this;
    return count;
}

HRESULT Clipper::GetClipList(LPRECT, LPRGNDATA, LPDWORD size)
{
    if (!size) return DDERR_INVALIDPARAMS;
    return window_ ? DDERR_UNSUPPORTED : DDERR_NOCLIPLIST;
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
    if (!changed) return DDERR_INVALIDPARAMS;
    *changed = FALSE;
    return DD_OK;
}

HRESULT Clipper::SetClipList(LPRGNDATA, DWORD)
{
    return window_ ? DDERR_CLIPPERISUSINGHWND : DDERR_UNSUPPORTED;
}

HRESULT Clipper::SetHWnd(DWORD flags, HWND window)
{
    RecordedCall call(ORVA_DDRAW_CALL_SETHWND, this);
    call->flags = flags;
    call->argument = window;
    HRESULT hr = DD_OK;
    if (flags != 0 || (window && !is_known_window(window)))
        hr = DDERR_INVALIDPARAMS;
    else
        setWindow(window);
    return call.done(hr);
}

}  // namespace orva_ddraw

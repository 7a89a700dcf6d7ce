/*
 * Lets callers that hold a second or third DirectDraw surface interface work on the one Surface
 * behind it. Most methods hand their arguments straight to the owner; those that take another
 * surface first turn that pointer into a first-interface one, because the owner's methods take
 * only that kind. The conversion rests on a shared map from face address to Surface, which a face
 * enters on construction and leaves on destruction. Lookups, and the calls that depend on them,
 * run under LayerLock. Reference counts are kept per face, and the owner is told when one runs
 * out.
 */
#include "surface_interfaces.h"
#include "entry_points.h"

#include <unordered_map>

namespace orva_ddraw {

namespace {

// Maps the address of a live face, seen as its interface pointer, to the surface it belongs to. An
// address found here is known to be a later interface without reading the object behind it.
std::unordered_map<const void*, Surface*>& live_faces()
{
    // A function-local static is built on first use, so a face made during static initialisation
    // elsewhere still finds the map ready.
    static std::unordered_map<const void*, Surface*> faces;
    return faces;
}

// What the first interface takes for a later interface's surface pointer:
// ours, or one that is none of ours and so is refused there.
IDirectDrawSurface* first_of(const void* pointer)
{
    // Null stays null: several calls take an optional surface, and the owner has to see that none
    // was given.
    if (!pointer) return nullptr;
    if (Surface* surface = surface_behind(pointer)) return surface;
    // The cast converts nothing. It only carries the unknown address on to the owner, so the
    // pointer must not be used as a surface before the owner has judged it.
    return static_cast<IDirectDrawSurface*>(const_cast<void*>(pointer));
}

// The argument is a tag that is never read: its type picks the overload, so template code can ask
// for the id of its own interface with a null I*.
const GUID& iid_of(IDirectDrawSurface2*) { return IID_IDirectDrawSurface2; }
const GUID& iid_of(IDirectDrawSurface3*) { return IID_IDirectDrawSurface3; }

}  // namespace

Surface* surface_behind(const void* pointer)
{
    // Callers such as Blt already hold LayerLock when they get here through first_of, so the lock
    // has to allow nesting on one thread.
    LayerLock lock;
    if (!pointer) return nullptr;
    // Faces are looked up before the pointer is tried as a first interface: a face is a different
    // class, and casting its address to IDirectDrawSurface would not make it one.
    auto it = live_faces().find(pointer);
    if (it != live_faces().end()) return it->second;
    return as_surface(static_cast<IDirectDrawSurface*>(const_cast<void*>(pointer)));
}

template <typename I>
SurfaceFace<I>::SurfaceFace(Surface& owner) : owner_(owner)
{
    // The key is the address after conversion to I*, since that is the value callers hold and pass
    // back; the destructor must convert the same way to find the entry. No lock is taken here
    // although lookups read the map under LayerLock, so a face is to be made and destroyed with
    // that lock held.
    live_faces()[static_cast<I*>(this)] = &owner;
}

template <typename I>
SurfaceFace<I>::~SurfaceFace()
{
    live_faces().erase(static_cast<I*>(this));
}

template <typename I>
HRESULT SurfaceFace<I>::QueryInterface(REFIID riid, void** object)
{
    // The owner answers for its faces, so a query gives the same result whichever interface it is
    // made through.
    return owner_.QueryInterface(riid, object);
}
template <typename I>
ULONG SurfaceFace<I>::AddRef()
{
    LayerLock lock;
    // Only this face's own count goes up; the owner's count and the other face's are untouched.
    return counted_add_ref(ref_, static_cast<I*>(this));
}
template <typename I>
ULONG SurfaceFace<I>::Release()
{
    LayerLock lock;
    // The new count goes into a local, so the return below needs no member of a face that may be
    // gone by then.
    ULONG count;
    // The face may go with its surface: nothing of it is touched after.
    if (counted_release(ref_, static_cast<I*>(this), count)) owner_.faceReleased();
    return count;
}
template <typename I>
HRESULT SurfaceFace<I>::AddAttachedSurface(Pointer surface)
{
    // The lock spans both the lookup and the owner's call, so another thread that takes it cannot
    // remove the found surface in between. The other methods that convert a surface pointer lock
    // for the same reason.
    LayerLock lock;
    return owner_.AddAttachedSurface(first_of(surface));
}
template <typename I>
HRESULT SurfaceFace<I>::AddOverlayDirtyRect(LPRECT rect)
{
    // No lock is taken here, nor in the other methods that pass their arguments on unchanged: no
    // pointer is looked up, so nothing has to stay valid between a lookup and the call.
    return owner_.AddOverlayDirtyRect(rect);
}
template <typename I>
HRESULT SurfaceFace<I>::Blt(LPRECT destRect, Pointer source, LPRECT sourceRect, DWORD flags,
                            LPDDBLTFX fx)
{
    LayerLock lock;
    return owner_.Blt(destRect, first_of(source), sourceRect, flags, fx);
}
template <typename I>
HRESULT SurfaceFace<I>::BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags)
{
    return owner_.BltBatch(batch, count, flags);
}
template <typename I>
HRESULT SurfaceFace<I>::BltFast(DWORD x, DWORD y, Pointer source, LPRECT sourceRect, DWORD flags)
{
    LayerLock lock;
    return owner_.BltFast(x, y, first_of(source), sourceRect, flags);
}
template <typename I>
HRESULT SurfaceFace<I>::DeleteAttachedSurface(DWORD flags, Pointer surface)
{
    LayerLock lock;
    return owner_.DeleteAttachedSurface(flags, first_of(surface));
}
template <typename I>
HRESULT SurfaceFace<I>::EnumAttachedSurfaces(LPVOID context, LPDDENUMSURFACESCALLBACK callback)
{
    return owner_.EnumAttachedSurfaces(context, callback);
}
template <typename I>
HRESULT SurfaceFace<I>::EnumOverlayZOrders(DWORD flags, LPVOID context,
                                           LPDDENUMSURFACESCALLBACK callback)
{
    return owner_.EnumOverlayZOrders(flags, context, callback);
}
template <typename I>
HRESULT SurfaceFace<I>::Flip(Pointer target, DWORD flags)
{
    LayerLock lock;
    return owner_.Flip(first_of(target), flags);
}
template <typename I>
HRESULT SurfaceFace<I>::GetAttachedSurface(LPDDSCAPS caps, Pointer* surface)
{
    LayerLock lock;
    // With nowhere to store a result, the owner is still called, so the error for a null pointer
    // is its own.
    if (!surface) return owner_.GetAttachedSurface(caps, nullptr);
    IDirectDrawSurface* first = nullptr;
    // The owner can only give a first interface, which arrives with a reference that this method
    // must give back.
    HRESULT hr = owner_.GetAttachedSurface(caps, &first);
    *surface = nullptr;
    if (SUCCEEDED(hr) && first) {
        // Stays null unless the query fills it, so the caller never receives an uninitialised
        // pointer.
        void* same = nullptr;
        // The same kind of interface, holding a reference of its own.
        static_cast<Surface*>(first)->QueryInterface(iid_of(static_cast<I*>(nullptr)), &same);
        // Drops the reference the owner gave. It comes after the query so that the surface is held
        // throughout the exchange, and the caller ends up with one reference, on the later
        // interface.
        first->Release();
        *surface = static_cast<Pointer>(same);
    }
    return hr;
}
template <typename I>
HRESULT SurfaceFace<I>::GetBltStatus(DWORD flags)
{
    return owner_.GetBltStatus(flags);
}
template <typename I>
HRESULT SurfaceFace<I>::GetCaps(LPDDSCAPS caps)
{
    return owner_.GetCaps(caps);
}
template <typename I>
HRESULT SurfaceFace<I>::GetClipper(LPDIRECTDRAWCLIPPER* clipper)
{
    return owner_.GetClipper(clipper);
}
template <typename I>
HRESULT SurfaceFace<I>::GetColorKey(DWORD flags, LPDDCOLORKEY key)
{
    return owner_.GetColorKey(flags, key);
}
template <typename I>
HRESULT SurfaceFace<I>::GetDC(HDC* dc)
{
    return owner_.GetDC(dc);
}
template <typename I>
HRESULT SurfaceFace<I>::GetFlipStatus(DWORD flags)
{
    return owner_.GetFlipStatus(flags);
}
template <typename I>
HRESULT SurfaceFace<I>::GetOverlayPosition(LPLONG x, LPLONG y)
{
    return owner_.GetOverlayPosition(x, y);
}
template <typename I>
HRESULT SurfaceFace<I>::GetPalette(LPDIRECTDRAWPALETTE* palette)
{
    return owner_.GetPalette(palette);
}
template <typename I>
HRESULT SurfaceFace<I>::GetPixelFormat(LPDDPIXELFORMAT format)
{
    return owner_.GetPixelFormat(format);
}
template <typename I>
HRESULT SurfaceFace<I>::GetSurfaceDesc(LPDDSURFACEDESC desc)
{
    return owner_.GetSurfaceDesc(desc);
}
template <typename I>
HRESULT SurfaceFace<I>::Initialize(LPDIRECTDRAW directDraw, LPDDSURFACEDESC desc)
{
    return owner_.Initialize(directDraw, desc);
}
template <typename I>
HRESULT SurfaceFace<I>::IsLost()
{
    return owner_.IsLost();
}
template <typename I>
HRESULT SurfaceFace<I>::Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE event)
{
    return owner_.Lock(rect, desc, flags, event);
}
template <typename I>
HRESULT SurfaceFace<I>::ReleaseDC(HDC dc)
{
    return owner_.ReleaseDC(dc);
}
template <typename I>
HRESULT SurfaceFace<I>::Restore()
{
    return owner_.Restore();
}
template <typename I>
HRESULT SurfaceFace<I>::SetClipper(LPDIRECTDRAWCLIPPER clipper)
{
    return owner_.SetClipper(clipper);
}
template <typename I>
HRESULT SurfaceFace<I>::SetColorKey(DWORD flags, LPDDCOLORKEY key)
{
    return owner_.SetColorKey(flags, key);
}
template <typename I>
HRESULT SurfaceFace<I>::SetOverlayPosition(LONG x, LONG y)
{
    return owner_.SetOverlayPosition(x, y);
}
template <typename I>
HRESULT SurfaceFace<I>::SetPalette(LPDIRECTDRAWPALETTE palette)
{
    return owner_.SetPalette(palette);
}
template <typename I>
HRESULT SurfaceFace<I>::Unlock(LPVOID surfaceData)
{
    return owner_.Unlock(surfaceData);
}
template <typename I>
HRESULT SurfaceFace<I>::UpdateOverlay(LPRECT sourceRect, Pointer destSurface, LPRECT destRect,
                                      DWORD flags, LPDDOVERLAYFX fx)
{
    LayerLock lock;
    return owner_.UpdateOverlay(sourceRect, first_of(destSurface), destRect, flags, fx);
}
template <typename I>
HRESULT SurfaceFace<I>::UpdateOverlayDisplay(DWORD flags)
{
    return owner_.UpdateOverlayDisplay(flags);
}
template <typename I>
HRESULT SurfaceFace<I>::UpdateOverlayZOrder(DWORD flags, Pointer reference)
{
    LayerLock lock;
    return owner_.UpdateOverlayZOrder(flags, first_of(reference));
}
template <typename I>
HRESULT SurfaceFace<I>::GetDDInterface(LPVOID* directDraw)
{
    return owner_.directDrawInterface(directDraw);
}
// Surfaces live in system memory, which stays where it is.
template <typename I>
HRESULT SurfaceFace<I>::PageLock(DWORD flags)
{
    // Nothing is counted, so PageUnlock succeeds without an earlier PageLock. Only nonzero flags
    // are refused.
    return flags ? DDERR_INVALIDPARAMS : DD_OK;
}
template <typename I>
HRESULT SurfaceFace<I>::PageUnlock(DWORD flags)
{
    return flags ? DDERR_INVALIDPARAMS : DD_OK;
}

// Setting a surface's memory or format from outside is not done here.
HRESULT SurfaceV3::SetSurfaceDesc(LPDDSURFACEDESC desc, DWORD flags)
{
    // Malformed arguments are told apart from a well-formed request: the first gives
    // DDERR_INVALIDPARAMS, the second DDERR_UNSUPPORTED, and neither changes the surface.
    if (!valid_desc_size(desc) || flags != 0) return DDERR_INVALIDPARAMS;
    return DDERR_UNSUPPORTED;
}

// The member bodies are in this source file, not in the header, so both instantiations must be
// made here for other sources to link. A face for a further interface needs a line of its own, and
// an iid_of overload as well.
template class SurfaceFace<IDirectDrawSurface2>;
template class SurfaceFace<IDirectDrawSurface3>;

}  // namespace orva_ddraw

// The second and third surface interfaces: each a face of a Surface that
// forwards to it, with a reference count of its own, as on the home
// platform; the surface lives while any of its interfaces is held. The
// first interface's methods keep their meaning; the later ones add what
// they add.
#pragma once

#include "ddraw_private.h"

namespace orva_ddraw {

// Holds the methods both later interfaces share, written once and parameterised by the interface.
// It stores no pixels or surface state of its own, only the owner and a count, so a change made
// through one face shows through the others. Pointer is the interface's own type, because surface
// arguments in these signatures have the same version as the interface they are called on.
template <typename Interface>
class SurfaceFace : public Interface {
public:
    using Pointer = Interface*;
    // Keeps a reference to the owner and registers the face's address. The owner must outlive the
    // face, which never checks that it is still there.
    explicit SurfaceFace(Surface& owner);
    // Takes the address out of the lookup, so a later object at the same place is not mistaken for
    // this face.
    ~SurfaceFace();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    // When the last reference to this face goes, the owner is told through faceReleased and may
    // end there, so a caller must not use the face after giving up its own reference.
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE AddAttachedSurface(Pointer surface) override;
    HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT rect) override;
    HRESULT STDMETHODCALLTYPE Blt(LPRECT destRect, Pointer source, LPRECT sourceRect, DWORD flags,
                                  LPDDBLTFX fx) override;
    HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, Pointer source, LPRECT sourceRect,
                                      DWORD flags) override;
    HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags, Pointer surface) override;
    HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context,
                                                   LPDDENUMSURFACESCALLBACK callback) override;
    HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                                 LPDDENUMSURFACESCALLBACK callback) override;
    HRESULT STDMETHODCALLTYPE Flip(Pointer target, DWORD flags) override;
    // The surface comes back as the same interface version as this face, with a reference the
    // caller must release.
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS caps, Pointer* surface) override;
    HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS caps) override;
    HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) override;
    HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) override;
    HRESULT STDMETHODCALLTYPE GetDC(HDC* dc) override;
    HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) override;
    HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) override;
    HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) override;
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC desc) override;
    HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW directDraw, LPDDSURFACEDESC desc) override;
    HRESULT STDMETHODCALLTYPE IsLost() override;
    HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags,
                                   HANDLE event) override;
    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) override;
    HRESULT STDMETHODCALLTYPE Restore() override;
    HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) override;
    HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) override;
    HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) override;
    HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) override;
    HRESULT STDMETHODCALLTYPE Unlock(LPVOID surfaceData) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT sourceRect, Pointer destSurface, LPRECT destRect,
                                            DWORD flags, LPDDOVERLAYFX fx) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags, Pointer reference) override;
    HRESULT STDMETHODCALLTYPE GetDDInterface(LPVOID* directDraw) override;
    // Changes nothing: DD_OK for zero flags, DDERR_INVALIDPARAMS for others. PageUnlock does the
    // same.
    HRESULT STDMETHODCALLTYPE PageLock(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE PageUnlock(DWORD flags) override;

    // Lets the owner see whether this face is still held.
    ULONG refs() const { return ref_.refs; }

protected:
    // A plain reference that adds nothing to the owner's count.
    Surface& owner_;
    // Starts at zero because a face exists before anyone has asked for it; the first reference
    // comes from an AddRef.
    RefCount ref_{0, 0};
};

// The shared methods are already the whole of this interface, so only the constructor is taken
// over.
class SurfaceV2 final : public SurfaceFace<IDirectDrawSurface2> {
public:
    using SurfaceFace::SurfaceFace;
};

// Adds the one method that the third interface has beyond the second.
class SurfaceV3 final : public SurfaceFace<IDirectDrawSurface3> {
public:
    using SurfaceFace::SurfaceFace;
    HRESULT STDMETHODCALLTYPE SetSurfaceDesc(LPDDSURFACEDESC desc, DWORD flags) override;
};

// Both later faces of one surface, built and destroyed together. Both addresses are therefore
// registered for the whole life of this object, whether or not a caller ever asks for either.
struct SurfaceFaces {
    // Both members get the same owner, which is how two different addresses lead back to one
    // surface.
    explicit SurfaceFaces(Surface& owner) : v2(owner), v3(owner) {}
    SurfaceV2 v2;
    SurfaceV3 v3;
};

// The surface behind a first, second or third interface pointer of ours;
// null for any other pointer.
Surface* surface_behind(const void* pointer);

}  // namespace orva_ddraw

// Surface Lock and Unlock: direct access to a surface's memory.
#include "ddraw_private.h"
#include "entry_points.h"

namespace orva_ddraw {

namespace {

// The flags a lock may carry; any other bit makes the call invalid. They are checked but not acted
// on in this code: even with DDLOCK_WAIT, a busy surface is answered with DDERR_SURFACEBUSY at
// once.
constexpr DWORD kKnownLockFlags = DDLOCK_WAIT | DDLOCK_EVENT | DDLOCK_READONLY | DDLOCK_WRITEONLY |
                                  DDLOCK_NOSYSLOCK | DDLOCK_NOOVERWRITE | DDLOCK_DISCARDCONTENTS |
                                  DDLOCK_DONOTWAIT;

// Checks the arguments alone, without looking at the state of the surface, so Lock and lock can
// both use it and agree.
HRESULT lock_call_error(const RECT* rect, const DDSURFACEDESC* desc, DWORD flags,
                        const PixelRect& whole)
{
    // Callers may pass a description of either of two sizes. The size is checked first, since
    // nothing else in the structure can be relied on before it is known.
    const bool sized = valid_desc_size(desc) || valid_desc2_size(desc);
    if (!sized || (flags & ~kKnownLockFlags)) return DDERR_INVALIDPARAMS;
    // Right and bottom are exclusive. On a 640 by 480 surface, 0,0,640,480 passes, 10,10,10,20
    // passes as empty, and 20,0,10,5 is refused as inverted. A null rectangle means the whole
    // surface.
    if (rect &&
        (rect->left < whole.left || rect->top < whole.top || rect->right > whole.right ||
         rect->bottom > whole.bottom || rect->left > rect->right || rect->top > rect->bottom))
        return DDERR_INVALIDPARAMS;
    return DD_OK;
}

}  // namespace

// A rectangle may be empty (no row or no column) but not inverted. The
// description filled tells where the memory is without DDSD_LPSURFACE, as
// the home platform's does.
HRESULT Surface::Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE)
{
    RecordedEntry call(ORVA_DDRAW_CALL_LOCK, this);
    call->flags = flags;
    call.keepDestRect(rect);
    return call.run(
        {ORVA_DDRAW_FAULT_LOCK, lock_call_error(rect, desc, flags, bounds())},
        [&] { desc->lpSurface = nullptr; }, [&] { return lock(rect, desc, flags); });
}

HRESULT Surface::lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags)
{
    // Kept for the failure path too: lpSurface may be written only into a structure of a known
    // size.
    const bool sized = valid_desc_size(desc) || valid_desc2_size(desc);
    const PixelRect whole = bounds();
    HRESULT hr = DD_OK;
    // Bad arguments are reported before a busy surface, and busy before lost.
    if (HRESULT refused = lock_call_error(rect, desc, flags, whole); refused != DD_OK)
        hr = refused;
    else if (busy())
        hr = DDERR_SURFACEBUSY;
    else if (lost())
        hr = DDERR_SURFACELOST;
    if (hr == DD_OK) {
        // Must come before the pointer is handed out, as the caller may write at any time after
        // that. The matching endWrite is in unlock.
        beginWrite();
        // Remembered until Unlock, which reports this area as changed.
        lockRect_ = rect ? to_pixel_rect(*rect) : whole;
        DDSURFACEDESC filled;
        filled.dwSize = sizeof filled;
        fillDesc(filled);
        // The address of the area's first pixel. With a pitch of 1280, two bytes per pixel, top 2
        // and left 3, the offset is 2 * 1280 + 3 * 2 = 2566 bytes.
        filled.lpSurface = bits_ + std::size_t(lockRect_.top) * pitch_ +
                           std::size_t(lockRect_.left) * bytes_per_pixel(format_);
        store_desc(filled, desc);
        lockPointer_ = filled.lpSurface;
    } else if (sized) {
        // A refused lock leaves null here, so the caller cannot go on with a pointer from an
        // earlier one.
        desc->lpSurface = nullptr;
    }
    return hr;
}

HRESULT Surface::Unlock(LPVOID surfaceData)
{
    RecordedEntry call(ORVA_DDRAW_CALL_UNLOCK, this);
    call->argument = surfaceData;
    return call.run([&] { return unlock(surfaceData); });
}

// Null ends the current lock whatever its area; any other value must equal the pointer that lock
// gave out. A wrong pointer is refused and the lock stays in force.
HRESULT Surface::unlock(LPVOID surfaceData)
{
    HRESULT hr = DD_OK;
    if (!locked())
        hr = DDERR_NOTLOCKED;
    else if (surfaceData && surfaceData != lockPointer_)
        hr = DDERR_INVALIDPARAMS;
    if (hr == DD_OK) {
        lockPointer_ = nullptr;
        // The caller's writes were not watched, so the whole locked area counts as changed.
        endWrite(lockRect_);
    }
    return hr;
}

}  // namespace orva_ddraw

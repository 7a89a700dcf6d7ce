// Surface Lock and Unlock: direct access to a surface's memory.
#include "ddraw_private.h"

namespace orva_ddraw {

namespace {

constexpr DWORD kKnownLockFlags = DDLOCK_WAIT | DDLOCK_EVENT | DDLOCK_READONLY | DDLOCK_WRITEONLY |
                                  DDLOCK_NOSYSLOCK | DDLOCK_NOOVERWRITE | DDLOCK_DISCARDCONTENTS |
                                  DDLOCK_DONOTWAIT;

}  // namespace

// A rectangle may be empty (no row or no column) but not inverted. The
// description filled tells where the memory is without DDSD_LPSURFACE, as
// the home platform's does.
HRESULT Surface::Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE)
{
    RecordedCall call(ORVA_DDRAW_CALL_LOCK, this);
    call->flags = flags;
    if (rect) {
        call->hasDestRect = TRUE;
        call->destRect = *rect;
    }
    const bool sized = valid_desc_size(desc) || valid_desc2_size(desc);
    const PixelRect whole = bounds();
    HRESULT hr = DD_OK;
    if (!sized || (flags & ~kKnownLockFlags))
        hr = DDERR_INVALIDPARAMS;
    else if (rect &&
             (rect->left < whole.left || rect->top < whole.top || rect->right > whole.right ||
              rect->bottom > whole.bottom || rect->left > rect->right || rect->top > rect->bottom))
        hr = DDERR_INVALIDPARAMS;
    else if (fault_due(ORVA_DDRAW_FAULT_LOCK))
        hr = DDERR_SURFACELOST;
    else if (busy())
        hr = DDERR_SURFACEBUSY;
    else if (lost())
        hr = DDERR_SURFACELOST;
    if (hr == DD_OK) {
        beginWrite();
        lockRect_ = rect ? to_pixel_rect(*rect) : whole;
        DDSURFACEDESC filled;
        filled.dwSize = sizeof filled;
        fillDesc(filled);
        filled.lpSurface = bits_ + std::size_t(lockRect_.top) * pitch_ +
                           std::size_t(lockRect_.left) * bytes_per_pixel(format_);
        store_desc(filled, desc);
        lockPointer_ = filled.lpSurface;
    } else if (sized) {
        desc->lpSurface = nullptr;
    }
    return call.done(hr);
}

HRESULT Surface::Unlock(LPVOID surfaceData)
{
    RecordedCall call(ORVA_DDRAW_CALL_UNLOCK, this);
    call->argument = surfaceData;
    HRESULT hr = DD_OK;
    if (!locked())
        hr = DDERR_NOTLOCKED;
    else if (surfaceData && surfaceData != lockPointer_)
        hr = DDERR_INVALIDPARAMS;
    if (hr == DD_OK) {
        lockPointer_ = nullptr;
        endWrite(lockRect_);
    }
    return call.done(hr);
}

}  // namespace orva_ddraw

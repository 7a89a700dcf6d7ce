// Surface Lock and Unlock: direct access to a surface's memory.
#include "ddraw_private.h"

namespace orva_ddraw {

namespace {

constexpr DWORD kKnownLockFlags = DDLOCK_WAIT | DDLOCK_EVENT | DDLOCK_READONLY |
                                  DDLOCK_WRITEONLY | DDLOCK_NOSYSLOCK | DDLOCK_NOOVERWRITE |
                                  DDLOCK_DISCARDCONTENTS | DDLOCK_DONOTWAIT;

}  // namespace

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
        beginWrite();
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
        endWrite(lockRect_);
    }
    call.result = hr;
    record(call);
    return hr;
}

}  // namespace orva_ddraw

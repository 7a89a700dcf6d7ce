// Surface colour keys: a single colour, or with DDCKEY_COLORSPACE a range.
#include "ddraw_private.h"

namespace orva_ddraw {

HRESULT Surface::SetColorKey(DWORD flags, LPDDCOLORKEY key)
{
    LayerLock lock;
    // With the range flag removed, the rest must be exactly one kind of key; source and
    // destination together are refused.
    const DWORD which = flags & ~DWORD(DDCKEY_COLORSPACE);
    if (which == DDCKEY_SRCOVERLAY || which == DDCKEY_DESTOVERLAY) return DDERR_NOTAOVERLAYSURFACE;
    std::optional<DDCOLORKEY>* slot = which == DDCKEY_SRCBLT    ? &srcBltKey_
                                      : which == DDCKEY_DESTBLT ? &destBltKey_
                                                                : nullptr;
    if (!slot) return DDERR_INVALIDPARAMS;
    // A null key removes the stored one, after which keyed blits get DDERR_NOCOLORKEY.
    if (!key) {
        slot->reset();
        return DD_OK;
    }
    // A copy, so the caller's structure stays as it was. Limits 5 and 9 without DDCKEY_COLORSPACE
    // are stored as 5 to 5.
    DDCOLORKEY stored = *key;
    // A single colour is its own range.
    if (!(flags & DDCKEY_COLORSPACE)) stored.dwColorSpaceHighValue = stored.dwColorSpaceLowValue;
    *slot = stored;
    return DD_OK;
}

HRESULT Surface::GetColorKey(DWORD flags, LPDDCOLORKEY key)
{
    LayerLock lock;
    if (!key) return DDERR_INVALIDPARAMS;
    // The flags are compared whole, so DDCKEY_COLORSPACE is not accepted here.
    const std::optional<DDCOLORKEY>* slot = flags == DDCKEY_SRCBLT    ? &srcBltKey_
                                            : flags == DDCKEY_DESTBLT ? &destBltKey_
                                                                      : nullptr;
    if (!slot) return DDERR_INVALIDPARAMS;
    if (!*slot) return DDERR_NOCOLORKEY;
    *key = **slot;
    return DD_OK;
}

}  // namespace orva_ddraw

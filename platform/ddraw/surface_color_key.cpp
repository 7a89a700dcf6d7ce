// Surface colour keys.
#include "ddraw_private.h"

namespace orva_ddraw {

HRESULT Surface::SetColorKey(DWORD flags, LPDDCOLORKEY key)
{
    LayerLock lock;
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
    LayerLock lock;
    if (!key) return DDERR_INVALIDPARAMS;
    const std::optional<DDCOLORKEY>* slot = flags == DDCKEY_SRCBLT    ? &srcBltKey_
                                            : flags == DDCKEY_DESTBLT ? &destBltKey_
                                                                      : nullptr;
    if (!slot) return DDERR_INVALIDPARAMS;
    if (!*slot) return DDERR_NOCOLORKEY;
    *key = **slot;
    return DD_OK;
}

}  // namespace orva_ddraw

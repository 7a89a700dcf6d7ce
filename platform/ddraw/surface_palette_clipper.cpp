// The palette and clipper attached to a surface.
#include "ddraw_private.h"
#include "entry_points.h"

namespace orva_ddraw {

HRESULT Surface::SetPalette(LPDIRECTDRAWPALETTE palette)
{
    RecordedEntry call(ORVA_DDRAW_CALL_SETPALETTE, this);
    call->argument = palette;
    return call.run([&] { return setPalette(palette); });
}

// Null detaches the current palette. An object that is no palette of ours is refused before the
// format is looked at, and a surface that is not Palette8 refuses even null.
HRESULT Surface::setPalette(LPDIRECTDRAWPALETTE palette)
{
    HRESULT hr = DD_OK;
    Palette* attached = nullptr;
    if (palette && !(attached = as_palette(palette)))
        hr = DDERR_INVALIDOBJECT;
    else if (format_ != Format::Palette8)
        hr = DDERR_INVALIDPIXELFORMAT;
    // Setting the palette that is already there succeeds without touching its attachment or the
    // picture.
    if (hr == DD_OK && attached != palette_) {
        // The new palette is attached first and the old one let go last, once palette_ no longer
        // points to it.
        if (attached) attached->attach(this);
        Palette* old = palette_;
        palette_ = attached;
        if (old) old->detach(this);
        paletteChanged();
    }
    return hr;
}

HRESULT Surface::GetPalette(LPDIRECTDRAWPALETTE* palette)
{
    RecordedEntry call(ORVA_DDRAW_CALL_GETPALETTE, this);
    HRESULT hr = call.run([&] { return getPalette(palette); });
    // Only on success is the pointer known to be non-null and filled.
    if (hr == DD_OK) call->argument = *palette;
    return hr;
}

HRESULT Surface::getPalette(LPDIRECTDRAWPALETTE* palette)
{
    HRESULT hr = DD_OK;
    if (!palette) {
        hr = DDERR_INVALIDPARAMS;
    } else if (!palette_) {
        *palette = nullptr;
        hr = DDERR_NOPALETTEATTACHED;
    } else {
        // The caller gets a reference of its own and must release it.
        palette_->AddRef();
        *palette = palette_;
    }
    return hr;
}

HRESULT Surface::SetClipper(LPDIRECTDRAWCLIPPER clipper)
{
    RecordedEntry call(ORVA_DDRAW_CALL_SETCLIPPER, this);
    call->argument = clipper;
    return call.run([&] { return setClipper(clipper); });
}

// Null removes the clipper. The new one is held before the old one is dropped, and setting the
// same one again changes no count.
HRESULT Surface::setClipper(LPDIRECTDRAWCLIPPER clipper)
{
    HRESULT hr = DD_OK;
    Clipper* attached = nullptr;
    if (clipper && !(attached = as_clipper(clipper))) hr = DDERR_INVALIDOBJECT;
    if (hr == DD_OK && attached != clipper_) {
        if (attached) attached->hold();
        Clipper* old = clipper_;
        clipper_ = attached;
        if (old) old->drop();
    }
    return hr;
}

HRESULT Surface::GetClipper(LPDIRECTDRAWCLIPPER* clipper)
{
    LayerLock lock;
    if (!clipper) return DDERR_INVALIDPARAMS;
    *clipper = clipper_;
    // With no clipper the caller gets both a null pointer and an error, and no reference is taken.
    if (!clipper_) return DDERR_NOCLIPPERATTACHED;
    clipper_->AddRef();
    return DD_OK;
}

}  // namespace orva_ddraw

// Surface Flip and GetFlipStatus: the buffers of a flipping chain change
// places, and the display shows the new front from the next refresh on
// (or after the interval asked for, or at once without vertical sync).
#include "ddraw_private.h"
#include "entry_points.h"
#include "presentation.h"
#include "scan_out_clock.h"

#include <algorithm>

namespace orva_ddraw {

namespace {

constexpr DWORD kKnownFlipFlags = DDFLIP_WAIT | DDFLIP_EVEN | DDFLIP_ODD | DDFLIP_NOVSYNC |
                                  DDFLIP_STEREO | DDFLIP_DONOTWAIT | DDFLIP_INTERVALMASK;

HRESULT flip_call_error(DWORD flags)
{
    return (flags & ~kKnownFlipFlags) ? DDERR_INVALIDPARAMS : DD_OK;
}

}  // namespace

HRESULT Surface::Flip(LPDIRECTDRAWSURFACE target, DWORD flags)
{
    RecordedEntry call(ORVA_DDRAW_CALL_FLIP, this);
    call->argument = target;
    call->flags = flags;
    return call.run({ORVA_DDRAW_FAULT_FLIP, flip_call_error(flags)},
                    [&] { return flip(target, flags); });
}

HRESULT Surface::flip(LPDIRECTDRAWSURFACE target, DWORD flags)
{
    HRESULT hr = DD_OK;
    Surface* override = nullptr;
    if (HRESULT refused = flip_call_error(flags); refused != DD_OK) {
        hr = refused;
    } else if (!isFront()) {
        hr = DDERR_NOTFLIPPABLE;
    } else if (target && (!(override = as_surface(target)) || override == this)) {
        hr = DDERR_INVALIDPARAMS;
    } else if (override && std::find(chain_.begin(), chain_.end(), override) == chain_.end()) {
        hr = DDERR_NOTFLIPPABLE;
    } else if (std::any_of(chain_.begin(), chain_.end(), [](Surface* s) { return s->busy(); })) {
        hr = DDERR_SURFACEBUSY;
    } else if (lost()) {
        hr = DDERR_SURFACELOST;
    } else if (isPrimary() && !device_->exclusive()) {
        // A chain in memory only shows nothing, and flips without it.
        hr = DDERR_NOEXCLUSIVEMODE;
    } else if (Presentation* display = isPrimary() ? device_->presentation.get() : nullptr;
               display && display->flipPending()) {
        // One flip at a time: the one before must have been shown.
        if (flags & DDFLIP_WAIT)
            display->waitForFlip();
        else
            hr = DDERR_WASSTILLDRAWING;
    }
    if (hr == DD_OK) {
        if (override) {
            std::swap(bits_, override->bits_);
        } else {
            rotateChainMemory();
        }
        if (device_->presentation)
            if (const std::optional<ScanSource> front = scanSource())
                device_->presentation->flip(*front, flip_interval(flags));
    }
    return hr;
}

void Surface::rotateChainMemory()
{
    std::uint8_t* oldFront = chain_.front()->bits_;
    for (std::size_t i = 0; i + 1 < chain_.size(); ++i) chain_[i]->bits_ = chain_[i + 1]->bits_;
    chain_.back()->bits_ = oldFront;
}

HRESULT Surface::flipToOwnMemory()
{
    if (!isFront()) return DDERR_NOTFLIPPABLE;
    if (bits_ == ownBits_) return DD_OK;
    if (std::any_of(chain_.begin(), chain_.end(), [](Surface* s) { return s->busy(); }))
        return DDERR_SURFACEBUSY;
    if (lost()) return DDERR_SURFACELOST;
    Presentation* display = device_->presentation.get();
    if (display && display->flipPending()) display->waitForFlip();
    while (bits_ != ownBits_) rotateChainMemory();
    if (display)
        if (const std::optional<ScanSource> front = scanSource()) display->flip(*front, 1);
    return DD_OK;
}

HRESULT Surface::GetFlipStatus(DWORD flags)
{
    LayerLock lock;
    if (flags != DDGFS_CANFLIP && flags != DDGFS_ISFLIPDONE) return DDERR_INVALIDPARAMS;
    if (!isFront() && !front_) return DDERR_NOTFLIPPABLE;
    // Either way the answer is whether the last flip has been shown yet.
    Presentation* display = device_->presentation.get();
    return display && display->flipPending() ? DDERR_WASSTILLDRAWING : DD_OK;
}

}  // namespace orva_ddraw

// Surface Flip and GetFlipStatus: the buffers of a flipping chain change places.
#include "ddraw_private.h"

#include <algorithm>

namespace orva_ddraw {

namespace {

constexpr DWORD kKnownFlipFlags = DDFLIP_WAIT | DDFLIP_EVEN | DDFLIP_ODD | DDFLIP_NOVSYNC |
                                  DDFLIP_STEREO | DDFLIP_DONOTWAIT | DDFLIP_INTERVALMASK;

}  // namespace

HRESULT Surface::Flip(LPDIRECTDRAWSURFACE target, DWORD flags)
{
    RecordedCall call(ORVA_DDRAW_CALL_FLIP, this);
    call->argument = target;
    call->flags = flags;
    HRESULT hr = DD_OK;
    Surface* override = nullptr;
    if (flags & ~kKnownFlipFlags) {
        hr = DDERR_INVALIDPARAMS;
    } else if (fault_due(ORVA_DDRAW_FAULT_FLIP)) {
        hr = DDERR_SURFACELOST;
    } else if (!isFront()) {
        hr = DDERR_NOTFLIPPABLE;
    } else if (target && (!(override = as_surface(target)) || override == this ||
                          std::find(chain_.begin(), chain_.end(), override) == chain_.end())) {
        hr = DDERR_INVALIDPARAMS;
    } else if (std::any_of(chain_.begin(), chain_.end(), [](Surface* s) { return s->locked_; })) {
        hr = DDERR_SURFACEBUSY;
    } else if (lost()) {
        hr = DDERR_SURFACELOST;
    } else if (!device_->exclusive()) {
        hr = DDERR_NOEXCLUSIVEMODE;
    }
    if (hr == DD_OK) {
        if (override) {
            std::swap(bits_, override->bits_);
        } else {
            // The buffers' memory moves one place towards the front.
            std::uint8_t* oldFront = chain_.front()->bits_;
            for (std::size_t i = 0; i + 1 < chain_.size(); ++i) chain_[i]->bits_ = chain_[i + 1]->bits_;
            chain_.back()->bits_ = oldFront;
        }
        present(nullptr);
    }
    return call.done(hr);
}

HRESULT Surface::GetFlipStatus(DWORD flags)
{
    if (flags != DDGFS_CANFLIP && flags != DDGFS_ISFLIPDONE) return DDERR_INVALIDPARAMS;
    return isFront() || front_ ? DD_OK : DDERR_NOTFLIPPABLE;
}

}  // namespace orva_ddraw

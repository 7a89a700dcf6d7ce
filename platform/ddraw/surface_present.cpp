// What a surface tells the presentation: where it shows, and the pictures
// to keep before its memory changes.
#include "ddraw_private.h"
#include "presentation.h"

namespace orva_ddraw {

HWND Surface::presentTarget() const
{
    return clipper_ && clipper_->window() ? clipper_->window() : device_->window;
}

void Surface::keepPictures(const std::optional<PixelRect>& windowRect)
{
    if (!device_->presentation) return;
    const bool clipperWindow = clipper_ && clipper_->window();
    device_->presentation->keepPicturesOf(bits_, presentTarget(),
                                          clipperWindow ? windowRect : std::nullopt);
}

void Surface::present(const PixelRect* region, const std::optional<PixelRect>& windowRect)
{
    Device& device = *device_;
    if (device.released || !device.presentation || device.primary != this) return;
    if (device.exclusive()) {
        device.presentation->showFullscreen(device.window, view());
        return;
    }
    const bool clipperWindow = clipper_ && clipper_->window();
    HWND target = presentTarget();
    if (!target) return;
    PixelRect all = bounds();
    device.presentation->showInWindow(target, view(), region ? intersect(*region, all) : all,
                                      clipperWindow ? windowRect : std::nullopt);
}

void Surface::paletteChanged()
{
    if (device_->exclusive()) present(nullptr);
}

}  // namespace orva_ddraw

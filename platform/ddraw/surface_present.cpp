// What a surface tells the presentation: where its memory shows, and each
// change to that memory, through the one write path.
#include "ddraw_private.h"
#include "presentation.h"

namespace orva_ddraw {

// The clipper's window wins when there is one; otherwise the picture goes to the device's window,
// which may be null.
HWND Surface::presentTarget() const
{
    return clipper_ && clipper_->window() ? clipper_->window() : device_->window;
}

// Only the primary surface of a device not yet released is shown. An exclusive device shows it
// full screen in its own window, ignoring the clipper; otherwise it goes to presentTarget, and
// without a window there is no source.
std::optional<ScanSource> Surface::scanSource() const
{
    const Device& device = *device_;
    if (device.released || device.primary != this) return std::nullopt;
    if (device.exclusive()) return ScanSource{device.window, view(), true};
    HWND target = presentTarget();
    if (!target) return std::nullopt;
    return ScanSource{target, view(), false};
}

// Call before changing the pixels, and endWrite after. The presentation knows a surface by the
// address of its memory.
void Surface::beginWrite()
{
    if (device_->presentation) device_->presentation->beforeWrite(bits_);
}

// Surfaces that are not shown are reported too, with a null source. The area is cut to the
// surface, so callers may pass one that reaches past its edges.
void Surface::endWrite(const PixelRect& area)
{
    if (!device_->presentation) return;
    const std::optional<ScanSource> source = scanSource();
    device_->presentation->afterWrite(bits_, source ? &*source : nullptr,
                                      intersect(area, bounds()));
}

void Surface::beginRead()
{
    if (device_->presentation) device_->presentation->beforeRead(bits_);
}

// Draws straight into the window's picture, without going through this surface's memory. It
// applies only to a windowed primary; false means the caller has to copy some other way.
bool Surface::blitToWindow(const PixelRect& destPixels, const PixelRect& part,
                           const PixelView& from, const PixelRect& srcPixels)
{
    if (!device_->presentation) return false;
    const std::optional<ScanSource> source = scanSource();
    if (!source || source->fullscreen) return false;
    return device_->presentation->writeWindow(
        *source, part, [&](const PixelView& picture, int left, int top) {
            // Moves a rectangle from surface to picture coordinates. With the picture's corner at
            // 100,50, the rectangle 110,60,130,80 becomes 10,10,30,30.
            auto inPicture = [&](const PixelRect& r) {
                return PixelRect{r.left - left, r.top - top, r.right - left, r.bottom - top};
            };
            return copy_pixels(picture, inPicture(destPixels), inPicture(part), from, srcPixels);
        });
}

// The pixel bytes stay as they are but now stand for other colours, so the whole surface is
// reported as written.
void Surface::paletteChanged()
{
    beginWrite();
    endWrite(bounds());
}

// Needs bits_ still to name the memory concerned, so it has to come before that pointer is
// changed.
void Surface::forgetPictures()
{
    if (device_->presentation) device_->presentation->forget(bits_);
}

}  // namespace orva_ddraw

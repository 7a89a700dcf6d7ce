/*
 * Draws the patterns in plain memory, as the picture to compare GDI output with.
 * RenderGdiPatternReference clears the buffer, describes it as a PixelImage and passes every
 * rectangle of the fill plan to FillReferenceRect, which clips it and stores the pixel bytes.
 * Later rectangles overwrite earlier ones where they overlap.
 */
#include "reference_render.h"

#include <algorithm>
#include <cstring>

namespace {

bool IsFillDepth(std::uint32_t bitsPerPixel)
{
    return bitsPerPixel == 8 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

}  // namespace

void FillReferenceRect(const PixelImage& image, PatternRect rect, std::uint32_t colour)
{
    if (!IsFillDepth(image.bitsPerPixel) || image.bits == nullptr) return;
    // The limits are compared in 64 bits because signed edges meet an unsigned size. On a 4x3
    // image the rectangle {-5, 2, 2, 99} becomes columns 0 to 1 of row 2.
    const std::int64_t left = std::max<std::int64_t>(rect.left, 0);
    const std::int64_t top = std::max<std::int64_t>(rect.top, 0);
    const std::int64_t right = std::min<std::int64_t>(rect.right, image.width);
    const std::int64_t bottom = std::min<std::int64_t>(rect.bottom, image.height);
    // Catches empty and inverted rectangles as well as those wholly outside the image.
    if (left >= right || top >= bottom) return;
    const unsigned bytes = image.bitsPerPixel / 8;
    const std::uint32_t pixel = FillPixel(colour, image.bitsPerPixel, image.masks, image.palette);
    std::uint8_t pattern[4];
    // The lowest byte goes first whatever the host's byte order, so 0x112233 at 24 bits is stored
    // as 33 22 11.
    for (unsigned i = 0; i < bytes; ++i) pattern[i] = static_cast<std::uint8_t>(pixel >> (8 * i));
    for (std::int64_t y = top; y < bottom; ++y) {
        std::uint8_t* at = image.bits + static_cast<std::size_t>(y) * image.stride +
                           static_cast<std::size_t>(left) * bytes;
        for (std::int64_t x = left; x < right; ++x, at += bytes) std::memcpy(at, pattern, bytes);
    }
}

void RenderGdiPatternReference(GdiPattern pattern, const ImageDescription& description,
                               std::span<const PaletteColor> palette, std::uint8_t* buffer)
{
    if (!IsFillDepth(description.bitsPerPixel) || description.pitch < 0 || buffer == nullptr)
        return;
    const auto pitch = static_cast<std::size_t>(description.pitch);
    std::memset(buffer, 0, std::size_t{description.height} * pitch);
    PixelImage image;
    image.bits = buffer;
    // The image is as wide as the pitch allows, not as the picture: 20 bytes at 24 bits make 6
    // pixels, with 2 bytes left over.
    image.width = static_cast<std::uint32_t>(pitch / (description.bitsPerPixel / 8));
    image.height = description.height;
    image.stride = pitch;
    image.bitsPerPixel = description.bitsPerPixel;
    image.masks = {description.redMask, description.greenMask, description.blueMask};
    image.palette = palette;
    ForEachPatternFill(
        pattern, description.width, description.height,
        [&](PatternRect rect, std::uint32_t colour) { FillReferenceRect(image, rect, colour); });
}

/*
 * Renders an expected picture into memory in the surface's own pixel format, converts its pixels
 * to screen colours and checks them against a grabbed screen. The SourcePicture constructor does
 * all the drawing, and later calls only read the bytes. CompareWithScreen maps source pixels to
 * screen points and leaves the colour decision to Shows.
 */
#include "expected_picture.h"

#include <cstring>
#include <iterator>
#include <set>
#include <sstream>

#include "direct_gradient.h"
#include "reference_render.h"
#include "test_palette.h"

Picture Picture::OfBackBuffer(std::size_t k)
{
    // k counts from 1, so k = 1 takes table entry 0; 0 or a k past the table gives Black.
    if (k < 1 || k > std::size(kGdiPatterns)) return Black();
    return Of(kGdiPatterns[k - 1].pattern);
}

const char* NameOf(Picture picture)
{
    switch (picture.kind) {
    case Picture::Kind::Gradient: return "gradient";
    case Picture::Kind::GdiPattern: return NameOf(picture.pattern);
    case Picture::Kind::Black: return "black";
    }
    return "?";
}

// The size of bytes_ uses pitch_, so pitch_ must stay declared before it. At 320 pixels and 16
// bits a row takes 640 bytes.
SourcePicture::SourcePicture(Picture picture, std::uint32_t width, std::uint32_t height,
                             std::uint32_t bits)
    : width_(width),
      height_(height),
      bits_(bits),
      pitch_(width * bits / 8),
      bytes_(std::size_t(height) * pitch_, 0)
{
    ImageDescription description;
    description.width = width;
    description.height = height;
    description.pitch = std::int32_t(pitch_);
    description.bitsPerPixel = bits;
    // At 8 bits no masks are set here, as pixels are palette indexes.
    if (bits == 16) {
        description.redMask = 0xF800;
        description.greenMask = 0x07E0;
        description.blueMask = 0x001F;
    } else if (bits == 32) {
        description.redMask = 0xFF0000;
        description.greenMask = 0xFF00;
        description.blueMask = 0xFF;
    }
    const std::span<const PaletteColor> palette(testPalette);
    switch (picture.kind) {
    case Picture::Kind::Gradient: DrawDirectGradient(bytes_.data(), description); break;
    case Picture::Kind::GdiPattern:
        RenderGdiPatternReference(picture.pattern, description, palette, bytes_.data());
        break;
    // The zero fill is the picture; at 8 bits it shows as palette entry 0.
    case Picture::Kind::Black: break;
    }
}

std::uint32_t SourcePicture::PixelAt(std::uint32_t x, std::uint32_t y) const
{
    const std::uint8_t* at = bytes_.data() + std::size_t(y) * pitch_ + std::size_t(x) * bits_ / 8;
    std::uint32_t value = 0;
    // Lowest byte first: bytes 0x1F, 0xF8 give 0xF81F.
    for (std::uint32_t i = 0; i < bits_ / 8; ++i) value |= std::uint32_t(at[i]) << (8 * i);
    return value;
}

std::uint32_t SourcePicture::ScreenColourAt(std::uint32_t x, std::uint32_t y) const
{
    const std::uint32_t pixel = PixelAt(x, y);
    if (bits_ == 8) {
        const PaletteColor& c = testPalette[pixel];
        return (std::uint32_t(c.red) << 16) | (std::uint32_t(c.green) << 8) | c.blue;
    }
    if (bits_ == 16) {
        const std::uint32_t r = (pixel >> 11) & 31, g = (pixel >> 5) & 63, b = pixel & 31;
        // Repeats the top bits in the low ones so that full scale stays full: red 31 becomes 255,
        // and 16 becomes 132.
        return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
    }
    return pixel & 0xFFFFFF;
}

bool SourcePicture::Shows(std::uint32_t x, std::uint32_t y, std::uint32_t shown) const
{
    const std::uint32_t expected = ScreenColourAt(x, y);
    if (bits_ != 16) return shown == expected;
    // Keeps 5, 6 and 5 top bits, so red 16 matches whether it is shown as 128 or 132.
    constexpr std::uint32_t kTopBits = 0xF8FCF8;
    return (shown & kTopBits) == (expected & kTopBits);
}

namespace {

std::set<std::uint32_t> SamplePositions(std::uint32_t size)
{
    std::set<std::uint32_t> positions;
    if (size == 0) return positions;
    // For sizes below 3 the subtractions wrap to huge unsigned values, which the p < size test
    // drops.
    for (std::uint32_t p : {0u, 1u, 2u, 7u, size / 2, size - 3, size - 2, size - 1})
        if (p < size) positions.insert(p);
    // Middles of 24 equal strips: size 480 gives 10, 30, up to 470.
    for (std::uint32_t i = 0; i < 24; ++i) positions.insert((2 * i + 1) * size / 48);
    return positions;
}

std::set<std::uint32_t> AllPositions(std::uint32_t size)
{
    std::set<std::uint32_t> positions;
    for (std::uint32_t p = 0; p < size; ++p) positions.insert(p);
    return positions;
}

}  // namespace

std::string CompareWithScreen(const ScreenImage& screen, const SourcePicture& picture,
                              const Placement& placement, bool allPixels)
{
    const std::uint32_t w = picture.width(), h = picture.height();
    const auto xs = allPixels ? AllPositions(w) : SamplePositions(w);
    const auto ys = allPixels ? AllPositions(h) : SamplePositions(h);
    std::ostringstream out;
    int mismatches = 0;
    for (std::uint32_t y : ys)
        for (std::uint32_t x : xs) {
            // With w = 320 stretched to 640, x = 5 gives 11 * 640 / 640 = 11. The product is
            // 64-bit to avoid overflow.
            const int sx =
                placement.left + int((2 * std::uint64_t(x) + 1) * placement.areaWidth / (2 * w));
            const int sy =
                placement.top + int((2 * std::uint64_t(y) + 1) * placement.areaHeight / (2 * h));
            // A point outside the grabbed area counts as a mismatch and is never read.
            if (sx < screen.x || sy < screen.y || sx >= screen.x + screen.width ||
                sy >= screen.y + screen.height) {
                if (++mismatches <= 5) out << "(" << x << "," << y << ") off screen; ";
                continue;
            }
            const std::uint32_t shown = screen.at(sx, sy);
            // The count rises only on a mismatch; the first five are described, the rest only
            // counted.
            if (!picture.Shows(x, y, shown) && ++mismatches <= 5)
                out << std::hex << "(" << std::dec << x << "," << y << ") shows 0x" << std::hex
                    << shown << " not 0x" << picture.ScreenColourAt(x, y) << std::dec << "; ";
        }
    if (mismatches == 0) return {};
    out << mismatches << " of " << xs.size() * ys.size() << " points differ";
    return out.str();
}

// What the test window should show: the pictures its buffers hold, rendered
// by the plain pattern rules, and how a pixel of each depth looks on screen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "gui_session.h"
#include "pattern_fills.h"

// The front buffer's gradient, a GDI pattern of a back buffer, or a buffer
// never drawn.
struct Picture {
    enum class Kind { Gradient, GdiPattern, Black };
    Kind kind = Kind::Black;
    GdiPattern pattern = GdiPattern::ColorBands;  // for Kind::GdiPattern only

    static Picture Gradient() { return {Kind::Gradient}; }
    static Picture Black() { return {Kind::Black}; }
    static Picture Of(GdiPattern drawn) { return {Kind::GdiPattern, drawn}; }
    // What back buffer k (1, 2, ...) holds.
    static Picture OfBackBuffer(std::size_t k);
};

const char* NameOf(Picture picture);

// A buffer as the session's surfaces lay it out: 8 bits through the test
// palette, 16 bits 5-6-5, 32 bits X8R8G8B8; rows width * bits / 8 bytes.
class SourcePicture {
public:
    SourcePicture(Picture picture, std::uint32_t width, std::uint32_t height, std::uint32_t bits);
    std::uint32_t width() const { return width_; }
    std::uint32_t height() const { return height_; }
    // The pixel's colour on screen, 0x00RRGGBB.
    std::uint32_t ScreenColourAt(std::uint32_t x, std::uint32_t y) const;
    // Whether a screen colour shows the pixel: exact at 8 and 32 bits, the
    // channels' top bits at 16 (the expansion to 8 bits is the display's).
    bool Shows(std::uint32_t x, std::uint32_t y, std::uint32_t shown) const;

private:
    std::uint32_t PixelAt(std::uint32_t x, std::uint32_t y) const;
    std::uint32_t width_, height_, bits_, pitch_;
    std::vector<std::uint8_t> bytes_;
};

// Where a picture of width x height sits on screen: stretched over the area
// from (left, top) of size areaWidth x areaHeight. A source pixel is sampled
// at its centre, which any nearest-pixel scaler maps into that pixel.
struct Placement {
    int left, top, areaWidth, areaHeight;
};

// Compares the screen with the picture at spread sample points (every pixel
// when the area is the picture's own size and allPixels is set). Returns an
// empty string when all match, else a description of the first mismatches.
std::string CompareWithScreen(const ScreenImage& screen, const SourcePicture& picture,
                              const Placement& placement, bool allPixels = false);

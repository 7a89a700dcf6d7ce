// The GDI patterns, their table, and the rectangles and colours each fills,
// in the order they are filled: one solid one-column rectangle per column of
// each band or ramp. The GDI drawing issues one CreateSolidBrush/FillRect per
// call of the visitor; tests render the same list by hand.
//
// Adding a pattern: the steps in ARCHITECTURE.md ("Where to add what").
#pragma once

#include <cstdint>

// {left, top, right, bottom}, laid out as a RECT; right and bottom exclusive.
struct PatternRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

enum class GdiPattern { ColorBands, RedRamp, GreenRamp, BlueRamp };

struct GdiPatternEntry {
    GdiPattern pattern;
    const char* name;
};

// In the order the test window draws them into back buffers 1, 2, 3...;
// back buffers past the end of the table are never drawn.
inline constexpr GdiPatternEntry kGdiPatterns[] = {
    {GdiPattern::ColorBands, "ColorBands"},
    {GdiPattern::RedRamp, "RedRamp"},
    {GdiPattern::GreenRamp, "GreenRamp"},
    {GdiPattern::BlueRamp, "BlueRamp"},
};

// The pattern's name in kGdiPatterns; "?" for none.
const char* NameOf(GdiPattern pattern);

// floor(255 * x / width) for the 32-bit accumulator 255 * x (wrapping like
// the unsigned accumulator the columns grow it in); 0 when width is 0.
std::uint32_t RampValue(std::uint32_t column, std::uint32_t width);

// First row of band k (0..7; band 7's top is the height): floor(k * height / 7).
std::uint32_t BandTop(unsigned band, std::uint32_t height);

// The colour multiplier of band k (0..6): red, green, blue, green+blue,
// red+blue, red+green, grey.
std::uint32_t BandMultiplier(unsigned band);

// 1, 0x100 or 0x10000 for the red, green and blue ramps; 0 for the bands.
std::uint32_t RampMultiplier(GdiPattern ramp);

// Calls fill(PatternRect, std::uint32_t colour) for every rectangle of the
// pattern, in drawing order. Colours are GDI colours, 0x00BBGGRR.
template <class Fill>
void ForEachColorBandFill(std::uint32_t width, std::uint32_t height, Fill&& fill)
{
    for (unsigned band = 0; band < 7; ++band) {
        const auto top = static_cast<std::int32_t>(BandTop(band, height));
        const auto bottom = static_cast<std::int32_t>(BandTop(band + 1, height));
        const std::uint32_t multiplier = BandMultiplier(band);
        for (std::uint32_t x = 0; x < width; ++x) {
            const auto left = static_cast<std::int32_t>(x);
            fill(PatternRect{left, top, static_cast<std::int32_t>(x + 1), bottom},
                 RampValue(x, width) * multiplier);
        }
    }
}

template <class Fill>
void ForEachRampFill(GdiPattern ramp, std::uint32_t width, std::uint32_t height, Fill&& fill)
{
    const std::uint32_t multiplier = RampMultiplier(ramp);
    const auto bottom = static_cast<std::int32_t>(height);
    for (std::uint32_t x = 0; x < width; ++x) {
        fill(PatternRect{static_cast<std::int32_t>(x), 0, static_cast<std::int32_t>(x + 1), bottom},
             RampValue(x, width) * multiplier);
    }
}

template <class Fill>
void ForEachPatternFill(GdiPattern pattern, std::uint32_t width, std::uint32_t height, Fill&& fill)
{
    if (pattern == GdiPattern::ColorBands)
        ForEachColorBandFill(width, height, fill);
    else
        ForEachRampFill(pattern, width, height, fill);
}

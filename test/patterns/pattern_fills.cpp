/*
 * Turns a column into an intensity and a band or ramp into a multiplier; their product is a GDI
 * colour with that intensity in each channel the multiplier selects.
 */
#include "pattern_fills.h"

const char* NameOf(GdiPattern pattern)
{
    for (const GdiPatternEntry& entry : kGdiPatterns)
        if (entry.pattern == pattern) return entry.name;
    return "?";
}

std::uint32_t RampValue(std::uint32_t column, std::uint32_t width)
{
    if (width == 0) return 0;
    const std::uint32_t accumulator = column * 255u;  // wraps as the original accumulator does
    return accumulator / width;
}

std::uint32_t BandTop(unsigned band, std::uint32_t height)
{
    // The product is widened to 64 bits so it cannot overflow. With height 480, band 1 starts at
    // 68 and band 7 gives 480.
    return static_cast<std::uint32_t>(std::uint64_t{band} * height / 7);
}

std::uint32_t BandMultiplier(unsigned band)
{
    static constexpr std::uint32_t multipliers[7] = {0x1,     0x100, 0x10000, 0x10100,
                                                     0x10001, 0x101, 0x10101};
    return band < 7 ? multipliers[band] : 0;
}

std::uint32_t RampMultiplier(GdiPattern ramp)
{
    switch (ramp) {
    case GdiPattern::RedRamp: return 0x1;
    case GdiPattern::GreenRamp: return 0x100;
    case GdiPattern::BlueRamp: return 0x10000;
    case GdiPattern::ColorBands: break;
    }
    return 0;
}

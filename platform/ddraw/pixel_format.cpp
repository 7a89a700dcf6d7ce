#include "pixel_format.h"

#include <cstring>

namespace orva_ddraw {

int bits_per_pixel(Format format)
{
    switch (format) {
    case Format::Palette8: return 8;
    case Format::Rgb565: return 16;
    case Format::Rgb888: return 24;
    case Format::Xrgb8888: return 32;
    }
    return 0;
}

int bytes_per_pixel(Format format) { return bits_per_pixel(format) / 8; }

std::optional<Format> format_for_depth(std::uint32_t bpp)
{
    switch (bpp) {
    case 8: return Format::Palette8;
    case 16: return Format::Rgb565;
    case 24: return Format::Rgb888;
    case 32: return Format::Xrgb8888;
    default: return std::nullopt;
    }
}

std::optional<Format> format_from_ddpf(const DDPIXELFORMAT& pf)
{
    const DWORD unsupported = DDPF_ALPHAPIXELS | DDPF_ALPHA | DDPF_FOURCC | DDPF_PALETTEINDEXED4 |
                              DDPF_PALETTEINDEXEDTO8 | DDPF_COMPRESSED | DDPF_RGBTOYUV | DDPF_YUV |
                              DDPF_ZBUFFER | DDPF_PALETTEINDEXED1 | DDPF_PALETTEINDEXED2 |
                              DDPF_ZPIXELS;
    if (pf.dwSize != sizeof(DDPIXELFORMAT) || (pf.dwFlags & unsupported)) return std::nullopt;
    if (pf.dwFlags & DDPF_PALETTEINDEXED8)
        return pf.dwRGBBitCount == 8 ? std::optional(Format::Palette8) : std::nullopt;
    if (!(pf.dwFlags & DDPF_RGB)) return std::nullopt;
    auto format = format_for_depth(pf.dwRGBBitCount);
    if (!format || *format == Format::Palette8) return std::nullopt;
    DDPIXELFORMAT expected = ddpf_from_format(*format);
    bool noMasks = pf.dwRBitMask == 0 && pf.dwGBitMask == 0 && pf.dwBBitMask == 0;
    bool sameMasks = pf.dwRBitMask == expected.dwRBitMask && pf.dwGBitMask == expected.dwGBitMask &&
                     pf.dwBBitMask == expected.dwBBitMask;
    if (!noMasks && !sameMasks) return std::nullopt;
    return format;
}

DDPIXELFORMAT ddpf_from_format(Format format)
{
    DDPIXELFORMAT pf;
    std::memset(&pf, 0, sizeof pf);
    pf.dwSize = sizeof pf;
    pf.dwRGBBitCount = bits_per_pixel(format);
    switch (format) {
    case Format::Palette8: pf.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8; break;
    case Format::Rgb565:
        pf.dwFlags = DDPF_RGB;
        pf.dwRBitMask = 0xF800;
        pf.dwGBitMask = 0x07E0;
        pf.dwBBitMask = 0x001F;
        break;
    case Format::Rgb888:
    case Format::Xrgb8888:
        pf.dwFlags = DDPF_RGB;
        pf.dwRBitMask = 0x00FF0000;
        pf.dwGBitMask = 0x0000FF00;
        pf.dwBBitMask = 0x000000FF;
        break;
    }
    return pf;
}

std::uint32_t pitch_for(Format format, std::uint32_t width)
{
    std::uint64_t bytes = std::uint64_t(width) * bytes_per_pixel(format);
    bytes = (bytes + 3) & ~std::uint64_t(3);
    if (bytes > 0x7FFFFFFF) return 0;
    return std::uint32_t(bytes);
}

}  // namespace orva_ddraw

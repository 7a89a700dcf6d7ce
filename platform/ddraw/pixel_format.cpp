#include "pixel_format.h"

#include <cstring>
#include <iterator>

namespace orva_ddraw {

namespace {

struct FormatInfo {
    Format format;
    int bits;
    std::uint32_t red, green, blue, alpha;
    bool dib;  // GDI can draw into it, so GetDC gives a DC
};

// Indexed by Format.
//
// A surface has a DC where GDI can describe its memory as a DIB: palette
// indices at 8 bits, bytes b, g, r at 24, BI_RGB (5-5-5, 8-8-8) or three
// BI_BITFIELDS colour masks at 16 and 32. Alpha and X bits lie outside the
// masks; what GDI leaves in them is undefined. R3G3B2 has no DIB form: an
// 8-bit DIB holds palette indices, and BI_BITFIELDS is for 16 and 32 bits
// only. Its GetDC fails with DDERR_CANTCREATEDC.
//
//   format       DIB                                     DC
//   Palette8     8, colour table of the palette          yes
//   Rgb565       16, BI_BITFIELDS F800 07E0 001F         yes
//   Rgb888       24, BI_RGB                              yes
//   Xrgb8888     32, BI_RGB                              yes
//   Xrgb1555     16, BI_RGB                              yes
//   Argb1555     16, BI_RGB, alpha bit outside           yes
//   Argb4444     16, BI_BITFIELDS 0F00 00F0 000F         yes
//   Xrgb4444     16, BI_BITFIELDS 0F00 00F0 000F         yes
//   Argb8888     32, BI_RGB, alpha byte outside          yes
//   Xbgr8888     32, BI_BITFIELDS 0000FF 00FF00 FF0000   yes
//   Abgr8888     32, BI_BITFIELDS 0000FF 00FF00 FF0000   yes
//   Argb2101010  32, BI_BITFIELDS 3FF00000 FFC00 3FF     yes
//   Rgb332       none                                    no
constexpr FormatInfo kFormats[] = {
    {Format::Palette8, 8, 0, 0, 0, 0, true},
    {Format::Rgb565, 16, 0xF800, 0x07E0, 0x001F, 0, true},
    {Format::Rgb888, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0, true},
    {Format::Xrgb8888, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0, true},
    {Format::Xrgb1555, 16, 0x7C00, 0x03E0, 0x001F, 0, true},
    {Format::Argb1555, 16, 0x7C00, 0x03E0, 0x001F, 0x8000, true},
    {Format::Argb4444, 16, 0x0F00, 0x00F0, 0x000F, 0xF000, true},
    {Format::Xrgb4444, 16, 0x0F00, 0x00F0, 0x000F, 0, true},
    {Format::Argb8888, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000, true},
    {Format::Xbgr8888, 32, 0x0000FF, 0x00FF00, 0xFF0000, 0, true},
    {Format::Abgr8888, 32, 0x0000FF, 0x00FF00, 0xFF0000, 0xFF000000, true},
    {Format::Argb2101010, 32, 0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000, true},
    {Format::Rgb332, 8, 0xE0, 0x1C, 0x03, 0, false},
};

const FormatInfo& info(Format format) { return kFormats[static_cast<int>(format)]; }

bool same_colour_masks(const DDPIXELFORMAT& pf, const FormatInfo& f)
{
    return pf.dwRBitMask == f.red && pf.dwGBitMask == f.green && pf.dwBBitMask == f.blue;
}

}  // namespace

int bits_per_pixel(Format format) { return info(format).bits; }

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
    const DWORD unsupported = DDPF_ALPHA | DDPF_FOURCC | DDPF_PALETTEINDEXED4 |
                              DDPF_PALETTEINDEXEDTO8 | DDPF_COMPRESSED | DDPF_RGBTOYUV | DDPF_YUV |
                              DDPF_ZBUFFER | DDPF_PALETTEINDEXED1 | DDPF_PALETTEINDEXED2 |
                              DDPF_ZPIXELS;
    if (pf.dwSize != sizeof(DDPIXELFORMAT) || (pf.dwFlags & unsupported)) return std::nullopt;
    const bool alpha = (pf.dwFlags & DDPF_ALPHAPIXELS) != 0;
    if (pf.dwFlags & DDPF_PALETTEINDEXED8) {
        if (alpha || pf.dwRGBBitCount != 8) return std::nullopt;
        return Format::Palette8;
    }
    if (!(pf.dwFlags & DDPF_RGB)) return std::nullopt;
    // Colour bits without masks: the display format of that depth.
    const bool noMasks = pf.dwRBitMask == 0 && pf.dwGBitMask == 0 && pf.dwBBitMask == 0;
    if (noMasks) {
        auto format = format_for_depth(pf.dwRGBBitCount);
        if (alpha || !format || *format == Format::Palette8) return std::nullopt;
        return format;
    }
    for (const FormatInfo& f : kFormats) {
        if (f.format == Format::Palette8 || DWORD(f.bits) != pf.dwRGBBitCount) continue;
        if (!same_colour_masks(pf, f)) continue;
        if (alpha ? pf.dwRGBAlphaBitMask == f.alpha && f.alpha != 0 : f.alpha == 0) return f.format;
    }
    return std::nullopt;
}

DDPIXELFORMAT ddpf_from_format(Format format)
{
    const FormatInfo& f = info(format);
    DDPIXELFORMAT pf;
    std::memset(&pf, 0, sizeof pf);
    pf.dwSize = sizeof pf;
    pf.dwRGBBitCount = f.bits;
    pf.dwFlags = DDPF_RGB;
    if (format == Format::Palette8) pf.dwFlags |= DDPF_PALETTEINDEXED8;
    if (f.alpha) pf.dwFlags |= DDPF_ALPHAPIXELS;
    pf.dwRBitMask = f.red;
    pf.dwGBitMask = f.green;
    pf.dwBBitMask = f.blue;
    pf.dwRGBAlphaBitMask = f.alpha;
    return pf;
}

std::uint32_t colour_bits(Format format)
{
    const FormatInfo& f = info(format);
    if (format == Format::Palette8) return 0xFF;
    return f.red | f.green | f.blue;
}

std::array<std::uint32_t, 3> channel_masks(Format format)
{
    const FormatInfo& f = info(format);
    if (format == Format::Palette8) return {0xFF, 0, 0};
    return {f.red, f.green, f.blue};
}

std::uint32_t padding_bits(Format format)
{
    const FormatInfo& f = info(format);
    const std::uint32_t all = f.bits == 32 ? 0xFFFFFFFFu : (std::uint32_t(1) << f.bits) - 1;
    return all & ~(colour_bits(format) | f.alpha);
}

std::optional<DibLayout> dib_layout(Format format)
{
    const FormatInfo& f = info(format);
    if (!f.dib) return std::nullopt;
    return DibLayout{f.bits, format == Format::Palette8, f.red, f.green, f.blue};
}

std::uint32_t pitch_for(Format format, std::uint32_t width)
{
    std::uint64_t bytes = std::uint64_t(width) * bytes_per_pixel(format);
    bytes = (bytes + 3) & ~std::uint64_t(3);
    if (bytes > 0x7FFFFFFF) return 0;
    return std::uint32_t(bytes);
}

constexpr bool formats_in_order()
{
    for (std::size_t i = 0; i < std::size(kFormats); ++i)
        if (static_cast<std::size_t>(kFormats[i].format) != i) return false;
    return std::size(kFormats) == static_cast<std::size_t>(Format::Rgb332) + 1;
}
static_assert(formats_in_order(), "one entry per format, in the order of Format");

}  // namespace orva_ddraw

/*
 * Builds the mode list from a fixed table of sizes plus the desktop's own size, then sorts it and
 * drops repeats. The other two functions work on such a list: one folds entries that differ only
 * in rate, the other searches it. Both take the first hit, so the sort order decides which entry
 * wins.
 */
#include "display_modes.h"

#include <algorithm>
#include <tuple>

namespace orva_ddraw {

namespace {

struct Size {
    std::uint32_t width;
    std::uint32_t height;
};

// The classic 4:3 (and 5:4, 16:10 VGA) sizes and the common 16:9 and 16:10
// ones; each is listed where the desktop holds it.
constexpr Size kClassicSizes[] = {
    {320, 200},   {320, 240},   {400, 300},   {512, 384},   {640, 400},   {640, 480},
    {768, 576},   {800, 600},   {1024, 768},  {1152, 864},  {1280, 720},  {1280, 800},
    {1280, 960},  {1280, 1024}, {1366, 768},  {1440, 900},  {1600, 900},  {1600, 1200},
    {1680, 1050}, {1920, 1080}, {1920, 1200}, {2560, 1440}, {2560, 1600},
};
constexpr std::uint32_t kDepths[] = {8, 16, 32};
constexpr std::uint32_t kClassicRate = 60;

// The tuple holds references into m, so it may be used only while that mode is alive, as within
// one comparison.
auto key(const DisplayMode& m) { return std::tie(m.width, m.height, m.bpp, m.refreshRate); }

}  // namespace

std::vector<DisplayMode> list_display_modes(std::uint32_t desktopWidth, std::uint32_t desktopHeight,
                                            std::uint32_t desktopRefreshRate)
{
    std::vector<DisplayMode> modes;
    for (Size size : kClassicSizes) {
        bool fits = size.width <= desktopWidth && size.height <= desktopHeight;
        bool always = size.width == 640 && size.height == 480;
        if (!fits && !always) continue;
        for (std::uint32_t bpp : kDepths)
            modes.push_back({size.width, size.height, bpp, kClassicRate});
    }
    // An unknown desktop size (zero) adds no entry of its own; 640x480 is still listed from the
    // table.
    if (desktopWidth > 0 && desktopHeight > 0) {
        for (std::uint32_t bpp : kDepths)
            modes.push_back({desktopWidth, desktopHeight, bpp, desktopRefreshRate});
    }
    // std::unique drops only neighbouring repeats, so the sort must come first. A 1920x1080
    // desktop at 60 Hz, for example, repeats the table's entries at each depth.
    std::sort(modes.begin(), modes.end(),
              [](const DisplayMode& a, const DisplayMode& b) { return key(a) < key(b); });
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    return modes;
}

std::vector<DisplayMode> without_refresh_rates(const std::vector<DisplayMode>& modes)
{
    std::vector<DisplayMode> out;
    for (DisplayMode m : modes) {
        m.refreshRate = 0;
        if (std::find(out.begin(), out.end(), m) == out.end()) out.push_back(m);
    }
    return out;
}

const DisplayMode* find_display_mode(const std::vector<DisplayMode>& modes, std::uint32_t width,
                                     std::uint32_t height, std::uint32_t bpp,
                                     std::uint32_t refreshRate)
{
    for (const DisplayMode& m : modes) {
        if (m.width != width || m.height != height || m.bpp != bpp) continue;
        // The result points into the caller's vector and is valid only until that vector changes
        // or goes.
        if (refreshRate == 0 || m.refreshRate == refreshRate) return &m;
    }
    return nullptr;
}

}  // namespace orva_ddraw

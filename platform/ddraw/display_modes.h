// The display modes the software DirectDraw offers: the desktop's own mode and
// the classic sizes that fit in it, each at 8, 16 and 32 bits. Pure logic.
#pragma once

#include <cstdint>
#include <vector>

namespace orva_ddraw {

struct DisplayMode {
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bpp;
    std::uint32_t refreshRate;

    bool operator==(const DisplayMode&) const = default;
};

// Every mode, each refresh rate its own entry, in a stable order: by width,
// height, bits per pixel, then rate. 640x480x8 at 60 Hz is always present.
std::vector<DisplayMode> list_display_modes(std::uint32_t desktopWidth, std::uint32_t desktopHeight,
                                            std::uint32_t desktopRefreshRate);

// The mode list without refresh rates: one entry per size and depth, rate 0.
std::vector<DisplayMode> without_refresh_rates(const std::vector<DisplayMode>& modes);

// The listed mode that SetDisplayMode(width, height, bpp, rate) selects; rate 0
// takes the first listed rate. Null when the mode is not listed.
const DisplayMode* find_display_mode(const std::vector<DisplayMode>& modes, std::uint32_t width,
                                     std::uint32_t height, std::uint32_t bpp,
                                     std::uint32_t refreshRate);

}  // namespace orva_ddraw

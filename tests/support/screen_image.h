// The screen as the X server has it, read back through GDK.
#pragma once

#include <cstdint>
#include <vector>

// An area of the screen, 0x00RRGGBB per pixel, row by row; at() takes
// screen coordinates.
struct ScreenImage {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int sx, int sy) const
    {
        return pixels[std::size_t(sy - y) * width + std::size_t(sx - x)];
    }
};

// Empty (no pixels) when the area cannot be read.
ScreenImage GrabScreen(int x, int y, int width, int height);
ScreenImage GrabWholeScreen();

// A monitor's current mode as the layer sees it, and its DEVMODEW form.
#pragma once

#include <windows.h>

#include <optional>

namespace orva::display {

struct MonitorMode {
    int monitor;  // 0-based
    int x;
    int y;
    int width;
    int height;
    int visualDepth;     // bits per pixel of the X visual (24 for TrueColor 8-8-8)
    int refreshMilliHz;  // 0 when unknown
};

// Bits per pixel as the home platform reports them: a 24-bit visual is
// stored in 32-bit pixels, 15 bits in 16.
DWORD bits_per_pixel(int visualDepth);
// Whole hertz; 60 when the display does not say.
DWORD refresh_hz(int refreshMilliHz);

// Which monitor a device name names: null is the primary, "\\.\DISPLAYn"
// the n-th (from 1). Nothing for other names.
std::optional<int> monitor_index(LPCWSTR deviceName, int primary);

// Fills the display fields within devMode->dmSize; false when dmSize is
// too small to hold them up to dmDisplayFrequency.
bool fill_dev_mode(const MonitorMode& mode, DEVMODEW* devMode);

}  // namespace orva::display

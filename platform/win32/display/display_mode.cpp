/*
 * Puts a monitor's mode into Win32 terms. fill_dev_mode uses the depth and rate conversions and
 * writes a device name that monitor_index can read back: monitor 0 is "\\.\DISPLAY1".
 */
#include "display_mode.h"

#include <cstddef>
#include <cstring>
#include <string>

namespace orva::display {

DWORD bits_per_pixel(int visualDepth)
{
    if (visualDepth > 16) return 32;
    if (visualDepth > 8) return 16;
    return visualDepth > 0 ? 8 : 32;
}

DWORD refresh_hz(int refreshMilliHz)
{
    if (refreshMilliHz <= 0) return 60;
    // Adding 500 rounds to the nearest hertz: 59940 gives 60, 59400 gives 59.
    return DWORD((refreshMilliHz + 500) / 1000);
}

std::optional<int> monitor_index(LPCWSTR deviceName, int primary)
{
    if (deviceName == nullptr) return primary;
    const char16_t prefix[] = u"\\\\.\\DISPLAY";
    size_t i = 0;
    for (; prefix[i] != 0; ++i) {
        char16_t c = deviceName[i];
        // Letters match in either case. A name shorter than the prefix stops at its terminator,
        // which matches no prefix character.
        if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
        if (c != prefix[i]) return std::nullopt;
    }
    int number = 0;
    if (deviceName[i] == 0) return std::nullopt;
    for (; deviceName[i] != 0; ++i) {
        // The limit is tested before the next digit is added, so number never exceeds 10009.
        // Whether such a monitor exists is left to the caller.
        if (deviceName[i] < u'0' || deviceName[i] > u'9' || number > 1000) return std::nullopt;
        number = number * 10 + (deviceName[i] - u'0');
    }
    if (number < 1) return std::nullopt;
    return number - 1;
}

bool fill_dev_mode(const MonitorMode& mode, DEVMODEW* devMode)
{
    // The record's oldest display form ends after dmDisplayFrequency;
    // nothing past the caller's dmSize is written.
    constexpr size_t kMinimum = offsetof(DEVMODEW, dmICMMethod);
    if (devMode == nullptr || devMode->dmSize < kMinimum) return false;
    size_t size = devMode->dmSize < sizeof(DEVMODEW) ? devMode->dmSize : sizeof(DEVMODEW);
    DEVMODEW filled;
    // Starting from the caller's record returns the fields not set below, dmSize among them,
    // unchanged. With a short dmSize the rest of filled stays unset, but it is not copied back.
    std::memcpy(&filled, devMode, size);

    std::string name = "\\\\.\\DISPLAY" + std::to_string(mode.monitor + 1);
    std::memset(filled.dmDeviceName, 0, sizeof filled.dmDeviceName);
    for (size_t i = 0; i < name.size() && i + 1 < CCHDEVICENAME; ++i)
        filled.dmDeviceName[i] = char16_t(name[i]);
    filled.dmSpecVersion = DM_SPECVERSION;
    filled.dmDriverVersion = 0;
    filled.dmDriverExtra = 0;
    filled.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY |
                      DM_DISPLAYFLAGS | DM_POSITION | DM_DISPLAYORIENTATION;
    filled.dmPosition = {mode.x, mode.y};
    filled.dmDisplayOrientation = 0;
    filled.dmDisplayFixedOutput = 0;
    filled.dmBitsPerPel = bits_per_pixel(mode.visualDepth);
    filled.dmPelsWidth = DWORD(mode.width);
    filled.dmPelsHeight = DWORD(mode.height);
    filled.dmDisplayFlags = 0;
    filled.dmDisplayFrequency = refresh_hz(mode.refreshMilliHz);
    std::memcpy(devMode, &filled, size);
    return true;
}

}  // namespace orva::display

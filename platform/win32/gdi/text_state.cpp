// The colours and background mode a DC draws text with.
#include "bitmap_access.h"

using namespace orva::gdi;

namespace {

// The member pointer picks the field, so both setters share the lock, the lookup and the mask. A
// colour stored here has a zero top byte, so when it is later returned as the previous one it
// cannot be mistaken for CLR_INVALID.
COLORREF replace_color(HDC handle, COLORREF DeviceContext::*field, COLORREF color)
{
    auto lock = lock_objects();
    DeviceContext* dc = find_device_context(handle);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->*field;
    dc->*field = color & 0xFFFFFFu;
    return previous;
}

}  // namespace

COLORREF WINAPI SetTextColor(HDC handle, COLORREF color)
{
    return replace_color(handle, &DeviceContext::textColor, color);
}

COLORREF WINAPI SetBkColor(HDC handle, COLORREF color)
{
    return replace_color(handle, &DeviceContext::backgroundColor, color);
}

int WINAPI SetBkMode(HDC handle, int mode)
{
    auto lock = lock_objects();
    DeviceContext* dc = find_device_context(handle);
    // An unknown mode changes nothing. Both accepted modes are nonzero, so 0 can stand for
    // failure.
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = dc->backgroundMode;
    dc->backgroundMode = mode;
    return previous;
}

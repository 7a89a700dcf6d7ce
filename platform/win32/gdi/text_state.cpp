// The colours and background mode a DC draws text with.
#include "bitmap_access.h"

using namespace orva::gdi;

COLORREF WINAPI SetTextColor(HDC handle, COLORREF color)
{
    auto lock = lock_objects();
    DeviceContext* dc = find_device_context(handle);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->textColor;
    dc->textColor = color & 0xFFFFFFu;
    return previous;
}

COLORREF WINAPI SetBkColor(HDC handle, COLORREF color)
{
    auto lock = lock_objects();
    DeviceContext* dc = find_device_context(handle);
    if (dc == nullptr) return CLR_INVALID;
    const COLORREF previous = dc->backgroundColor;
    dc->backgroundColor = color & 0xFFFFFFu;
    return previous;
}

int WINAPI SetBkMode(HDC handle, int mode)
{
    auto lock = lock_objects();
    DeviceContext* dc = find_device_context(handle);
    if (dc == nullptr || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = dc->backgroundMode;
    dc->backgroundMode = mode;
    return previous;
}

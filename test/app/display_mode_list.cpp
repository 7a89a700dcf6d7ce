/*
 * Fills a list box with the DirectDraw display modes. FillResolutionList passes the list as the
 * enumeration context, and EnumModesCallback casts it back and appends one line per mode.
 */
#include "display_mode_list.h"

#include <wx/listbox.h>

#include "display_mode_text.h"

void FillResolutionList(wxListBox* list)
{
    // Cleared first, so a failure to create DirectDraw leaves an empty list.
    list->Clear();
    LPDIRECTDRAW directDraw = nullptr;
    if (FAILED(DirectDrawCreate(nullptr, &directDraw, nullptr)) || !directDraw) return;
    directDraw->EnumDisplayModes(DDEDM_REFRESHRATES, nullptr, list, EnumModesCallback);
    directDraw->Release();
}

HRESULT WINAPI EnumModesCallback(LPDDSURFACEDESC mode, LPVOID context)
{
    wxListBox* list = static_cast<wxListBox*>(context);
    const int width = int(mode->dwWidth);
    const int height = int(mode->dwHeight);
    const int bpp = int(mode->ddpfPixelFormat.dwRGBBitCount);
    const int refreshRate = int(mode->dwRefreshRate);
    const int index = list->Append(FormatDisplayMode(width, height, bpp, refreshRate));
    // Preselects 640x480 at 8 bits and 60 Hz; without an exact match nothing is selected here.
    if (width == 640 && height == 480 && refreshRate == 60 && bpp == 8) list->SetSelection(index);
    return DDENUMRET_OK;
}

// The resolution list: one display-mode text per mode DirectDraw enumerates.
#pragma once

#include <ddraw.h>

class wxListBox;

// Refills list with the modes of the default display driver, in the order
// DirectDraw reports them; 640x480x8 at 60 Hz is selected when listed.
void FillResolutionList(wxListBox* list);

// Appends the mode to the wxListBox given as context.
HRESULT WINAPI EnumModesCallback(LPDDSURFACEDESC mode, LPVOID context);

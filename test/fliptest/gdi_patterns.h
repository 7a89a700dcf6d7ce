// A test pattern of kGdiPatterns drawn with GDI into a DIB section and copied into an
// image buffer laid out like a locked surface (height x pitch bytes).
//
// paletteSurface is read only for its palette at 8 bits per pixel; window
// only gives the device context the DIB section is made from. When the
// palette, the device context, the DIB section or the memory context cannot
// be had, or the depth is below 8, the buffer is left as it was.
#pragma once

#include <ddraw.h>
#include <windows.h>

#include "pattern_fills.h"

void DrawGdiPattern(GdiPattern pattern, IDirectDrawSurface* paletteSurface, HWND window,
                    DDSURFACEDESC description, BYTE* buffer);

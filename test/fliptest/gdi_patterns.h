// The test patterns of kGdiPatterns, each drawn with GDI into a DIB section and copied into an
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

#include <iterator>

// The generators of the four patterns, one per back buffer.
void DrawColorBands(IDirectDrawSurface* paletteSurface, HWND window, DDSURFACEDESC description,
                    BYTE* buffer);
void DrawRedRamp(IDirectDrawSurface* paletteSurface, HWND window, DDSURFACEDESC description,
                 BYTE* buffer);
void DrawGreenRamp(IDirectDrawSurface* paletteSurface, HWND window, DDSURFACEDESC description,
                   BYTE* buffer);
void DrawBlueRamp(IDirectDrawSurface* paletteSurface, HWND window, DDSURFACEDESC description,
                  BYTE* buffer);

using GdiPatternDrawer = void (*)(IDirectDrawSurface*, HWND, DDSURFACEDESC, BYTE*);

// The generator of each entry of kGdiPatterns, in the same order.
inline constexpr GdiPatternDrawer kGdiPatternDrawers[] = {DrawColorBands, DrawRedRamp,
                                                          DrawGreenRamp, DrawBlueRamp};
static_assert(std::size(kGdiPatternDrawers) == std::size(kGdiPatterns),
              "one generator for each pattern");

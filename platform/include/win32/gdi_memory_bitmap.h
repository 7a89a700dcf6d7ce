// A layer extra beside the Win32 GDI: a DIB section over memory someone else
// owns, so that a memory DC can draw straight into another object's pixels
// (a DirectDraw surface's, for IDirectDrawSurface::GetDC).
#pragma once

#include "gdi.h"

// As CreateDIBSection with DIB_RGB_COLORS (8 bits: the colour table from
// info), but over `bits`: 4-byte aligned, rows `pitch` bytes apart (a
// multiple of 4, at least the DIB's own row size), in the order the sign of
// biHeight gives. The memory must outlive the bitmap; DeleteObject leaves it
// alone. Null for a header CreateDIBSection refuses, null bits or a bad pitch.
HBITMAP WINAPI orva_create_dib_over_memory(const BITMAPINFO* info, void* bits, LONG pitch);

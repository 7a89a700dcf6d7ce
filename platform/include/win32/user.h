// Window geometry and enabled state on HWNDs (GTK widgets), and rectangles.
#pragma once

#include "types.h"

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point);
// The client area: origin 0,0, the widget's allocated size.
BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect);
BOOL WINAPI OffsetRect(LPRECT rect, int dx, int dy);
BOOL WINAPI SetRect(LPRECT rect, int left, int top, int right, int bottom);
// Returns nonzero when the window WAS disabled.
BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable);
BOOL WINAPI IsWindowEnabled(HWND hwnd);

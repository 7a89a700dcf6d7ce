// Window geometry, styles, position and enabled state on HWNDs (GTK
// widgets), and rectangles.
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

// Styles of a top-level window. Of the window styles the layer honours
// WS_THICKFRAME (whether the window manager may resize the window); of the
// extended styles WS_EX_APPWINDOW: the window is an application's main
// window, not a dialog that belongs to one, so a window manager stacks and
// places it as such. Both return the previous value.
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
LONG_PTR WINAPI SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value);
LONG_PTR WINAPI GetWindowLongPtrW(HWND hwnd, int index);

// Position and outer size (frame included) of a top-level window.
#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOACTIVATE 0x0010
BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);

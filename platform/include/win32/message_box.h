// Message boxes: a modal GTK message dialog with one OK button.
#pragma once

#include "types.h"

#define MB_OK 0x00000000L
#define MB_ICONERROR 0x00000010L
#define MB_ICONWARNING 0x00000030L
#define MB_ICONINFORMATION 0x00000040L
#define MB_ICONMASK 0x000000F0L

// Shows the text and the caption over the owner (which may be null), waits
// until the user closes it, and returns IDOK; 0 when no display is there.
int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);

// The "ORVA Config" dialog: fills its boxes from the settings record and the
// OpenGL probe, and saves on OK and Apply.
#pragma once

#include <windows.h>

// The program's instance, which the icons are loaded from.
extern HINSTANCE g_instance;

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

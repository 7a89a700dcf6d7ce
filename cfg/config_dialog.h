// The "ORVA Config" dialog: fills its boxes from the settings record and the
// OpenGL probe, and saves on OK and Apply.
#pragma once

#include <windows.h>

// The program's instance, which the icons are loaded from.
extern HINSTANCE g_instance;

// A message box over `owner` (or none): what went wrong, then the store's
// reason in the system's words.
void ShowSettingsProblem(HWND owner, const WCHAR* what);

INT_PTR CALLBACK ConfigDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

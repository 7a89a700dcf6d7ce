// The handle the platform layer binds a session to: the window's own widget.
#pragma once

#include <wx/window.h>

#include <windows.h>

inline HWND NativeHandle(wxWindow* window) { return reinterpret_cast<HWND>(window->GetHandle()); }

/*
 * Adjusts native window state with Win32 calls on the handle wxWidgets holds, so a window must
 * already exist natively when it is passed in.
 */
#include "wxgtk_workarounds.h"

#include <wx/listbox.h>
#include <wx/toplevel.h>

#include <windows.h>

namespace {

HWND NativeWindow(wxWindow* window) { return reinterpret_cast<HWND>(window->GetHandle()); }

}  // namespace

void TreatAsMainWindow(wxTopLevelWindow* window)
{
    // Replaces the whole extended style rather than adding one bit.
    SetWindowLongPtrW(NativeWindow(window), GWL_EXSTYLE, WS_EX_APPWINDOW);
}

void SetNativeSize(wxTopLevelWindow* window, const wxSize& size)
{
    SetWindowPos(NativeWindow(window), nullptr, 0, 0, size.GetWidth(), size.GetHeight(),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void PutCaretOnFirstRow(wxListBox* list)
{
    SendMessageW(NativeWindow(list), LB_SETCARETINDEX, 0, FALSE);
}

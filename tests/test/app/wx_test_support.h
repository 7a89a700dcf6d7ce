// In-process tests of orvatest's dialog: helpers to reach controls by
// identifier and send them their events, over the shared event pump.
#pragma once

#include <wx/window.h>

#include "test_arguments.h"
#include "wx_pump.h"

// The child of parent with this identifier, of the expected class, or null.
template <typename T>
T* FindControl(int id, wxWindow* parent)
{
    return dynamic_cast<T*>(wxWindow::FindWindowById(id, parent));
}

// The shown top-level window with this title, or null.
wxWindow* FindTopLevel(const wxString& title);

// Sends what a click on a button sends.
void ClickButton(wxWindow* button);
// Selects the entry of a list box and sends what a user's selection sends.
void SelectListEntry(wxWindow* listBox, int index);
// Sends a key press to the window.
void PressKey(wxWindow* window, int keyCode);
// Asks the window to close as its caption's close box does.
void CloseByCloseBox(wxWindow* window);

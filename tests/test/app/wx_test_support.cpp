/*
 * Drives wxWidgets windows from inside the process: button, list and key events are built by hand
 * and handled before the helper returns, while closing goes through GTK.
 */
#include "wx_test_support.h"

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/toplevel.h>

wxWindow* FindTopLevel(const wxString& title)
{
    for (wxWindow* window : wxTopLevelWindows) {
        wxTopLevelWindow* frame = dynamic_cast<wxTopLevelWindow*>(window);
        // Destroy can leave a frame in this list until idle time, so a frame already scheduled for
        // destruction is passed over.
        if (frame && frame->GetTitle() == title && frame->IsShown() &&
            !wxTheApp->IsScheduledForDestruction(frame))
            return frame;
    }
    return nullptr;
}

void ClickButton(wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

void SelectListEntry(wxWindow* listBox, int index)
{
    wxListBox* list = static_cast<wxListBox*>(listBox);
    // SetSelection sends no event of its own, so the matching one is built below.
    list->SetSelection(index);
    wxCommandEvent event(wxEVT_LISTBOX, list->GetId());
    event.SetEventObject(list);
    event.SetInt(index);
    event.SetExtraLong(1);
    event.SetString(list->GetString(index));
    list->ProcessWindowEvent(event);
}

void PressKey(wxWindow* window, int keyCode)
{
    wxKeyEvent event(wxEVT_KEY_DOWN);
    event.m_keyCode = keyCode;
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
}

void CloseByCloseBox(wxWindow* window) { gtk_window_close(GTK_WINDOW(window->GetHandle())); }

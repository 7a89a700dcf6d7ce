#include "wx_test_support.h"

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/evtloop.h>
#include <wx/listbox.h>
#include <wx/toplevel.h>

bool PumpUntil(const std::function<bool()>& done, std::chrono::seconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        loop->DispatchTimeout(10);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
    return true;
}

// Bounded: a running test window always has its next redraw pending, so
// "until nothing is pending" would never end.
void PumpPending()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    for (int i = 0; i < 64 && loop->Pending(); ++i) loop->Dispatch();
    wxTheApp->ProcessPendingEvents();
    for (int i = 0; i < 64 && wxTheApp->ProcessIdle(); ++i) {
    }
}

wxWindow* FindTopLevel(const wxString& title)
{
    for (wxWindow* window : wxTopLevelWindows) {
        wxTopLevelWindow* frame = dynamic_cast<wxTopLevelWindow*>(window);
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

namespace {
std::vector<std::string> arguments;
}

const std::vector<std::string>& TestArguments() { return arguments; }

std::string TestArgument(const std::string& name, const std::string& fallback)
{
    const std::string prefix = "--" + name + "=";
    for (const std::string& argument : arguments)
        if (argument.rfind(prefix, 0) == 0) return argument.substr(prefix.size());
    return fallback;
}

void SetTestArguments(int argc, char** argv) { arguments.assign(argv + 1, argv + argc); }

// In-process wxWidgets tests: a live toolkit, an event loop to pump, and
// helpers to reach controls by identifier and send them their events.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <wx/window.h>

// Runs the event loop until done() holds or the deadline passes.
bool PumpUntil(const std::function<bool()>& done,
               std::chrono::seconds deadline = std::chrono::seconds(20));

// Runs the event loop until nothing is pending and idle work is done, or
// for a bounded number of rounds while a test window keeps redrawing.
void PumpPending();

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

// Arguments after the test framework took its own, e.g. "--expect-type=ORVA".
const std::vector<std::string>& TestArguments();
// The value of "--name=value" among them, or fallback.
std::string TestArgument(const std::string& name, const std::string& fallback = "");

// The dialog's answers to the user's choices: pick a test, run it, close.
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>

#include "display_mode_text.h"
#include "flip_test_window.h"
#include "orva_test_dialog.h"

namespace {

// Index of each entry of the test list.
enum { TEST_FLIP = 0 };

}  // namespace

void ORVATestDialog::OnTestSelected(wxCommandEvent& event)
{
    if (!event.IsSelection()) return;
    if (focusMaySelect) {
        testList->SetSelection(wxNOT_FOUND);
        return;
    }
    selectedTest = event.GetSelection();
    runButton->Enable(true);
}

void ORVATestDialog::OnRunTest(wxCommandEvent&)
{
    const int selection = resolutionList->GetSelection();
    const wxString modeText =
        selection == wxNOT_FOUND ? wxString() : resolutionList->GetString(selection);
    int width = 0, height = 0, bpp = 0, refreshRate = 0;
    ParseModeString(modeText, width, height, bpp, refreshRate);
    const int backBufferCount = backBufferSpin->GetValue();
    const bool fullscreen = displayModeBox->GetSelection() == 1;
    const bool resizable = resizableCheck->GetValue();

    // Without a mode there is nothing to test: a 0x0 window or display mode
    // means nothing to DirectDraw.
    if (width <= 0 || height <= 0) return;

    if (selectedTest == TEST_FLIP)
        RunFlipTest(width, height, bpp, refreshRate, backBufferCount, fullscreen, resizable, this);
}

void ORVATestDialog::OnCloseButton(wxCommandEvent&) { Close(true); }

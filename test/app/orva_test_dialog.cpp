#include "orva_test_dialog.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>

#include <windows.h>

#include "ddraw_identification.h"
#include "display_mode_list.h"
#include "wxgtk_workarounds.h"

wxBEGIN_EVENT_TABLE(ORVATestDialog, wxDialog)
    EVT_BUTTON(ID_CLOSE_BUTTON, ORVATestDialog::OnCloseButton)
    EVT_BUTTON(ID_RUN_BUTTON, ORVATestDialog::OnRunTest)
    EVT_LISTBOX(ID_TEST_LIST, ORVATestDialog::OnTestSelected)
    EVT_CLOSE(ORVATestDialog::OnCloseWindow)
wxEND_EVENT_TABLE()

ORVATestDialog::ORVATestDialog(const wxString& title, const wxSize& size)
    : wxDialog(nullptr, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE)
{
    selectedTest = 0;

    wxBoxSizer* topSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(topSizer);

    wxNotebook* notebook =
        new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, _("Notebook"));
    topSizer->Add(notebook, 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 8);

    wxBoxSizer* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    topSizer->Add(buttonRow, 0, wxALIGN_RIGHT, 0);
    wxButton* closeButton =
        new wxButton(this, ID_CLOSE_BUTTON, _("Close"), wxDefaultPosition, wxDefaultSize, 0);
    buttonRow->Add(closeButton, 0, wxALL, 8);

    // System page: which library and which version.
    wxPanel* systemPage = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    notebook->AddPage(systemPage, _("System"));
    wxFlexGridSizer* systemGrid = new wxFlexGridSizer(2, 4, 4);
    systemPage->SetSizer(systemGrid);

    isOrvaDDraw = IdentifyDDraw();
    wxString version;
    GetDDrawVersion(version);
    const wxString systemTexts[] = {
        _("ddraw.dll type:  "),
        isOrvaDDraw != 0 ? _("ORVA") : _("System"),
        _("ddraw.dll version:  "),
        version,
    };
    for (const wxString& text : systemTexts)
        systemGrid->Add(
            new wxStaticText(systemPage, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0), 0, 0,
            0);

    // 2D Graphics page: the tests, the display modes and the options of a run.
    wxPanel* graphicsPage = new wxPanel(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    notebook->AddPage(graphicsPage, _("2D Graphics"));
    wxBoxSizer* pageSizer = new wxBoxSizer(wxVERTICAL);
    graphicsPage->SetSizer(pageSizer);

    pageSizer->Add(new wxStaticText(graphicsPage, wxID_ANY,
                                    _("Test 2D graphics functionality in ORVA or DirectDraw."),
                                    wxDefaultPosition, wxDefaultSize, 0),
                   0, wxLEFT | wxRIGHT | wxTOP, 8);

    wxBoxSizer* listRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(listRow, 1, wxEXPAND | wxALL, 8);

    wxStaticBoxSizer* testBox =
        new wxStaticBoxSizer(new wxStaticBox(graphicsPage, wxID_ANY, _("Select test"),
                                             wxDefaultPosition, wxDefaultSize, 0),
                             wxVERTICAL);
    listRow->Add(testBox, 1, wxEXPAND, 0);
    testList =
        new wxListBox(graphicsPage, ID_TEST_LIST, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0);
    testBox->Add(testList, 1, wxEXPAND | wxALL, 4);

    wxStaticBoxSizer* resolutionBox =
        new wxStaticBoxSizer(new wxStaticBox(graphicsPage, wxID_ANY, _("Resolution:"),
                                             wxDefaultPosition, wxDefaultSize, 0),
                             wxVERTICAL);
    listRow->Add(resolutionBox, 1, wxEXPAND | wxLEFT, 8);
    resolutionList = new wxListBox(graphicsPage, ID_RESOLUTION_LIST, wxDefaultPosition,
                                   wxDefaultSize, 0, nullptr, 0);
    resolutionBox->Add(resolutionList, 1, wxEXPAND | wxALL, 4);

    wxBoxSizer* optionRow = new wxBoxSizer(wxHORIZONTAL);
    pageSizer->Add(optionRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

    const wxString displayModes[] = {_("Windowed"), _("Fullscreen")};
    displayModeBox =
        new wxRadioBox(graphicsPage, ID_DISPLAY_MODE_BOX, _("Display mode:"), wxDefaultPosition,
                       wxDefaultSize, 2, displayModes, 2, wxRA_SPECIFY_ROWS);
    displayModeBox->SetSelection(1);
    optionRow->Add(displayModeBox, 0, 0, 0);

    wxBoxSizer* optionColumn = new wxBoxSizer(wxVERTICAL);
    optionRow->Add(optionColumn, 1, wxLEFT, 8);

    wxBoxSizer* backBufferRow = new wxBoxSizer(wxHORIZONTAL);
    optionColumn->Add(backBufferRow, 0, wxALIGN_RIGHT, 0);
    backBufferRow->Add(new wxStaticText(graphicsPage, wxID_ANY, "Back buffers:", wxDefaultPosition,
                                        wxDefaultSize, 0),
                       0, wxRIGHT, 8);
    backBufferSpin = new wxSpinCtrl(graphicsPage, ID_BACK_BUFFER_SPIN, _("1"), wxDefaultPosition,
                                    wxDefaultSize, wxSP_ARROW_KEYS | wxSP_VERTICAL, 0, 10, 1);
    backBufferRow->Add(backBufferSpin, 0, 0, 0);

    resizableCheck = new wxCheckBox(graphicsPage, ID_RESIZABLE_CHECK, _("Use a resizable window"),
                                    wxDefaultPosition, wxDefaultSize, 0);
    optionColumn->Add(resizableCheck, 0, wxALIGN_RIGHT | wxTOP, 8);

    runButton = new wxButton(graphicsPage, ID_RUN_BUTTON, _("Run test"), wxDefaultPosition,
                             wxDefaultSize, 0);
    optionColumn->Add(runButton, 0, wxALIGN_RIGHT | wxTOP, 8);
    runButton->Enable(false);

    testList->Append(_("Page Flipping and Direct Access"));
    FillResolutionList(resolutionList);

    // Only the user's own choice counts as a selection.
    focusMaySelect = true;
    PutCaretOnFirstRow(testList);
    focusMaySelect = false;
    // Before the window has its final size (a page not yet shown, a frame
    // not yet measured) the page may be smaller than its controls need; it
    // is laid out at least at their size, so that no list gets a negative
    // height. A page not in front gets no size until it is shown.
    // Each list shows a few rows whatever the first size; below that GTK
    // cannot fit a list's scroll bar.
    for (wxListBox* list : {testList, resolutionList})
        list->SetMinSize(wxSize(-1, 6 * list->GetCharHeight()));
    graphicsPage->Bind(wxEVT_SIZE, &ORVATestDialog::OnGraphicsPageSize, this);
    graphicsPage->SetSize(GetClientSize());
    // The System page holds no control of its own, so it takes no Tab stop:
    // the first one is the page tabs.
    systemPage->SetCanFocus(false);
}

void ORVATestDialog::OnGraphicsPageSize(wxSizeEvent& event)
{
    wxWindow* page = static_cast<wxWindow*>(event.GetEventObject());
    wxSizer* sizer = page->GetSizer();
    const wxSize room = page->GetClientSize();
    const wxSize needed = sizer->GetMinSize();
    sizer->SetDimension(wxPoint(0, 0),
                        wxSize(std::max(room.x, needed.x), std::max(room.y, needed.y)));
}

void ORVATestDialog::OnCloseWindow(wxCloseEvent&)
{
    Destroy();
    // The deletion waits for the next idle time; a close that came from a
    // screen reader brings no event that would start one.
    wxWakeUpIdle();
}

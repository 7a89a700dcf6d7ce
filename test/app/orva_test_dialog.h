// The main dialog of orvatest: what DirectDraw library is loaded, which
// display modes it offers, and the launch of a test.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxListBox;
class wxRadioBox;
class wxSpinCtrl;

// Window identifiers of the dialog's controls; 2 is not used.
enum {
    ID_CLOSE_BUTTON = 1,
    ID_TEST_LIST = 3,
    ID_RESOLUTION_LIST = 4,
    ID_DISPLAY_MODE_BOX = 5,
    ID_BACK_BUFFER_SPIN = 6,
    ID_RESIZABLE_CHECK = 7,
    ID_RUN_BUTTON = 8,
};

class ORVATestDialog : public wxDialog {
public:
    ORVATestDialog(const wxString& title, const wxSize& size);

    void OnCloseWindow(wxCloseEvent& event);
    void OnCloseButton(wxCommandEvent& event);
    void OnTestSelected(wxCommandEvent& event);
    void OnRunTest(wxCommandEvent& event);

private:
    wxListBox* testList;
    wxListBox* resolutionList;
    wxRadioBox* displayModeBox;
    wxSpinCtrl* backBufferSpin;
    wxCheckBox* resizableCheck;
    wxButton* runButton;
    int isOrvaDDraw;
    int selectedTest;
    bool focusMaySelect = false;  // the list is taking the focus

    void OnGraphicsPageSize(wxSizeEvent& event);

    wxDECLARE_EVENT_TABLE();
};

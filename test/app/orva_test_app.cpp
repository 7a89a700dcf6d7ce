#include "orva_test_app.h"

#include <wx/intl.h>
#include <windows.h>

#include "orva_test_dialog.h"

// The base class's OnInit is not called: the program reads no command line.
bool ORVATestApp::OnInit()
{
    ORVATestDialog* dialog = new ORVATestDialog(_("ORVA Test App"), wxSize(640, 480));
    // The dialog is the program's main window, and the window manager must
    // treat it as one: not kept above the test window, not placed over a
    // window group that has nothing else on screen.
    SetWindowLongPtrW(reinterpret_cast<HWND>(dialog->GetHandle()), GWL_EXSTYLE, WS_EX_APPWINDOW);
    // Placed by the toolkit in the middle of its monitor: a window manager
    // may otherwise put part of it off a small screen.
    dialog->Centre();
    dialog->Show(true);
    SetTopWindow(dialog);
    return true;
}

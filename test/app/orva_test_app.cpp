#include "orva_test_app.h"

#include <windows.h>
#include <wx/intl.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

#include "orva_test_dialog.h"

namespace {

const char* OrUnset(const char* value) { return value != nullptr && *value != 0 ? value : "unset"; }

}  // namespace

bool ORVATestApp::Initialize(int& argc, wxChar** argv)
{
    {
        // The toolkit's own words ("Unable to initialize GTK+, is DISPLAY set
        // properly?") name one of the two displays it may use.
        wxLogNull quiet;
        if (wxApp::Initialize(argc, argv)) return true;
    }
    std::fprintf(stderr,
                 "orvatest: cannot open a display (WAYLAND_DISPLAY %s, DISPLAY %s): this program "
                 "needs a running Wayland compositor or X server\n",
                 OrUnset(std::getenv("WAYLAND_DISPLAY")), OrUnset(std::getenv("DISPLAY")));
    return false;
}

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
    // wxGTK takes a compositor's window shadows for a frame and shrinks the
    // dialog by them; the native window keeps the size it was given.
    SetWindowPos(reinterpret_cast<HWND>(dialog->GetHandle()), nullptr, 0, 0, 640, 480,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetTopWindow(dialog);
    return true;
}

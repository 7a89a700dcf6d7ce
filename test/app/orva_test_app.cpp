#include "orva_test_app.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <cstdio>
#include <cstdlib>

#include "orva_test_dialog.h"
#include "wxgtk_workarounds.h"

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
    const wxSize size(640, 480);
    ORVATestDialog* dialog = new ORVATestDialog(_("ORVA Test App"), size);
    TreatAsMainWindow(dialog);
    // Placed by the toolkit in the middle of its monitor: a window manager
    // may otherwise put part of it off a small screen.
    dialog->Centre();
    dialog->Show(true);
    SetNativeSize(dialog, size);
    SetTopWindow(dialog);
    return true;
}

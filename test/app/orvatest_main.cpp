// Entry point of orvatest, as wxWidgets' application macro builds it for a
// release: no assertion dialogs, no debug log messages.
#include <wx/app.h>
#include <wx/log.h>

#include "orva_test_app.h"

wxIMPLEMENT_APP_NO_MAIN(ORVATestApp);

int main(int argc, char** argv)
{
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
    // wxEntry gives -1 when the application could not start (no display):
    // a failure, which a shell sees as 1 rather than 255.
    const int code = wxEntry(argc, argv);
    return code < 0 ? 1 : code;
}

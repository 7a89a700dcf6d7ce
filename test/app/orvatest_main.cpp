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
    return wxEntry(argc, argv);
}

// Starts the toolkit once for the whole test binary; a wxWidgets assertion
// fails the running test instead of opening a dialog.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/init.h>

#include "test_arguments.h"

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& function,
                  const wxString& condition, const wxString& message)
{
    ADD_FAILURE() << "wxWidgets assertion " << condition << " (" << message << ") in " << function
                  << " at " << file << ":" << line;
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    SetTestArguments(argc, argv);

    int wxArgc = 1;
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(wxArgc, argv)) return 2;
    wxSetAssertHandler(FailOnAssert);
    // Tests destroy their windows one by one; none of them ends the run.
    wxTheApp->SetExitOnFrameDelete(false);

    int result;
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator active(&loop);
        result = RUN_ALL_TESTS();
    }
    wxEntryCleanup();
    return result;
}

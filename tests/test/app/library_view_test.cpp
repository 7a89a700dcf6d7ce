// What the System page and the resolution list show for the libddraw.so the
// process runs against. ctest starts this once per fixture library, that
// library first on LD_LIBRARY_PATH, with the texts expected of it:
//   --type=ORVA|System --version=<text> --modes=duplicates|defaultTwice|none
#include <dlfcn.h>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "orva_test_dialog.h"
#include "wx_test_support.h"

namespace {

struct ExpectedModes {
    std::vector<std::string> texts;
    int selection;
};

// The key is the value of --modes. Without a "640x480x8,60Hz" entry nothing is selected, as in the
// first list; where it stands twice, at 1 and 3, the later one is.
const std::map<std::string, ExpectedModes> kExpectedModes = {
    {"duplicates",
     {{"800x600x16,60Hz", "800x600x16,60Hz", "640x480x8,0Hz", "640x480x16,60Hz", "640x480x8,75Hz",
       "480x640x8,60Hz", "1024x768x32,0Hz"},
      wxNOT_FOUND}},
    {"defaultTwice",
     {{"320x200x8,70Hz", "640x480x8,60Hz", "640x480x32,60Hz", "640x480x8,60Hz", "800x600x8,60Hz"},
      3}},
    {"none", {{}, wxNOT_FOUND}},
};

class LibraryView : public testing::Test {
protected:
    wxWeakRef<ORVATestDialog> dialog;

    // The dialog is never shown: the tests read what its constructor has put into the controls.
    void SetUp() override { dialog = new ORVATestDialog("ORVA Test App", wxSize(640, 480)); }

    void TearDown() override
    {
        if (dialog) dialog->Destroy();
        // Destroy may only queue the deletion, so the loop runs until the weak reference is
        // cleared.
        PumpUntil([&] { return !dialog; });
    }

    // The System page's texts in grid order.
    std::vector<std::string> SystemTexts()
    {
        // Null when there is no such window or it is of another class; the empty list then fails
        // the comparison instead of crashing the test.
        auto* notebook = dynamic_cast<wxNotebook*>(dialog->FindWindow("Notebook"));
        std::vector<std::string> texts;
        if (!notebook) return texts;
        for (wxWindow* child : notebook->GetPage(0)->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child))
                texts.push_back(text->GetLabel().utf8_string());
        return texts;
    }
};

TEST_F(LibraryView, SystemPageNamesTheLibraryAndItsVersion)
{
    // Label and value alternate; both values come from the command line, as they differ per
    // fixture library.
    const std::vector<std::string> expected = {"ddraw.dll type:  ", TestArgument("type"),
                                               "ddraw.dll version:  ", TestArgument("version")};
    EXPECT_EQ(SystemTexts(), expected);
}

TEST_F(LibraryView, ResolutionListHoldsEveryEnumeratedMode)
{
    const auto expected = kExpectedModes.find(TestArgument("modes"));
    ASSERT_NE(expected, kExpectedModes.end()) << "unknown --modes";
    auto* list = FindControl<wxListBox>(ID_RESOLUTION_LIST, dialog);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> texts;
    for (const wxString& text : list->GetStrings()) texts.push_back(text.utf8_string());
    EXPECT_EQ(texts, expected->second.texts);
    EXPECT_EQ(list->GetSelection(), expected->second.selection);
}

TEST_F(LibraryView, EnumerationObjectIsReleased)
{
    using LiveObjects = int (*)();
    // Looked up at run time, so the test binary links without a fixture library. The dialog is
    // still alive here, so a count of 0 shows that nothing is kept until its destruction.
    auto live = reinterpret_cast<LiveObjects>(dlsym(RTLD_DEFAULT, "fixture_live_objects"));
    ASSERT_NE(live, nullptr) << "not running against a fixture library";
    EXPECT_EQ(live(), 0);
}

}  // namespace

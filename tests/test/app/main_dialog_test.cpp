// The main dialog as the user finds it, and what "Run test" passes on.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <ostream>

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/weakref.h>

#include "orva_test_dialog.h"
#include "recording_flip_test.h"
#include "wx_test_support.h"

namespace {

// The name comes from wx's run-time class information, so a subclass without an entry of its own
// goes by its nearest base: the dialog is written as wxDialog.
std::string ClassName(wxObject* object)
{
    return wxString(object->GetClassInfo()->GetClassName()).utf8_string();
}

// Writes the set flags in a fixed order joined by "|", whatever order they were combined in:
// wxEXPAND | wxTOP | wxLEFT gives "EXPAND|LEFT|TOP", and no known flag gives "-". Flags not listed
// here do not show in the tree.
std::string FlagNames(int flags)
{
    std::string names;
    auto add = [&](const char* name) { names += names.empty() ? name : std::string("|") + name; };
    if (flags & wxEXPAND) add("EXPAND");
    // wxALL is the four side bits together, so only an equal comparison tells all sides from a
    // single one.
    if ((flags & wxALL) == wxALL) {
        add("ALL");
    } else {
        if (flags & wxLEFT) add("LEFT");
        if (flags & wxRIGHT) add("RIGHT");
        if (flags & wxTOP) add("TOP");
        if (flags & wxBOTTOM) add("BOTTOM");
    }
    if (flags & wxALIGN_RIGHT) add("ALIGN_RIGHT");
    if (flags & wxALIGN_BOTTOM) add("ALIGN_BOTTOM");
    if (flags & wxALIGN_CENTRE_HORIZONTAL) add("ALIGN_CENTRE_HORIZONTAL");
    if (flags & wxALIGN_CENTRE_VERTICAL) add("ALIGN_CENTRE_VERTICAL");
    return names.empty() ? "-" : names;
}

// One line per window or sizer: class, identifier, label and window name;
// items carry their proportion, flags and border.
// Windows made with wxID_ANY get identifiers below zero.
std::string Id(wxWindow* window)
{
    // The generated numbers depend on how many were handed out before, so they are not written.
    return window->GetId() < 0 ? "any" : std::to_string(window->GetId());
}

int GrowableRows(wxFlexGridSizer* grid)
{
    // Rounds up so that a part-filled last row counts: 5 items in 2 columns make (5 + 2 - 1) / 2 =
    // 3 rows. The grid needs a fixed column count, as it is the divisor.
    const int rows = (int(grid->GetItemCount()) + grid->GetCols() - 1) / grid->GetCols();
    int growable = 0;
    for (int row = 0; row < rows; ++row) growable += grid->IsRowGrowable(row);
    return growable;
}

int GrowableCols(wxFlexGridSizer* grid)
{
    int growable = 0;
    for (int col = 0; col < grid->GetCols(); ++col) growable += grid->IsColGrowable(col);
    return growable;
}

// Writes a window and what lies below it as indented text. Window and Sizer call each other: a
// window writes its own line, then its notebook pages and its sizer, and a sizer writes its items,
// which are windows or sizers again. Both start in the middle of a line, behind a prefix their
// caller has written. The stream is not emptied, so use a new object for each Write.
class TreeWriter {
public:
    std::string Write(wxWindow* top)
    {
        Window(top, 0);
        return out.str();
    }

private:
    std::ostringstream out;

    void Indent(int depth) { out << std::string(2 * depth, ' '); }

    void Window(wxWindow* window, int depth)
    {
        out << ClassName(window) << " " << Id(window);
        wxString label = window->GetLabel();
        if (dynamic_cast<wxListBox*>(window)) label.clear();
        if (!label.empty()) out << " \"" << label << "\"";
        out << " name=" << window->GetName() << "\n";
        // The children in their own order, which the sizer layout below does not show: it can
        // differ from the placing on screen. A notebook is left out since its pages follow.
        if (!window->GetChildren().empty() && !dynamic_cast<wxNotebook*>(window) &&
            window->GetSizer()) {
            Indent(depth + 1);
            out << "children:";
            for (wxWindow* child : window->GetChildren())
                out << " " << ClassName(child) << "/" << Id(child);
            out << "\n";
        }
        if (auto* notebook = dynamic_cast<wxNotebook*>(window)) {
            for (size_t i = 0; i < notebook->GetPageCount(); ++i) {
                Indent(depth + 1);
                out << "page \"" << notebook->GetPageText(i) << "\": ";
                Window(notebook->GetPage(i), depth + 1);
            }
        }
        if (wxSizer* sizer = window->GetSizer()) {
            Indent(depth + 1);
            Sizer(sizer, depth + 1);
        }
    }

    void Sizer(wxSizer* sizer, int depth)
    {
        // wxStaticBoxSizer derives from wxBoxSizer, so it has to be tested first or its title
        // would be lost.
        if (auto* box = dynamic_cast<wxStaticBoxSizer*>(sizer))
            out << "wxStaticBoxSizer " << (box->GetOrientation() == wxVERTICAL ? "V" : "H") << " \""
                << box->GetStaticBox()->GetLabel() << "\"";
        else if (auto* grid = dynamic_cast<wxFlexGridSizer*>(sizer))
            out << "wxFlexGridSizer cols=" << grid->GetCols() << " vgap=" << grid->GetVGap()
                << " hgap=" << grid->GetHGap() << " growable=" << GrowableRows(grid) << ","
                << GrowableCols(grid);
        else if (auto* box = dynamic_cast<wxBoxSizer*>(sizer))
            out << "wxBoxSizer " << (box->GetOrientation() == wxVERTICAL ? "V" : "H");
        out << "\n";
        for (wxSizerItem* item : sizer->GetChildren()) {
            Indent(depth + 1);
            out << item->GetProportion() << " " << FlagNames(item->GetFlag()) << " "
                << item->GetBorder() << ": ";
            if (item->IsWindow())
                Window(item->GetWindow(), depth + 1);
            else if (item->IsSizer())
                Sizer(item->GetSizer(), depth + 1);
        }
    }
};

// Compared character by character, spaces included. The number behind a class name is the
// control's identifier, so renumbering an ID_ constant, creating children in another order or
// changing a border all show here; <version> stands for the library's version, which
// TreeAfterConstruction replaces.
const char* const kExpectedTree = R"(wxDialog any "ORVA Test App" name=dialog
  children: wxNotebook/any wxButton/1
  wxBoxSizer V
    1 EXPAND|LEFT|RIGHT|TOP 8: wxNotebook any name=Notebook
      page "System": wxPanel any name=panel
        children: wxStaticText/any wxStaticText/any wxStaticText/any wxStaticText/any
        wxFlexGridSizer cols=2 vgap=4 hgap=4 growable=0,0
          0 - 0: wxStaticText any "ddraw.dll type:  " name=staticText
          0 - 0: wxStaticText any "System" name=staticText
          0 - 0: wxStaticText any "ddraw.dll version:  " name=staticText
          0 - 0: wxStaticText any "<version>" name=staticText
      page "2D Graphics": wxPanel any name=panel
        children: wxStaticText/any wxStaticBox/any wxListBox/3 wxStaticBox/any wxListBox/4 wxRadioBox/5 wxStaticText/any wxSpinCtrl/6 wxCheckBox/7 wxButton/8
        wxBoxSizer V
          0 LEFT|RIGHT|TOP 8: wxStaticText any "Test 2D graphics functionality in ORVA or DirectDraw." name=staticText
          1 EXPAND|ALL 8: wxBoxSizer H
            1 EXPAND 0: wxStaticBoxSizer V "Select test"
              1 EXPAND|ALL 4: wxListBox 3 name=listBox
            1 EXPAND|LEFT 8: wxStaticBoxSizer V "Resolution:"
              1 EXPAND|ALL 4: wxListBox 4 name=listBox
          0 EXPAND|LEFT|RIGHT|BOTTOM 8: wxBoxSizer H
            0 - 0: wxRadioBox 5 "Display mode:" name=radioBox
            1 LEFT 8: wxBoxSizer V
              0 ALIGN_RIGHT 0: wxBoxSizer H
                0 RIGHT 8: wxStaticText any "Back buffers:" name=staticText
                0 - 0: wxSpinCtrl 6 name=wxSpinCtrl
              0 TOP|ALIGN_RIGHT 8: wxCheckBox 7 "Use a resizable window" name=check
              0 TOP|ALIGN_RIGHT 8: wxButton 8 "Run test" name=button
    0 ALIGN_RIGHT 0: wxBoxSizer H
      0 ALL 8: wxButton 1 "Close" name=button
)";

class MainDialogTest : public testing::Test {
protected:
    // Clears itself when the dialog is deleted, which lets TearDown wait for that and cope with a
    // test that has closed it.
    wxWeakRef<ORVATestDialog> dialog;

    void SetUp() override
    {
        // The list is shared by the tests, so launches of an earlier one would spoil the counts.
        RecordedFlipTests().clear();
        dialog = new ORVATestDialog("ORVA Test App", wxSize(640, 480));
        dialog->Show(true);
        PumpPending();
    }

    void TearDown() override
    {
        if (dialog) dialog->Destroy();
        PumpUntil([&] { return !dialog; });
    }

    // ASSERT_NE cannot be used in a function that returns a value, so a missing control is
    // reported and null is still returned.
    template <typename T>
    T* Control(int id)
    {
        T* control = FindControl<T>(id, dialog);
        EXPECT_NE(control, nullptr) << "no control " << id;
        return control;
    }

    void RunTest() { ClickButton(Control<wxButton>(ID_RUN_BUTTON)); }
};

TEST_F(MainDialogTest, TreeAfterConstruction)
{
    std::string tree = TreeWriter().Write(dialog);
    tree = std::regex_replace(tree, std::regex(R"("[0-9]+\.[0-9]+\.[0-9]+\.[0-9]+")"),
                              "\"<version>\"");
    EXPECT_EQ(tree, kExpectedTree);
}

TEST_F(MainDialogTest, StateAfterConstruction)
{
    EXPECT_EQ(dialog->GetSize(), wxSize(640, 480));
    EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(dialog->HasFlag(wxMINIMIZE_BOX));
    EXPECT_FALSE(dialog->HasFlag(wxMAXIMIZE_BOX));
    EXPECT_TRUE(dialog->HasFlag(wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX));
    EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(dialog->GetHandle())));

    auto* notebook = dynamic_cast<wxNotebook*>(dialog->FindWindow("Notebook"));
    ASSERT_NE(notebook, nullptr);
    EXPECT_EQ(notebook->GetSelection(), 0);
    EXPECT_TRUE(notebook->GetPage(0)->IsShownOnScreen());
    EXPECT_FALSE(notebook->GetPage(1)->IsShownOnScreen());

    auto* tests = Control<wxListBox>(ID_TEST_LIST);
    ASSERT_EQ(tests->GetCount(), 1u);
    EXPECT_EQ(tests->GetString(0), "Page Flipping and Direct Access");
    EXPECT_EQ(tests->GetSelection(), wxNOT_FOUND);
    EXPECT_FALSE(tests->HasFlag(wxLB_SORT));
    EXPECT_FALSE(tests->HasMultipleSelection());

    auto* modes = Control<wxRadioBox>(ID_DISPLAY_MODE_BOX);
    ASSERT_EQ(modes->GetCount(), 2u);
    EXPECT_EQ(modes->GetString(0), "Windowed");
    EXPECT_EQ(modes->GetString(1), "Fullscreen");
    EXPECT_EQ(modes->GetSelection(), 1);
    EXPECT_TRUE(modes->HasFlag(wxRA_SPECIFY_ROWS));

    auto* spin = Control<wxSpinCtrl>(ID_BACK_BUFFER_SPIN);
    EXPECT_EQ(spin->GetMin(), 0);
    EXPECT_EQ(spin->GetMax(), 10);
    EXPECT_EQ(spin->GetValue(), 1);
    EXPECT_EQ(spin->GetIncrement(), 1);

    EXPECT_FALSE(Control<wxCheckBox>(ID_RESIZABLE_CHECK)->GetValue());
    EXPECT_FALSE(Control<wxButton>(ID_RUN_BUTTON)->IsEnabled());
    EXPECT_TRUE(Control<wxButton>(ID_CLOSE_BUTTON)->IsEnabled());

    // The library the test runs against always offers 640x480x8 at 60 Hz.
    auto* resolutions = Control<wxListBox>(ID_RESOLUTION_LIST);
    EXPECT_GT(resolutions->GetCount(), 0u);
    EXPECT_EQ(resolutions->GetStringSelection(), "640x480x8,60Hz");
}

// Adds radio buttons depth first. A radio button is a container too, so the walk goes on into it
// after adding it.
void CollectRadioButtons(GtkWidget* widget, std::vector<GtkWidget*>& buttons)
{
    if (GTK_IS_RADIO_BUTTON(widget)) buttons.push_back(widget);
    if (!GTK_IS_CONTAINER(widget)) return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child; child = child->next)
        CollectRadioButtons(GTK_WIDGET(child->data), buttons);
    g_list_free(children);
}

TEST_F(MainDialogTest, DisplayModeChoicesStandInOneColumn)
{
    auto* notebook = dynamic_cast<wxNotebook*>(dialog->FindWindow("Notebook"));
    ASSERT_NE(notebook, nullptr);
    // The radio box is on the second page; GTK maps and lays out its buttons only once that page
    // is shown.
    notebook->SetSelection(1);
    std::vector<GtkWidget*> buttons;
    CollectRadioButtons(GTK_WIDGET(Control<wxRadioBox>(ID_DISPLAY_MODE_BOX)->GetHandle()), buttons);
    ASSERT_EQ(buttons.size(), 2u);
    ASSERT_TRUE(PumpUntil([&] {
        // Layout runs in a later turn of the event loop; until then GTK gives a widget a height of
        // 1, and the positions below would mean nothing.
        return gtk_widget_get_mapped(buttons[0]) && gtk_widget_get_mapped(buttons[1]) &&
               gtk_widget_get_allocated_height(buttons[0]) > 1;
    }));
    GtkAllocation first, second;
    gtk_widget_get_allocation(buttons[0], &first);
    gtk_widget_get_allocation(buttons[1], &second);
    EXPECT_EQ(first.x, second.x);
    // The offset must be at least the smaller height, so the buttons do not overlap vertically:
    // two 20 high at y 0 and y 20 pass, at 0 and 19 they fail.
    EXPECT_GE(std::abs(first.y - second.y), std::min(first.height, second.height));
}

TEST_F(MainDialogTest, RunTestEnabledFromTheFirstSelectionOn)
{
    auto* tests = Control<wxListBox>(ID_TEST_LIST);
    auto* run = Control<wxButton>(ID_RUN_BUTTON);
    SelectListEntry(tests, 0);
    EXPECT_TRUE(run->IsEnabled());
    SelectListEntry(tests, 0);
    EXPECT_TRUE(run->IsEnabled());
}

struct LaunchCase {
    // Becomes the suffix of the test's name, so it has to be unique and made of letters and
    // digits.
    const char* name;
    int displayMode;  // radio box choice: 0 windowed, 1 full-screen
    int backBuffers;
    bool resizable;
};

void PrintTo(const LaunchCase& c, std::ostream* out) { *out << c.name; }

class LaunchArguments : public MainDialogTest, public testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchArguments, PassedAsChosen)
{
    const LaunchCase& c = GetParam();
    SelectListEntry(Control<wxListBox>(ID_TEST_LIST), 0);
    // These setters send no wx events, so the dialog can pass the values on only by reading the
    // controls when the button is pressed.
    Control<wxRadioBox>(ID_DISPLAY_MODE_BOX)->SetSelection(c.displayMode);
    Control<wxSpinCtrl>(ID_BACK_BUFFER_SPIN)->SetValue(c.backBuffers);
    Control<wxCheckBox>(ID_RESIZABLE_CHECK)->SetValue(c.resizable);
    RunTest();
    // The first four are the mode the dialog selects at the start, 640x480x8,60Hz; the last is the
    // dialog itself.
    const FlipTestLaunch expected{
        640, 480, 8, 60, c.backBuffers, c.displayMode == 1, c.resizable, dialog.get()};
    ASSERT_EQ(RecordedFlipTests().size(), 1u);
    EXPECT_EQ(RecordedFlipTests()[0], expected);
}

// Covers both ends of the back buffer range, 0 and 10, and the resizable box in both display
// modes.
INSTANTIATE_TEST_SUITE_P(Choices, LaunchArguments,
                         testing::Values(LaunchCase{"initial", 1, 1, false},
                                         LaunchCase{"windowed", 0, 1, false},
                                         LaunchCase{"windowedResizable", 0, 1, true},
                                         LaunchCase{"fullscreenResizable", 1, 1, true},
                                         LaunchCase{"noBackBuffers", 1, 0, false},
                                         LaunchCase{"tenBackBuffers", 1, 10, false},
                                         LaunchCase{"windowedNoBackBuffers", 0, 0, false}),
                         [](const testing::TestParamInfo<LaunchCase>& info) {
                             return info.param.name;
                         });

TEST_F(MainDialogTest, ChoicesAreReadWhenRunIsPressed)
{
    SelectListEntry(Control<wxListBox>(ID_TEST_LIST), 0);
    RunTest();

    // Another mode, read back from its own text.
    auto* resolutions = Control<wxListBox>(ID_RESOLUTION_LIST);
    // Any mode but the selected one will do; if that is the first, the list must hold a second,
    // which the next line checks.
    const int other = resolutions->GetSelection() == 0 ? 1 : 0;
    ASSERT_LT(other, int(resolutions->GetCount()));
    resolutions->SetSelection(other);
    // The four zeros are filled by sscanf, which parses the text apart from the program's own
    // code; 4 means that each number was found.
    FlipTestLaunch expected{0, 0, 0, 0, 1, true, false, dialog.get()};
    ASSERT_EQ(std::sscanf(resolutions->GetString(other).utf8_str(), "%dx%dx%d,%dHz",
                          &expected.width, &expected.height, &expected.bpp, &expected.refreshRate),
              4);
    RunTest();

    ASSERT_EQ(RecordedFlipTests().size(), 2u);
    EXPECT_EQ(RecordedFlipTests()[0],
              (FlipTestLaunch{640, 480, 8, 60, 1, true, false, dialog.get()}));
    EXPECT_EQ(RecordedFlipTests()[1], expected);
}

// Without a display mode there is nothing to test.
TEST_F(MainDialogTest, NoModeSelectedStartsNothing)
{
    // With a test selected the button is enabled, so the click gets through and the missing mode
    // is the only reason for no launch.
    SelectListEntry(Control<wxListBox>(ID_TEST_LIST), 0);
    Control<wxListBox>(ID_RESOLUTION_LIST)->SetSelection(wxNOT_FOUND);
    RunTest();
    EXPECT_TRUE(RecordedFlipTests().empty());
}

struct CloseCase {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything and get the dialog as
    // an argument.
    void (*close)(ORVATestDialog*);
};

void PrintTo(const CloseCase& c, std::ostream* out) { *out << c.name; }

class DialogClose : public MainDialogTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(DialogClose, DestroysTheDialog)
{
    GetParam().close(dialog.get());
    // The weak reference turns null only on real deletion, not when the dialog is merely hidden;
    // TearDown then finds nothing left to destroy.
    EXPECT_TRUE(PumpUntil([&] { return !dialog; }));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, DialogClose,
    testing::Values(CloseCase{"closeButton",
                              [](ORVATestDialog* d) {
                                  ClickButton(FindControl<wxButton>(ID_CLOSE_BUTTON, d));
                              }},
                    CloseCase{"closeBox", [](ORVATestDialog* d) { CloseByCloseBox(d); }}),
    [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

}  // namespace

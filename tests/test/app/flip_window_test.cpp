// The test window's life as the dialog starts it: the dialog is unusable
// while it is open, and Escape or the close box end it and give the dialog
// back.
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include <ddraw_test_hooks.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/spinctrl.h>
#include <wx/weakref.h>

#include "flip_test_window.h"
#include "orva_test_dialog.h"
#include "wx_test_support.h"

namespace {

const char* const kTitle = "DDraw Flipping test";

struct RunCase {
    const char* name;
    int displayMode;  // 0 windowed, 1 full-screen
    int backBuffers;
};

void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

const RunCase kRuns[] = {
    {"windowed", 0, 1},
    {"fullscreenNoBackBuffers", 1, 0},
    {"fullscreenTwoBackBuffers", 1, 2},
};

class FlipWindowTest : public testing::Test {
protected:
    wxWeakRef<ORVATestDialog> dialog;
    wxWeakRef<wxWindow> window;

    void SetUp() override
    {
        dialog = new ORVATestDialog("ORVA Test App", wxSize(640, 480));
        dialog->Show(true);
        PumpPending();
    }

    void TearDown() override
    {
        if (window) window->Close(true);
        if (dialog) dialog->Destroy();
        PumpUntil([&] { return !dialog && !window; });
    }

    void Start(const RunCase& run)
    {
        SelectListEntry(FindControl<wxListBox>(ID_TEST_LIST, dialog), 0);
        FindControl<wxRadioBox>(ID_DISPLAY_MODE_BOX, dialog)->SetSelection(run.displayMode);
        FindControl<wxSpinCtrl>(ID_BACK_BUFFER_SPIN, dialog)->SetValue(run.backBuffers);
        ClickButton(FindControl<wxButton>(ID_RUN_BUTTON, dialog));
        window = FindTopLevel(kTitle);
        ASSERT_TRUE(window) << "no test window";
        EXPECT_TRUE(window->IsShown());
        EXPECT_FALSE(dialog->IsEnabled());
    }

    // The close has run once the window is queued for deletion.
    void ExpectClosed()
    {
        OrvaDDrawState state;
        orva_ddraw_test_get_state(&state);
        EXPECT_EQ(state.directDrawObjects, 0);
        EXPECT_EQ(state.surfaces, 0);
        EXPECT_EQ(state.clippers, 0);
        EXPECT_EQ(state.palettes, 0);
        EXPECT_FALSE(state.fullscreenWindowActive);
        EXPECT_TRUE(!window || wxTheApp->IsScheduledForDestruction(window.get()));
        EXPECT_TRUE(dialog->IsEnabled());
        EXPECT_TRUE(PumpUntil([&] { return !window; }));
        EXPECT_EQ(FindTopLevel(kTitle), nullptr);
        EXPECT_TRUE(dialog->IsEnabled());
        EXPECT_TRUE(FindControl<wxButton>(ID_RUN_BUTTON, dialog)->IsEnabled());
    }
};

class ClosedByEscape : public FlipWindowTest, public testing::WithParamInterface<RunCase> {};

TEST_P(ClosedByEscape, GivesTheDialogBack)
{
    Start(GetParam());
    PumpPending();
    PressKey(window, WXK_ESCAPE);
    ExpectClosed();
}

class ClosedByCloseBox : public FlipWindowTest, public testing::WithParamInterface<RunCase> {};

TEST_P(ClosedByCloseBox, GivesTheDialogBack)
{
    Start(GetParam());
    PumpPending();
    CloseByCloseBox(window);
    EXPECT_TRUE(PumpUntil([&] { return !window; }));
    ExpectClosed();
}

auto RunName = [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; };
INSTANTIATE_TEST_SUITE_P(Runs, ClosedByEscape, testing::ValuesIn(kRuns), RunName);
INSTANTIATE_TEST_SUITE_P(Runs, ClosedByCloseBox, testing::ValuesIn(kRuns), RunName);

TEST_F(FlipWindowTest, OtherKeysLeaveItOpen)
{
    Start(kRuns[0]);
    for (int key : {int('A'), int(WXK_SPACE), int(WXK_RETURN), int(WXK_F4), int(WXK_DELETE)}) {
        PressKey(window, key);
        PumpPending();
        ASSERT_TRUE(window) << "key " << key;
        EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(window.get())) << "key " << key;
        EXPECT_FALSE(dialog->IsEnabled()) << "key " << key;
    }
    PressKey(window, WXK_ESCAPE);
    ExpectClosed();
}

// The dialog is disabled by the window itself, before any session exists,
// and a close with nothing set up releases nothing and still gives it back.
TEST_F(FlipWindowTest, DialogDisabledFromConstructionOn)
{
    SelectListEntry(FindControl<wxListBox>(ID_TEST_LIST, dialog), 0);
    auto* frame = new DDFlipTestWindow(kTitle, wxSize(320, 240), 32, 60, 1, false, false, dialog);
    window = frame;
    EXPECT_FALSE(dialog->IsEnabled());
    frame->Show(true);
    PumpPending();
    EXPECT_FALSE(dialog->IsEnabled());
    PressKey(frame, WXK_ESCAPE);
    ExpectClosed();
}

// While a test runs the dialog refuses its close box, so no second test and
// no end of the program can pull the window's parent away.
TEST_F(FlipWindowTest, DialogCannotBeClosedDuringATest)
{
    Start(kRuns[0]);
    CloseByCloseBox(dialog);
    PumpPending();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(dialog.get()));
    PressKey(window, WXK_ESCAPE);
    ExpectClosed();
}

std::vector<OrvaDDrawCall> RecordedCalls()
{
    std::vector<OrvaDDrawCall> calls;
    OrvaDDrawCall call;
    for (size_t i = 0; i < orva_ddraw_test_call_count(); ++i)
        if (orva_ddraw_test_get_call(i, &call)) calls.push_back(call);
    return calls;
}

class CloseReleases : public FlipWindowTest, public testing::WithParamInterface<RunCase> {
protected:
    void TearDown() override
    {
        orva_ddraw_test_record_calls(FALSE);
        FlipWindowTest::TearDown();
    }
};

// The drawing surface, the primary, the clipper and the DirectDraw object,
// each released once and in that order; in full-screen the first two are one
// surface with two references and there is no clipper.
TEST_P(CloseReleases, EachStoredObjectOnceInOrder)
{
    orva_ddraw_test_record_calls(TRUE);
    Start(GetParam());
    // The DirectDraw object answers to two interface pointers.
    const void* directDraw = nullptr;
    const void* directDraw2 = nullptr;
    const void* primary = nullptr;
    const void* offscreen = nullptr;
    const void* clipper = nullptr;
    for (const OrvaDDrawCall& call : RecordedCalls()) {
        if (call.method == ORVA_DDRAW_CALL_DIRECTDRAWCREATE) directDraw = call.argument;
        if (call.method == ORVA_DDRAW_CALL_QUERYINTERFACE && !directDraw2)
            directDraw2 = call.argument;
        if (call.method == ORVA_DDRAW_CALL_CREATECLIPPER) clipper = call.argument;
        if (call.method == ORVA_DDRAW_CALL_CREATESURFACE) {
            if (call.desc.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE) primary = call.argument;
            if (call.desc.ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN) offscreen = call.argument;
        }
    }
    ASSERT_TRUE(directDraw && primary);
    std::vector<const void*> expected;
    if (GetParam().displayMode == 1) {
        expected = {primary, primary, directDraw};
    } else {
        ASSERT_TRUE(offscreen && clipper);
        expected = {offscreen, primary, clipper, directDraw};
    }

    orva_ddraw_test_clear_calls();
    PressKey(window, WXK_ESCAPE);
    std::vector<const void*> released;
    for (const OrvaDDrawCall& call : RecordedCalls())
        if (call.method == ORVA_DDRAW_CALL_RELEASE)
            released.push_back(call.object == directDraw2 ? directDraw : call.object);
    EXPECT_EQ(released, expected);
    ExpectClosed();
}

INSTANTIATE_TEST_SUITE_P(Runs, CloseReleases, testing::ValuesIn(kRuns), RunName);

// Runs one after another: each close leaves the dialog ready for the next.
TEST_F(FlipWindowTest, SecondRunAfterTheFirstCloses)
{
    for (const RunCase& run : kRuns) {
        SCOPED_TRACE(run.name);
        Start(run);
        PumpPending();
        PressKey(window, WXK_ESCAPE);
        ExpectClosed();
    }
}

}  // namespace

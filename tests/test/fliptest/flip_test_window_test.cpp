// The page-flipping test as a person runs it: a real test window under the
// X server with the real DirectDraw library, checked through the library's
// observation hooks and through screenshots; Escape comes from xdotool.
#include "flip_test_window.h"

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>

#include <ddraw_test_hooks.h>

#include "ddraw_observer.h"
#include "expected_picture.h"
#include "gui_session.h"
#include "native_handle.h"
#include "test_palette.h"

namespace {

using namespace std::chrono_literals;

DDFlipTestWindow* AsTestWindow(wxObject* object) { return dynamic_cast<DDFlipTestWindow*>(object); }

DDFlipTestWindow* FindTestWindow()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* test = AsTestWindow(window)) return test;
    return nullptr;
}

// Sees every event: lets the test window's paints through or holds them
// back, and records the flip timer's events (holding them back as well when
// the test drives the flips itself).
class FlipEventGate : public wxEventFilter {
public:
    FlipEventGate() { wxEvtHandler::AddFilter(this); }
    ~FlipEventGate() override { wxEvtHandler::RemoveFilter(this); }

    int paintsAllowed = INT_MAX;
    int paintsPassed = 0;
    bool holdTimer = false;
    wxTimer* ownTimer = nullptr;
    struct TimerEvent {
        int id, interval;
        bool oneShot;
        wxObject* owner;
    };
    std::vector<TimerEvent> timerEvents;

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_PAINT && AsTestWindow(event.GetEventObject())) {
            if (paintsAllowed <= 0) return Event_Ignore;
            if (paintsAllowed != INT_MAX) --paintsAllowed;
            ++paintsPassed;
        } else if (type == wxEVT_TIMER) {
            auto& timerEvent = static_cast<wxTimerEvent&>(event);
            if (&timerEvent.GetTimer() != ownTimer) {
                timerEvents.push_back({timerEvent.GetId(), timerEvent.GetInterval(),
                                       timerEvent.GetTimer().IsOneShot(),
                                       timerEvent.GetEventObject()});
                if (holdTimer) return Event_Ignore;
            }
        }
        return Event_Skip;
    }
};

struct Launch {
    int width, height, bpp, refreshRate, backBuffers;
    bool fullscreen, resizable;
};

std::string Describe(const Launch& l)
{
    std::ostringstream out;
    out << (l.fullscreen ? "full-screen " : "windowed ") << l.width << "x" << l.height << "x"
        << l.bpp << "@" << l.refreshRate << ", " << l.backBuffers << " back buffers"
        << (l.resizable ? ", resizable" : "");
    return out.str();
}

class FlipTestWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearFaults();
        ResetObservations();
        dialog =
            new wxFrame(nullptr, wxID_ANY, "ORVA Test App", wxPoint(900, 800), wxSize(200, 120));
        dialog->Show();
        ASSERT_TRUE(PumpUntil([&] { return dialog->IsShownOnScreen(); }));
    }

    void TearDown() override
    {
        if (DDFlipTestWindow* left = FindTestWindow()) left->Close(true);
        PumpUntil([] { return FindTestWindow() == nullptr; }, 5s);
        ClearFaults();
        dialog->Destroy();
        PumpPending();
    }

    DDFlipTestWindow* Run(const Launch& l)
    {
        RunFlipTest(l.width, l.height, l.bpp, l.refreshRate, l.backBuffers, l.fullscreen,
                    l.resizable, dialog);
        DDFlipTestWindow* window = FindTestWindow();
        EXPECT_NE(window, nullptr);
        return window;
    }

    // Escape typed into the test window: it closes, and the dialog can be
    // used again, with no DirectDraw object left behind.
    void CloseWithEscape(DDFlipTestWindow* window)
    {
        ASSERT_TRUE(PumpUntil([&] { return XWindowOf(window) != 0; }));
        const std::string id = std::to_string(XWindowOf(window));
        EXPECT_EQ(RunCommand("xdotool windowfocus --sync " + id + " key --clearmodifiers Escape"),
                  0);
        EXPECT_TRUE(PumpUntil([] { return FindTestWindow() == nullptr; }))
            << "the test window did not close on Escape";
        EXPECT_TRUE(dialog->IsEnabled());
        EXPECT_EQ(LiveDirectDrawObjects(), 0);
    }

    // The client area of a windowed test on screen.
    Placement ClientPlacement(wxWindow* window)
    {
        const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
        const wxSize size = window->GetClientSize();
        return {origin.x, origin.y, size.x, size.y};
    }

    // Waits until the screen shows the picture; the last difference when not.
    std::string WaitForPicture(const SourcePicture& picture,
                               const std::function<Placement()>& where, bool allPixels = false)
    {
        std::string difference = "nothing compared";
        PumpUntil(
            [&] {
                const Placement placement = where();
                const ScreenImage screen = GrabScreen(placement.left, placement.top,
                                                      placement.areaWidth, placement.areaHeight);
                difference = CompareWithScreen(screen, picture, placement, allPixels);
                return difference.empty();
            },
            5s);
        return difference;
    }

    wxFrame* dialog = nullptr;
};

// ---------------------------------------------------------------------------
// Windowed tests

TEST_F(FlipTestWindowTest, WindowedTestShowsTheDesktopFormatGradientAtTheChosenSize)
{
    const Launch launches[] = {
        {320, 240, 32, 60, 0, false, false},
        {400, 300, 8, 60, 3, false, false},
        {256, 200, 16, 75, 1, false, true},
    };
    for (const Launch& l : launches) {
        SCOPED_TRACE(Describe(l));
        ResetObservations();
        FlipEventGate gate;
        DDFlipTestWindow* window = Run(l);
        ASSERT_NE(window, nullptr);
        const HWND handle = NativeHandle(window);

        EXPECT_EQ((window->GetWindowStyleFlag() & wxRESIZE_BORDER) != 0, l.resizable);
        ASSERT_TRUE(PumpUntil([&] { return window->GetClientSize() == wxSize(l.width, l.height); }))
            << "client size " << window->GetClientSize().x << "x" << window->GetClientSize().y;

        // The desktop is 32 bits whatever depth was chosen.
        const SourcePicture gradient(Picture::Gradient(), l.width, l.height, 32);
        EXPECT_EQ(WaitForPicture(
                      gradient, [&] { return ClientPlacement(window); }, true),
                  "");

        const ObservedCalls calls = Observed();
        ASSERT_EQ(calls.cooperative.size(), 1u);
        EXPECT_EQ(calls.cooperative[0].window, handle);
        EXPECT_EQ(calls.cooperative[0].flags, DWORD(DDSCL_NORMAL));
        EXPECT_TRUE(calls.modes.empty());
        ASSERT_EQ(calls.surfaces.size(), 2u);
        EXPECT_EQ(calls.surfaces[0].flags, DWORD(DDSD_CAPS));
        EXPECT_EQ(calls.surfaces[0].caps, DWORD(DDSCAPS_PRIMARYSURFACE));
        EXPECT_EQ(calls.surfaces[0].backBufferCount, 0u);
        EXPECT_EQ(calls.surfaces[1].flags, DWORD(DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH));
        EXPECT_EQ(calls.surfaces[1].caps, DWORD(DDSCAPS_OFFSCREENPLAIN));
        EXPECT_EQ(calls.surfaces[1].width, DWORD(l.width));
        EXPECT_EQ(calls.surfaces[1].height, DWORD(l.height));
        EXPECT_EQ(calls.clipperWindows, std::vector<HWND>{handle});
        EXPECT_EQ(calls.paletteFlags.size(), l.bpp == 8 ? 1u : 0u);
        EXPECT_EQ(calls.palettesHeld, 0);
        EXPECT_EQ(calls.lookupsHeldAtPresent, 0);
        EXPECT_TRUE(calls.flipFlags.empty());
        ASSERT_FALSE(calls.blits.empty());
        const Placement client = ClientPlacement(window);
        const BlitCall& blit = calls.blits.back();
        EXPECT_EQ(blit.destination.left, client.left);
        EXPECT_EQ(blit.destination.top, client.top);
        EXPECT_EQ(blit.destination.right, client.left + client.areaWidth);
        EXPECT_EQ(blit.destination.bottom, client.top + client.areaHeight);
        EXPECT_EQ(blit.source.left, 0);
        EXPECT_EQ(blit.source.top, 0);
        EXPECT_EQ(blit.source.right, l.width);
        EXPECT_EQ(blit.source.bottom, l.height);
        EXPECT_EQ(blit.flags, DWORD(DDBLT_WAIT));

        if (l.backBuffers > 0) {
            // Long enough for a one-second timer to have fired.
            PumpFor(1500ms);
            EXPECT_TRUE(gate.timerEvents.empty()) << "a windowed test has no flip timer";
        }
        CloseWithEscape(window);
    }
}

TEST_F(FlipTestWindowTest, ResizedWindowShowsTheWholePictureStretched)
{
    const Launch l = {320, 240, 32, 60, 0, false, true};
    DDFlipTestWindow* window = Run(l);
    ASSERT_NE(window, nullptr);
    const SourcePicture gradient(Picture::Gradient(), l.width, l.height, 32);
    ASSERT_EQ(WaitForPicture(
                  gradient, [&] { return ClientPlacement(window); }, true),
              "");

    // Twice the size each way, so every screen pixel has one source pixel.
    ASSERT_TRUE(PumpUntil([&] { return XWindowOf(window) != 0; }));
    EXPECT_EQ(
        RunCommand("xdotool windowsize --sync " + std::to_string(XWindowOf(window)) + " 640 480"),
        0);
    ASSERT_TRUE(PumpUntil([&] { return window->GetClientSize() == wxSize(640, 480); }));
    EXPECT_EQ(WaitForPicture(gradient, [&] { return ClientPlacement(window); }), "");
    const BlitCall blit = Observed().blits.back();
    EXPECT_EQ(blit.destination.right - blit.destination.left, 640);
    EXPECT_EQ(blit.destination.bottom - blit.destination.top, 480);
    EXPECT_EQ(blit.source.right, 320);
    EXPECT_EQ(blit.source.bottom, 240);
    CloseWithEscape(window);
}

// ---------------------------------------------------------------------------
// Full-screen tests

// What the screen shows after the first redraw and after each further flip:
// the redraw puts the gradient into the front buffer and the GDI patterns of
// the table, one each, into the back buffers behind it, then flips once.
std::vector<Picture> ExpectedFlipSequence(int backBuffers)
{
    if (backBuffers == 0) return {Picture::Gradient(), Picture::Gradient()};
    std::vector<Picture> sequence;
    // Back buffers past the pattern table are never drawn.
    for (int k = 1; k <= backBuffers; ++k) sequence.push_back(Picture::OfBackBuffer(k));
    sequence.push_back(Picture::Gradient());
    sequence.push_back(sequence.front());  // and round again
    return sequence;
}

TEST_F(FlipTestWindowTest, FullScreenFlipsShowEachBufferInTurn)
{
    for (int bpp : {8, 16, 32}) {
        for (int backBuffers : {0, 1, 2, 4, 6}) {
            const Launch l = {640, 480, bpp, 60, backBuffers, true, false};
            SCOPED_TRACE(Describe(l));
            ResetObservations();
            FlipEventGate gate;
            gate.paintsAllowed = 0;
            gate.holdTimer = true;
            // A flip shows at the next refresh and the one after it is refused
            // until then: the test lets one refresh pass after each flip.
            orva_ddraw_test_drive_clock(TRUE);
            DDFlipTestWindow* window = Run(l);
            ASSERT_NE(window, nullptr);
            const HWND handle = NativeHandle(window);

            const ObservedCalls setUp = Observed();
            ASSERT_EQ(setUp.cooperative.size(), 1u);
            EXPECT_EQ(setUp.cooperative[0].window, handle);
            EXPECT_EQ(setUp.cooperative[0].flags, DWORD(DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN));
            ASSERT_EQ(setUp.modes.size(), 1u);
            EXPECT_EQ(setUp.modes[0].width, 640u);
            EXPECT_EQ(setUp.modes[0].height, 480u);
            EXPECT_EQ(setUp.modes[0].bpp, DWORD(bpp));
            EXPECT_EQ(setUp.modes[0].refreshRate, 60u);
            EXPECT_EQ(setUp.modes[0].flags, 0u);
            ASSERT_EQ(setUp.surfaces.size(), 1u);
            EXPECT_EQ(setUp.surfaces[0].flags,
                      DWORD(backBuffers ? DDSD_CAPS | DDSD_BACKBUFFERCOUNT : DDSD_CAPS));
            EXPECT_EQ(setUp.surfaces[0].caps,
                      DWORD(backBuffers ? DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX
                                        : DDSCAPS_PRIMARYSURFACE));
            EXPECT_EQ(setUp.surfaces[0].backBufferCount, DWORD(backBuffers));
            EXPECT_TRUE(setUp.clipperWindows.empty());
            EXPECT_EQ(setUp.palettesHeld, 0) << "the surface alone keeps the palette";
            if (bpp == 8) {
                // Its colours show on screen below.
                EXPECT_EQ(setUp.paletteFlags, std::vector<DWORD>{DDPCAPS_8BIT | DDPCAPS_ALLOW256});
            } else {
                EXPECT_TRUE(setUp.paletteFlags.empty());
            }

            // One redraw, then the test's own flips through the timer handler.
            const auto screen = [] {
                const wxSize size = wxGetDisplaySize();
                return Placement{0, 0, size.x, size.y};
            };
            gate.paintsAllowed = 1;
            ASSERT_TRUE(PumpUntil([&] { return gate.paintsPassed == 1; }));
            orva_ddraw_test_pass_refreshes(1);
            wxTimer flipper(window, ID_FLIP_TIMER);
            gate.ownTimer = &flipper;
            const std::vector<Picture> sequence = ExpectedFlipSequence(backBuffers);
            for (std::size_t i = 0; i < sequence.size(); ++i) {
                if (i > 0) {
                    flipper.Notify();
                    orva_ddraw_test_pass_refreshes(1);
                }
                const SourcePicture picture(sequence[i], 640, 480, bpp);
                EXPECT_EQ(WaitForPicture(picture, screen), "")
                    << "showing " << NameOf(sequence[i]) << " after " << i << " further flips";
            }
            const ObservedCalls drawn = Observed();
            EXPECT_EQ(drawn.flipFlags, std::vector<DWORD>(sequence.size(), 0x01000000));
            EXPECT_TRUE(drawn.blits.empty());
            EXPECT_EQ(drawn.locks, 1 + std::min(backBuffers, 4));
            EXPECT_EQ(drawn.lookupsHeldAtPresent, 0) << "a redraw kept a surface or palette";

            if (backBuffers > 0) {
                ASSERT_TRUE(PumpUntil([&] { return !gate.timerEvents.empty(); }, 5s));
                const auto& timer = gate.timerEvents.front();
                EXPECT_EQ(timer.id, ID_FLIP_TIMER);
                EXPECT_EQ(timer.interval, 1000);
                EXPECT_FALSE(timer.oneShot);
                EXPECT_EQ(timer.owner, window);
            } else if (bpp == 32) {
                PumpFor(1500ms);
                EXPECT_TRUE(gate.timerEvents.empty()) << "no back buffers, no flip timer";
            }
            gate.ownTimer = nullptr;
            orva_ddraw_test_drive_clock(FALSE);
            CloseWithEscape(window);
        }
    }
}

// The results of every Flip the test made, in order.
std::vector<HRESULT> FlipResults()
{
    std::vector<HRESULT> results;
    for (std::size_t i = 0; i < orva_ddraw_test_call_count(); ++i) {
        OrvaDDrawCall call;
        if (orva_ddraw_test_get_call(i, &call) && call.method == ORVA_DDRAW_CALL_FLIP)
            results.push_back(call.result);
    }
    return results;
}

// What a display shows of the running full-screen test with 3 back buffers,
// refresh by refresh. Each redraw writes the gradient into the front buffer
// and flips, so the refresh after it shows the colour bands of back buffer 1;
// the gradient shows only when the timer's flip comes between a refresh and
// the redraw (the redraw then writes the gradient into the buffer the
// timer's flip brings to the front, and its own flip is refused); a timer
// flip while the redraw's flip is still pending is refused and shows nothing.
TEST_F(FlipTestWindowTest, FullScreenShowsWhatADisplayWouldAtEachRefresh)
{
    const Launch l = {640, 480, 32, 60, 3, true, false};
    FlipEventGate gate;
    gate.holdTimer = true;
    orva_ddraw_test_drive_clock(TRUE);
    DDFlipTestWindow* window = Run(l);
    ASSERT_NE(window, nullptr);
    wxTimer flipper(window, ID_FLIP_TIMER);
    gate.ownTimer = &flipper;
    ASSERT_TRUE(PumpUntil([&] { return !FlipResults().empty(); })) << "no redraw flipped";

    const auto screen = [] {
        const wxSize size = wxGetDisplaySize();
        return Placement{0, 0, size.x, size.y};
    };
    // Lets one refresh pass (timerFirst: the timer fires before the redraw
    // that the refresh asks for) and checks what the screen then shows.
    const auto refresh = [&](Picture expected, bool timerFirst) {
        const int paints = gate.paintsPassed;
        orva_ddraw_test_pass_refreshes(1);
        if (timerFirst) flipper.Notify();
        EXPECT_TRUE(PumpUntil([&] { return gate.paintsPassed > paints; }));
        const SourcePicture picture(expected, l.width, l.height, l.bpp);
        return WaitForPicture(picture, screen);
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(refresh(Picture::OfBackBuffer(1), false), "") << "refresh " << i;

    // The timer between a refresh and the redraw: its flip shows next.
    EXPECT_EQ(refresh(Picture::OfBackBuffer(1), true), "");
    std::vector<HRESULT> results = FlipResults();
    ASSERT_GE(results.size(), 2u);
    EXPECT_EQ(results[results.size() - 2], DD_OK) << "the timer's flip";
    EXPECT_EQ(results.back(), DDERR_WASSTILLDRAWING) << "the redraw's flip after it";
    EXPECT_EQ(refresh(Picture::Gradient(), false), "");
    EXPECT_EQ(refresh(Picture::OfBackBuffer(1), false), "");

    // The timer right after a redraw: refused, nothing changes.
    flipper.Notify();
    EXPECT_EQ(FlipResults().back(), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(refresh(Picture::OfBackBuffer(1), false), "");

    gate.ownTimer = nullptr;
    orva_ddraw_test_drive_clock(FALSE);
    CloseWithEscape(window);
}

// The chosen mode reaches the library as it is, a refresh rate of 0 included.
TEST_F(FlipTestWindowTest, FullScreenAsksForTheChosenModeUnchanged)
{
    const Launch launches[] = {
        {800, 600, 16, 0, 0, true, false},
        {640, 480, 32, 75, 1, true, false},
    };
    for (const Launch& l : launches) {
        SCOPED_TRACE(Describe(l));
        ResetObservations();
        DDFlipTestWindow* window = Run(l);
        ASSERT_NE(window, nullptr);
        const ObservedCalls calls = Observed();
        ASSERT_EQ(calls.modes.size(), 1u);
        EXPECT_EQ(calls.modes[0].width, DWORD(l.width));
        EXPECT_EQ(calls.modes[0].height, DWORD(l.height));
        EXPECT_EQ(calls.modes[0].bpp, DWORD(l.bpp));
        EXPECT_EQ(calls.modes[0].refreshRate, DWORD(l.refreshRate));
        EXPECT_EQ(calls.modes[0].flags, 0u);
        CloseWithEscape(window);
    }
}

// ---------------------------------------------------------------------------
// Failures

TEST_F(FlipTestWindowTest, AFailedCreationLeavesAnIdleWindowThatClosesCleanly)
{
    struct Case {
        const char* name;
        Fault fault;
        int nth;
        Launch launch;
    };
    const Case cases[] = {
        {"DirectDrawCreate", Fault::DirectDrawCreate, 1, {320, 240, 32, 60, 0, false, false}},
        {"QueryInterface", Fault::QueryInterface, 1, {640, 480, 16, 60, 2, true, false}},
        {"primary surface", Fault::CreateSurface, 1, {640, 480, 8, 60, 2, true, false}},
        {"off-screen surface", Fault::CreateSurface, 2, {320, 240, 16, 60, 0, false, false}},
        {"clipper", Fault::CreateClipper, 1, {320, 240, 32, 60, 0, false, false}},
        {"palette, windowed", Fault::CreatePalette, 1, {320, 240, 8, 60, 0, false, false}},
        {"palette, full-screen", Fault::CreatePalette, 1, {640, 480, 8, 60, 0, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetObservations();
        InjectFault(c.fault, c.nth);
        FlipEventGate gate;
        DDFlipTestWindow* window = Run(c.launch);
        ASSERT_NE(window, nullptr);
        // The window gets its paints and draws nothing.
        EXPECT_TRUE(PumpUntil([&] { return gate.paintsPassed >= 1; }));
        PumpPending();
        EXPECT_TRUE(window->IsShown());
        EXPECT_FALSE(dialog->IsEnabled());
        const ObservedCalls calls = Observed();
        EXPECT_EQ(calls.locks, 0);
        EXPECT_TRUE(calls.flipFlags.empty());
        EXPECT_TRUE(calls.blits.empty());
        CloseWithEscape(window);
        ClearFaults();
    }
}

}  // namespace

struct FlipTestWindowInspector {
    static wxTimer* FlipTimer(DDFlipTestWindow* window) { return window->flipTimer; }
};

namespace {

// A set-up that stops after the flip timer was started deletes it there (a
// stopped timer that is kept still counts as left behind), and the window
// then closes as any other.
TEST_F(FlipTestWindowTest, AFailedSetUpAfterTheTimerStartedDeletesTheTimer)
{
    struct Case {
        const char* name;
        Fault fault;
        int nth;
        Launch launch;
        bool timerKept;
    };
    const Case cases[] = {
        {"palette fails after the timer",
         Fault::CreatePalette,
         1,
         {640, 480, 8, 60, 2, true, false},
         false},
        {"a full set-up keeps it until the close",
         Fault::Lock,
         0,
         {640, 480, 8, 60, 2, true, false},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetObservations();
        if (c.nth) InjectFault(c.fault, c.nth);
        FlipEventGate gate;
        gate.holdTimer = true;
        DDFlipTestWindow* window = Run(c.launch);
        ASSERT_NE(window, nullptr);
        wxTimer* timer = FlipTestWindowInspector::FlipTimer(window);
        EXPECT_EQ(timer != nullptr, c.timerKept);
        if (timer) {
            EXPECT_TRUE(timer->IsRunning());
            // The close handler runs now; the window itself goes at idle time.
            window->Close(true);
            EXPECT_EQ(FlipTestWindowInspector::FlipTimer(window), nullptr);
            EXPECT_TRUE(PumpUntil([] { return FindTestWindow() == nullptr; }));
        } else {
            CloseWithEscape(window);
        }
        ClearFaults();
    }
}

TEST_F(FlipTestWindowTest, AFailedLockSkipsThatCopyAndTheTestGoesOn)
{
    const Launch launches[] = {
        {640, 480, 32, 60, 2, true, false},
        {320, 240, 32, 60, 0, false, false},
    };
    for (const Launch& l : launches) {
        SCOPED_TRACE(Describe(l));
        ResetObservations();
        InjectFault(Fault::Lock, 1);
        FlipEventGate gate;
        DDFlipTestWindow* window = Run(l);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(PumpUntil([&] { return gate.paintsPassed >= 3; }));
        const ObservedCalls calls = Observed();
        EXPECT_GE(calls.flipFlags.size() + calls.blits.size(), 3u);
        EXPECT_TRUE(window->IsShown());
        const SourcePicture expected(l.fullscreen ? Picture::OfBackBuffer(1) : Picture::Gradient(),
                                     l.width, l.height, 32);
        if (!l.fullscreen) {
            EXPECT_EQ(WaitForPicture(expected, [&] { return ClientPlacement(window); }), "");
        }
        CloseWithEscape(window);
        ClearFaults();
    }
}

TEST_F(FlipTestWindowTest, AFailedModeChangeDrawsInTheModeThereIs)
{
    ResetObservations();
    InjectFault(Fault::SetDisplayMode, 1);
    FlipEventGate gate;
    DDFlipTestWindow* window = Run({640, 480, 16, 60, 1, true, false});
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(PumpUntil([&] { return Observed().flipFlags.size() >= 2; }));
    CloseWithEscape(window);
}

}  // namespace

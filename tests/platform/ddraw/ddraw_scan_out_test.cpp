// What the screen shows at each refresh of the emulated display, read back
// from the X server after each refresh the test lets pass: writes into the
// front buffer show at the next refresh, every accepted flip is shown for at
// least one refresh, a refused flip changes nothing, and the vertical blank
// calls follow the same clock.
#include "ddraw_test_support.h"
#include "screen_support.h"

#include <gtk/gtk.h>

namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00,
                        kMixed = 0xFFFFFFFF;

// The single colour the screen shows, kMixed when it shows more than one.
std::uint32_t screen_colour()
{
    gdk_display_sync(gdk_display_get_default());
    const Screenshot shot = GrabWholeScreen();
    if (shot.pixels.empty()) return kMixed;
    const std::uint32_t first = shot.at(0, 0);
    for (int y = 0; y < shot.height; y += 7)
        for (int x = 0; x < shot.width; x += 7)
            if (shot.at(x, y) != first) return kMixed;
    return first;
}

// Lets one refresh pass at a time and records what the window then paints.
std::vector<std::uint32_t> record_refreshes(int count)
{
    std::vector<std::uint32_t> shown;
    for (int i = 0; i < count; ++i) {
        const unsigned long painted = state().framesPainted;
        orva_ddraw_test_pass_refreshes(1);
        if (!wait_for([&] { return state().framesPainted > painted; })) {
            shown.push_back(kMixed);
            continue;
        }
        shown.push_back(screen_colour());
    }
    return shown;
}

// What the window paints now, with no refresh passing.
std::uint32_t repainted(GtkWidget* widget)
{
    const unsigned long painted = state().framesPainted;
    gtk_widget_queue_draw(widget);
    if (!wait_for([&] { return state().framesPainted > painted; })) return kMixed;
    return screen_colour();
}

void fill(IDirectDrawSurface* surface, std::uint32_t colour)
{
    fill_pixels(surface, [colour](int, int) { return colour; });
}

// A full-screen session of three buffers, red at the front, then green and
// blue, with the clock driven by the test.
struct FlippingScreen : ::testing::Test {
    DrivenClock clock;
    TestWindow window{40, 30, 200, 150};
    Session s{window.hwnd(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN};
    IDirectDrawSurface* front = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 32, 60, 0), DD_OK);
        front = s.primary(2);
        ASSERT_NE(front, nullptr);
        DDSCAPS caps = {DDSCAPS_BACKBUFFER};
        IDirectDrawSurface* first = nullptr;
        ASSERT_EQ(front->GetAttachedSurface(&caps, &first), DD_OK);
        caps.dwCaps = DDSCAPS_FLIP;
        IDirectDrawSurface* second = nullptr;
        ASSERT_EQ(first->GetAttachedSurface(&caps, &second), DD_OK);
        fill(front, kRed);
        fill(first, kGreen);
        fill(second, kBlue);
        first->Release();
        second->Release();
        ASSERT_EQ(record_refreshes(1), std::vector<std::uint32_t>{kRed});
    }
    void TearDown() override
    {
        if (front) front->Release();
    }
};

TEST_F(FlippingScreen, FlipWithoutWaitIsRefusedWhileOneIsPendingAndChangesNothing)
{
    ASSERT_EQ(front->Flip(nullptr, 0), DD_OK);
    EXPECT_EQ(front->GetFlipStatus(DDGFS_ISFLIPDONE), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(front->GetFlipStatus(DDGFS_CANFLIP), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(front->Flip(nullptr, 0x01000000), DDERR_WASSTILLDRAWING);
    EXPECT_EQ(read_pixel(front, 5, 5), kGreen) << "the refused flip moved the buffers";
    EXPECT_EQ(repainted(window.widget), kRed) << "the flip showed before the refresh";

    EXPECT_EQ(record_refreshes(2), (std::vector<std::uint32_t>{kGreen, kGreen}));
    EXPECT_EQ(front->GetFlipStatus(DDGFS_ISFLIPDONE), DD_OK);
    ASSERT_EQ(front->Flip(nullptr, 0x01000000), DD_OK);
    EXPECT_EQ(record_refreshes(1), std::vector<std::uint32_t>{kBlue});
}

TEST_F(FlippingScreen, FlipWithWaitWaitsForThePendingOneToShow)
{
    ASSERT_EQ(front->Flip(nullptr, 0), DD_OK);
    ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    // The wait let the refresh that showed the first flip pass.
    EXPECT_EQ(repainted(window.widget), kGreen);
    EXPECT_EQ(record_refreshes(2), (std::vector<std::uint32_t>{kBlue, kBlue}));
}

// Refreshes that pass before the window can paint (a program busy in its
// own paint handler) do not hide a flip: its picture is painted first.
TEST_F(FlippingScreen, AFlipIsPaintedEvenWhenLaterRefreshesPassBeforeThePaint)
{
    ASSERT_EQ(front->Flip(nullptr, 0), DD_OK);
    orva_ddraw_test_pass_refreshes(1);
    fill(front, kYellow);
    orva_ddraw_test_pass_refreshes(1);
    const unsigned long painted = state().framesPainted;
    ASSERT_TRUE(wait_for([&] { return state().framesPainted > painted; }));
    EXPECT_EQ(screen_colour(), kGreen);
    ASSERT_TRUE(wait_for([&] { return state().framesPainted > painted + 1; }));
    EXPECT_EQ(screen_colour(), kYellow);
}

TEST_F(FlippingScreen, FrontBufferWritesShowAtTheNextRefresh)
{
    fill(front, kYellow);
    EXPECT_EQ(repainted(window.widget), kRed);
    EXPECT_EQ(record_refreshes(1), std::vector<std::uint32_t>{kYellow});

    // A colour fill into the front counts the same.
    DDBLTFX fx{};
    fx.dwSize = sizeof fx;
    fx.dwFillColor = kBlue;
    ASSERT_EQ(front->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
    EXPECT_EQ(repainted(window.widget), kYellow);
    EXPECT_EQ(record_refreshes(1), std::vector<std::uint32_t>{kBlue});
}

TEST_F(FlippingScreen, IntervalsAndNoVsyncChooseWhenTheFlipShows)
{
    struct Case {
        DWORD flags;
        std::vector<std::uint32_t> refreshes;  // what each following refresh shows
    };
    // Buffers in turn: green, blue, red, green...
    const Case cases[] = {
        {DDFLIP_INTERVAL2, {kRed, kGreen, kGreen}},
        {DDFLIP_INTERVAL4, {kGreen, kGreen, kGreen, kBlue}},
        {0x01000000, {kRed, kRed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flags 0x" << std::hex << c.flags);
        ASSERT_EQ(front->Flip(nullptr, c.flags), DD_OK);
        EXPECT_EQ(record_refreshes(int(c.refreshes.size())), c.refreshes);
    }
    ASSERT_EQ(front->Flip(nullptr, DDFLIP_NOVSYNC), DD_OK);
    EXPECT_EQ(repainted(window.widget), kGreen) << "no vertical sync: shown at once";
    EXPECT_EQ(front->GetFlipStatus(DDGFS_ISFLIPDONE), DD_OK);
}

TEST_F(FlippingScreen, VerticalBlankCallsFollowTheSameClock)
{
    ASSERT_EQ(front->Flip(nullptr, 0), DD_OK);
    ASSERT_EQ(s.dd->WaitForVerticalBlank(DDWAITVB_BLOCKBEGIN, nullptr), DD_OK);
    EXPECT_EQ(front->GetFlipStatus(DDGFS_ISFLIPDONE), DD_OK) << "a refresh began";
    EXPECT_EQ(repainted(window.widget), kGreen);

    DWORD line = 0;
    BOOL inBlank = FALSE;
    EXPECT_EQ(s.dd->GetScanLine(&line), DDERR_VERTICALBLANKINPROGRESS);
    EXPECT_GE(line, 480u);
    ASSERT_EQ(s.dd->GetVerticalBlankStatus(&inBlank), DD_OK);
    EXPECT_TRUE(inBlank);

    ASSERT_EQ(s.dd->WaitForVerticalBlank(DDWAITVB_BLOCKEND, nullptr), DD_OK);
    EXPECT_EQ(s.dd->GetScanLine(&line), DD_OK);
    EXPECT_LT(line, 480u);
    ASSERT_EQ(s.dd->GetVerticalBlankStatus(&inBlank), DD_OK);
    EXPECT_FALSE(inBlank);
    EXPECT_EQ(s.dd->WaitForVerticalBlank(DDWAITVB_BLOCKBEGINEVENT, nullptr), DDERR_UNSUPPORTED);
    EXPECT_EQ(s.dd->WaitForVerticalBlank(0, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s.dd->GetScanLine(nullptr), DDERR_INVALIDPARAMS);
}

// A presentation made while the test drives the clock is driven from the
// start: the DirectDraw object's first, and the one made again when
// exclusive mode ends. A thousand refreshes would take real time 16 s.
TEST(ScanOut, APresentationMadeWhileTheClockIsDrivenIsDriven)
{
    DrivenClock clock;
    TestWindow window(40, 30, 200, 150);
    Session s(window.hwnd(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    const unsigned long exclusive = orva_ddraw_test_refresh();
    orva_ddraw_test_pass_refreshes(1000);
    EXPECT_EQ(orva_ddraw_test_refresh(), exclusive + 1000);
    ASSERT_EQ(s.dd->SetCooperativeLevel(window.hwnd(), DDSCL_NORMAL), DD_OK);
    const unsigned long normal = orva_ddraw_test_refresh();
    orva_ddraw_test_pass_refreshes(1000);
    EXPECT_EQ(orva_ddraw_test_refresh(), normal + 1000);
}

// The window going away while its front buffer is scanned out: later
// refreshes show nothing and touch nothing of it.
TEST(ScanOut, ADestroyedWindowIsNoLongerScannedOut)
{
    DrivenClock clock;
    auto* window = new TestWindow(40, 30, 200, 150);
    Session s(window->hwnd(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 32, 60, 0), DD_OK);
    IDirectDrawSurface* front = s.primary(1);
    fill(front, kRed);
    ASSERT_EQ(record_refreshes(1), std::vector<std::uint32_t>{kRed});
    ASSERT_EQ(front->Flip(nullptr, 0), DD_OK);
    delete window;
    wait_for([] { return !g_main_context_pending(nullptr); });
    orva_ddraw_test_pass_refreshes(3);
    fill(front, kGreen);
    orva_ddraw_test_pass_refreshes(2);
    EXPECT_EQ(front->Flip(nullptr, 0), DD_OK);
    orva_ddraw_test_pass_refreshes(2);
    front->Release();
}

}  // namespace

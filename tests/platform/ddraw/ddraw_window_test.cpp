// Presentation in real GTK windows under Xvfb: a windowed blit and a
// full-screen flip, checked pixel by pixel from the X server's root window.
#include "ddraw_test_support.h"
#include "screen_support.h"

#include <gtk/gtk.h>
#include <win32/gdi.h>

#include <algorithm>

namespace {

std::uint32_t pattern(int x, int y)
{
    return std::uint32_t(((x * 37) & 0xFF) << 16 | ((y * 23) & 0xFF) << 8 | ((x + y) & 0xFF));
}

// Binds a clipper to the window and attaches it to the primary, which then
// keeps it alive on its own.
void ClipPrimaryToWindow(Session& s, IDirectDrawSurface* primary, HWND window)
{
    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(s.dd->CreateClipper(0, &clipper, nullptr), DD_OK);
    ASSERT_EQ(clipper->SetHWnd(0, window), DD_OK);
    ASSERT_EQ(primary->SetClipper(clipper), DD_OK);
    clipper->Release();
}

// Handles are toolkit widgets: a live window or a child of one is taken; a
// destroyed window, a freed or made-up pointer is refused without being read.
TEST(WindowHandles, LiveToolkitWindowsOnly)
{
    Session s(nullptr, DDSCL_NORMAL);
    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(s.dd->CreateClipper(0, &clipper, nullptr), DD_OK);
    HWND gone = nullptr;
    {
        TestWindow window(10, 10, 40, 30);
        GtkWidget* child = gtk_drawing_area_new();
        gtk_container_add(GTK_CONTAINER(window.widget), child);
        EXPECT_EQ(clipper->SetHWnd(0, window.hwnd()), DD_OK);
        EXPECT_EQ(clipper->SetHWnd(0, reinterpret_cast<HWND>(child)), DD_OK) << "a child widget";
        EXPECT_EQ(s.dd->SetCooperativeLevel(window.hwnd(), DDSCL_NORMAL), DD_OK);
        gone = window.hwnd();
    }
    const HWND refused[] = {gone, reinterpret_cast<HWND>(0x10), reinterpret_cast<HWND>(&s)};
    for (HWND handle : refused) {
        EXPECT_EQ(s.dd->SetCooperativeLevel(handle, DDSCL_NORMAL), DDERR_INVALIDPARAMS);
        EXPECT_EQ(s.dd->SetCooperativeLevel(handle, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
                  DDERR_INVALIDPARAMS);
        EXPECT_EQ(clipper->SetHWnd(0, handle), DDERR_INVALIDPARAMS);
    }
    HWND bound = reinterpret_cast<HWND>(0x1);
    EXPECT_EQ(clipper->GetHWnd(&bound), DD_OK);
    EXPECT_EQ(bound, nullptr) << "the destroyed window let go of the clipper";
    clipper->Release();
}

// The clip list of a clipper bound to a window, read as GetClipList gives it.
std::vector<RECT> window_clip_list(IDirectDrawClipper* clipper, RECT* bound, RECT* within = nullptr)
{
    DWORD size = 0;
    EXPECT_EQ(clipper->GetClipList(within, nullptr, &size), DD_OK);
    std::vector<std::uint8_t> bytes(size);
    EXPECT_EQ(clipper->GetClipList(within, reinterpret_cast<RGNDATA*>(bytes.data()), &size), DD_OK);
    RGNDATAHEADER header;
    std::memcpy(&header, bytes.data(), sizeof header);
    *bound = header.rcBound;
    std::vector<RECT> rects(header.nCount);
    if (header.nCount)
        std::memcpy(rects.data(), bytes.data() + sizeof header, header.nCount * sizeof(RECT));
    return rects;
}

std::vector<LONG> edges(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

// A window clipper's list is the window's visible client area in screen
// coordinates: where it is now, cut to the screen, nothing once it is gone.
TEST(WindowClipper, ClipListIsTheVisibleClientAreaOnTheScreen)
{
    const int wx = 70, wy = 50, ww = 120, wh = 90;
    const int screenW = gdk_window_get_width(gdk_get_default_root_window());
    Session s(nullptr, DDSCL_NORMAL);
    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(s.dd->CreateClipper(0, &clipper, nullptr), DD_OK);
    {
        TestWindow window(wx, wy, ww, wh);
        ASSERT_EQ(clipper->SetHWnd(0, window.hwnd()), DD_OK);
        RECT bound;
        std::vector<RECT> rects = window_clip_list(clipper, &bound);
        ASSERT_EQ(rects.size(), 1u);
        const std::vector<LONG> client = {wx, wy, wx + ww, wy + wh};
        EXPECT_EQ(edges(rects[0]), client);
        EXPECT_EQ(edges(bound), client);
        RECT within = {0, 0, wx + 10, wy + 20};
        rects = window_clip_list(clipper, &bound, &within);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(edges(rects[0]), (std::vector<LONG>{wx, wy, wx + 10, wy + 20}));

        // Moved half off the right edge of the screen.
        const int nx = screenW - ww / 2, ny = 200;
        gtk_window_move(GTK_WINDOW(window.widget), nx, ny);
        ASSERT_TRUE(wait_for([&] { return window_at(window.widget, nx, ny, ww, wh); }));
        rects = window_clip_list(clipper, &bound);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(edges(rects[0]), (std::vector<LONG>{nx, ny, screenW, ny + wh}));
        EXPECT_EQ(clipper->SetClipList(nullptr, 0), DDERR_CLIPPERISUSINGHWND);
    }
    ASSERT_TRUE(wait_for([&] {
        HWND w = reinterpret_cast<HWND>(0x1);
        return clipper->GetHWnd(&w) == DD_OK && w == nullptr;
    }));
    RECT bound;
    EXPECT_TRUE(window_clip_list(clipper, &bound).empty()) << "a window that is gone shows nothing";
    clipper->Release();
}

TEST(WindowPresentation, WindowedBlitShowsInTheClippersWindow)
{
    const int wx = 120, wy = 90, ww = 200, wh = 150;
    TestWindow window(wx, wy, ww, wh);
    Session s(window.hwnd(), DDSCL_NORMAL);
    IDirectDrawSurface* primary = s.primary();
    ASSERT_NO_FATAL_FAILURE(ClipPrimaryToWindow(s, primary, window.hwnd()));
    IDirectDrawSurface* picture = s.plain(ww / 2, wh / 2);
    fill_pixels(picture, pattern);

    // The whole picture stretched over the client area, in screen coordinates.
    RECT dest = {wx, wy, wx + ww, wy + wh}, src = {0, 0, ww / 2, wh / 2};
    int paintsBefore = window.programPaints;
    ASSERT_EQ(primary->Blt(&dest, picture, &src, DDBLT_WAIT, nullptr), DD_OK);
    EXPECT_TRUE(screen_shows(wx, wy, wx + ww, wy + wh,
                             [&](int x, int y) { return pattern((x - wx) / 2, (y - wy) / 2); }));
    EXPECT_GT(window.programPaints, paintsBefore) << "presenting repaints the window";

    // A blit reaching past the window is clipped to it; the desktop around
    // the window is untouched (black, no window manager).
    fill_pixels(picture, [](int x, int y) { return pattern(y, x) ^ 0x808080; });
    RECT wide = {wx - 60, wy - 40, wx + ww + 60, wy + wh + 40};
    ASSERT_EQ(primary->Blt(&wide, picture, &src, DDBLT_WAIT, nullptr), DD_OK);
    int w = wide.right - wide.left, h = wide.bottom - wide.top;
    EXPECT_TRUE(screen_shows(wx, wy, wx + ww, wy + wh, [&](int x, int y) {
        return pattern(nearest(y - wide.top, wh / 2, h), nearest(x - wide.left, ww / 2, w)) ^
               0x808080;
    }));
    EXPECT_TRUE(screen_shows(wx - 30, wy - 20, wx, wy, [](int, int) { return 0u; }));

    picture->Release();
    primary->Release();
}

// A toplevel that draws its own title bar (client-side decorations, as
// under Wayland): its client area is its content, below the title bar. A
// blit reaching past the whole toplevel fills exactly that area, and the
// title bar stays as the toolkit drew it.
TEST(WindowPresentation, WindowedBlitFillsOnlyTheAreaInsideClientSideDecorations)
{
    GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* titleBar = gtk_header_bar_new();
    gtk_header_bar_set_title(GTK_HEADER_BAR(titleBar), "Decorated");
    gtk_header_bar_set_show_close_button(GTK_HEADER_BAR(titleBar), TRUE);
    gtk_window_set_titlebar(GTK_WINDOW(widget), titleBar);
    GtkWidget* content = gtk_drawing_area_new();
    gtk_widget_set_size_request(content, 200, 150);
    gtk_container_add(GTK_CONTAINER(widget), content);
    gtk_window_move(GTK_WINDOW(widget), 120, 90);
    gtk_widget_show_all(widget);
    // Where the toolkit put the content on the screen (the title bar may
    // make it wider than asked), and the title bar's rows above it.
    int cx = 0, cy = 0, top = 0, ww = 0, wh = 0;
    ASSERT_TRUE(wait_for([&] {
        GdkWindow* gdk = gtk_widget_get_window(widget);
        if (!gdk || !gtk_widget_get_mapped(content) ||
            gtk_widget_get_allocated_height(content) != 150)
            return false;
        int ox, oy;
        gdk_window_get_origin(gdk, &ox, &oy);
        GtkAllocation a, bar;
        gtk_widget_get_allocation(content, &a);
        gtk_widget_get_allocation(titleBar, &bar);
        cx = ox + a.x;
        cy = oy + a.y;
        top = oy + bar.y;
        ww = a.width;
        wh = a.height;
        return a.y > bar.y;
    }));
    const HWND hwnd = reinterpret_cast<HWND>(widget);
    Session s(hwnd, DDSCL_NORMAL);
    IDirectDrawSurface* primary = s.primary();
    ASSERT_NO_FATAL_FAILURE(ClipPrimaryToWindow(s, primary, hwnd));
    // The title bar once drawn: more than one colour.
    ScreenImage titleBefore;
    ASSERT_TRUE(wait_for([&] {
        gdk_display_sync(gdk_display_get_default());
        titleBefore = GrabScreen(cx, top, ww, cy - top);
        const auto& p = titleBefore.pixels;
        return !p.empty() &&
               std::any_of(p.begin(), p.end(), [&](std::uint32_t v) { return v != p[0]; });
    }));

    IDirectDrawSurface* picture = s.plain(ww, wh);
    fill_pixels(picture, pattern);
    RECT wide = {cx - 50, top - 40, cx + ww + 50, cy + wh + 30}, src = {0, 0, ww, wh};
    ASSERT_EQ(primary->Blt(&wide, picture, &src, DDBLT_WAIT, nullptr), DD_OK);
    const int w = wide.right - wide.left, h = wide.bottom - wide.top;
    EXPECT_TRUE(screen_shows(cx, cy, cx + ww, cy + wh, [&](int x, int y) {
        return pattern(nearest(x - wide.left, ww, w), nearest(y - wide.top, wh, h));
    }));
    EXPECT_TRUE(repaint_shows(widget, cx, top, cx + ww, cy, [&](int x, int y) {
        return titleBefore.at(x, y);
    })) << "the title bar was painted over";

    picture->Release();
    primary->Release();
    gtk_widget_destroy(widget);
}

TEST(WindowPresentation, FullScreenFlipShowsTheFrontBufferScaled)
{
    const int wx = 60, wy = 50, ww = 300, wh = 200;
    TestWindow window(wx, wy, ww, wh);
    int screenW = gdk_window_get_width(gdk_get_default_root_window());
    int screenH = gdk_window_get_height(gdk_get_default_root_window());

    auto* s = new Session(window.hwnd(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    ASSERT_EQ(s->dd->SetDisplayMode(640, 480, 8, 60, 0), DD_OK);
    EXPECT_TRUE(wait_for([&] { return window_at(window.widget, 0, 0, screenW, screenH); }))
        << "the window covers the screen";
    EXPECT_TRUE(state().fullscreenWindowActive);

    IDirectDrawSurface* front = s->primary(1);
    std::vector<PALETTEENTRY> entries(256);
    for (int i = 0; i < 256; ++i) entries[i] = {BYTE(i), BYTE(255 - i), BYTE((i * 5) & 0xFF), 0};
    IDirectDrawPalette* palette = s->palette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries.data());
    ASSERT_EQ(front->SetPalette(palette), DD_OK);
    palette->Release();
    auto bands = [](int x, int y) { return std::uint32_t((x / 16 + (y / 32) * 7) & 0xFF); };
    auto colour = [&](std::uint32_t index) {
        const PALETTEENTRY& e = entries[index];
        return std::uint32_t(e.peRed << 16 | e.peGreen << 8 | e.peBlue);
    };

    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
    fill_pixels(front, [](int, int) { return 3; });
    fill_pixels(back, bands);
    back->Release();
    ASSERT_EQ(front->Flip(nullptr, 0x01000000), DD_OK);
    auto shown = [&](int x, int y) {
        return colour(bands(nearest(x, 640, screenW), nearest(y, 480, screenH)));
    };
    EXPECT_TRUE(screen_shows(0, 0, screenW, screenH, shown));

    // A palette change shows at once.
    PALETTEENTRY changed = {1, 2, 3, 0};
    ASSERT_EQ(palette->SetEntries(0, bands(0, 0), 1, &changed), DD_OK);
    entries[bands(0, 0)] = changed;
    EXPECT_TRUE(screen_shows(0, 0, 40, 40, shown));

    // Releasing the exclusive object gives the window back and stops painting.
    front->Release();
    delete s;
    EXPECT_FALSE(state().fullscreenWindowActive);
    EXPECT_TRUE(wait_for([&] { return window_at(window.widget, wx, wy, ww, wh); }))
        << "the window is restored";
    unsigned long painted = state().framesPainted;
    int paints = window.programPaints;
    gtk_widget_queue_draw(window.widget);
    EXPECT_TRUE(wait_for([&] { return window.programPaints > paints; }));
    EXPECT_EQ(state().framesPainted, painted) << "the layer no longer paints the window";
}

TEST(WindowPresentation, DestroyedWindowIsForgotten)
{
    Session s(nullptr, DDSCL_NORMAL);
    IDirectDrawSurface* primary = s.primary();
    IDirectDrawClipper* clipper = nullptr;
    s.dd->CreateClipper(0, &clipper, nullptr);
    primary->SetClipper(clipper);
    {
        TestWindow window(10, 10, 50, 40);
        clipper->SetHWnd(0, window.hwnd());
        RECT dest = {10, 10, 60, 50};
        ASSERT_EQ(primary->Blt(&dest, primary, nullptr, 0, nullptr), DD_OK);
    }
    wait_for([] { return false == g_main_context_pending(nullptr); });
    HWND w = reinterpret_cast<HWND>(0x1);
    clipper->GetHWnd(&w);
    EXPECT_EQ(w, nullptr);
    RECT dest = {10, 10, 60, 50};
    EXPECT_EQ(primary->Blt(&dest, primary, nullptr, 0, nullptr), DD_OK);
    clipper->Release();
    primary->Release();
}

// Writes a colour over a rectangle of a locked surface.
void paint_locked(const DDSURFACEDESC& d, int x0, int y0, int x1, int y1, std::uint32_t colour)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            *reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(d.lpSurface) +
                                              y * d.lPitch + x * 4) = colour;
}

// A window keeps showing what was last presented in it while the primary's
// memory changes under it, after it moves, and after the primary is gone.
TEST(WindowPresentation, WindowedPictureOutlivesChangesToThePrimary)
{
    const int wx = 100, wy = 80, ww = 160, wh = 120;
    TestWindow window(wx, wy, ww, wh);
    Session s(window.hwnd(), DDSCL_NORMAL);
    IDirectDrawSurface* primary = s.primary();
    ASSERT_NO_FATAL_FAILURE(ClipPrimaryToWindow(s, primary, window.hwnd()));
    IDirectDrawSurface* picture = s.plain(ww, wh);
    fill_pixels(picture, pattern);
    RECT dest = {wx, wy, wx + ww, wy + wh};
    ASSERT_EQ(primary->Blt(&dest, picture, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    auto shown = [&](int x, int y) { return pattern(x - wx, y - wy); };
    ASSERT_TRUE(screen_shows(wx, wy, wx + ww, wy + wh, shown));

    // Written under a lock: not shown before the unlock.
    DDSURFACEDESC d = desc108();
    ASSERT_EQ(primary->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    paint_locked(d, wx, wy, wx + ww, wy + wh, 0x123456);
    EXPECT_TRUE(repaint_shows(window.widget, wx, wy, wx + ww, wy + wh, shown));
    ASSERT_EQ(primary->Unlock(nullptr), DD_OK);
    auto flat = [](int, int) { return 0x123456u; };
    EXPECT_TRUE(screen_shows(wx, wy, wx + ww, wy + wh, flat));

    // The picture moves with the window; what is later drawn where the
    // window was is not shown in it.
    const int nx = 500, ny = 400;
    gtk_window_move(GTK_WINDOW(window.widget), nx, ny);
    ASSERT_TRUE(wait_for([&] { return window_at(window.widget, nx, ny, ww, wh); }));
    EXPECT_TRUE(repaint_shows(window.widget, nx, ny, nx + ww, ny + wh, flat));
    EXPECT_EQ(primary->BltFast(wx, wy, picture, nullptr, 0), DDERR_BLTFASTCANTCLIP);
    // The whole primary was unlocked: the check waits for the refresh that
    // scans it out into the window.
    const unsigned long presented = state().framesPresented;
    ASSERT_EQ(primary->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    paint_locked(d, wx, wy, wx + ww, wy + wh, 0x654321);
    ASSERT_EQ(primary->Unlock(nullptr), DD_OK);
    ASSERT_TRUE(wait_for([&] { return state().framesPresented > presented; }));
    EXPECT_TRUE(repaint_shows(window.widget, nx, ny, nx + ww, ny + wh, flat));

    // Presented at the new place, then the primary released.
    RECT moved = {nx, ny, nx + ww, ny + wh};
    ASSERT_EQ(primary->Blt(&moved, picture, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    auto movedPattern = [&](int x, int y) { return pattern(x - nx, y - ny); };
    EXPECT_TRUE(screen_shows(nx, ny, nx + ww, ny + wh, movedPattern));
    EXPECT_EQ(primary->Release(), 0u);
    EXPECT_TRUE(repaint_shows(window.widget, nx, ny, nx + ww, ny + wh, movedPattern));
    picture->Release();
}

// Whether the rectangle of the locked surface holds expected(x, y), with x
// and y from its top-left corner.
template <typename F>
::testing::AssertionResult locked_holds(IDirectDrawSurface* surface, const RECT& r, F expected)
{
    DDSURFACEDESC d = desc108();
    if (surface->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) != DD_OK)
        return ::testing::AssertionFailure() << "no lock";
    int wrong = 0;
    for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
            wrong += *reinterpret_cast<const std::uint32_t*>(
                         static_cast<std::uint8_t*>(d.lpSurface) + y * d.lPitch + x * 4) !=
                     expected(int(x - r.left), int(y - r.top));
    surface->Unlock(nullptr);
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels wrong";
}

// A blit over all the window shows goes straight to the window's next
// picture; the primary's memory holds it all the same for whoever reads it,
// by a lock or a blit from the primary, before the refresh that shows it or
// after, and after the window has moved.
TEST(WindowPresentation, WholeWindowBlitIsInThePrimaryForEveryReader)
{
    DrivenClock clock;
    const int wx = 120, wy = 90, ww = 160, wh = 120;
    TestWindow window(wx, wy, ww, wh);
    Session s(window.hwnd(), DDSCL_NORMAL);
    IDirectDrawSurface* primary = s.primary();
    ASSERT_NO_FATAL_FAILURE(ClipPrimaryToWindow(s, primary, window.hwnd()));
    IDirectDrawSurface* picture = s.plain(ww, wh);
    IDirectDrawSurface* readBack = s.plain(ww, wh);
    const RECT whole = {0, 0, ww, wh};
    const struct {
        const char* name;
        bool afterRefresh, byLock, moved;
    } reads[] = {
        {"shown first", true, true, false},
        {"locked before the refresh", false, true, false},
        {"locked after it", true, true, false},
        {"blitted from before the refresh", false, false, false},
        {"blitted from after it", true, false, false},
        {"locked after a move", true, true, true},
    };
    int x = wx, y = wy;
    for (std::uint32_t k = 0; k < std::size(reads); ++k) {
        const auto& read = reads[k];
        auto colours = [k](int px, int py) { return pattern(px + 11 * int(k), py) | k << 24; };
        fill_pixels(picture, colours);
        RECT dest = {x, y, x + ww, y + wh};
        ASSERT_EQ(primary->Blt(&dest, picture, nullptr, DDBLT_WAIT, nullptr), DD_OK);
        if (read.afterRefresh) orva_ddraw_test_pass_refreshes(1);
        if (read.moved) {
            x += 40;
            y += 30;
            gtk_window_move(GTK_WINDOW(window.widget), x, y);
            // Until the toolkit has seen the move too: the layer asks it first.
            ASSERT_TRUE(wait_for([&] {
                int tx = 0, ty = 0;
                gdk_window_get_position(gtk_widget_get_window(window.widget), &tx, &ty);
                return window_at(window.widget, x, y, ww, wh) && tx == x && ty == y;
            }));
        }
        const RECT at = {x, y, x + ww, y + wh};
        if (read.byLock) {
            EXPECT_TRUE(locked_holds(primary, at, colours)) << read.name;
        } else {
            ASSERT_EQ(readBack->Blt(nullptr, primary, const_cast<RECT*>(&at), DDBLT_WAIT, nullptr),
                      DD_OK);
            EXPECT_TRUE(locked_holds(readBack, whole, colours)) << read.name;
        }
        orva_ddraw_test_pass_refreshes(1);
        EXPECT_TRUE(repaint_shows(window.widget, x, y, x + ww, y + wh, [&](int sx, int sy) {
            return colours(sx - x, sy - y) & 0xFFFFFF;
        })) << read.name;
    }
    readBack->Release();
    picture->Release();
    primary->Release();
}

// A window moved onto part of where it was keeps its picture whole when the
// whole primary is written again, moving down and right or up and left.
TEST(WindowPresentation, WindowedPictureSurvivesAMoveOverItself)
{
    const int wx = 200, wy = 150, ww = 160, wh = 120;
    const struct {
        int dx, dy;
    } moves[] = {{30, 20}, {-30, -20}};
    for (const auto& move : moves) {
        TestWindow window(wx, wy, ww, wh);
        Session s(window.hwnd(), DDSCL_NORMAL);
        IDirectDrawSurface* primary = s.primary();
        ASSERT_NO_FATAL_FAILURE(ClipPrimaryToWindow(s, primary, window.hwnd()));
        IDirectDrawSurface* picture = s.plain(ww, wh);
        fill_pixels(picture, pattern);
        RECT dest = {wx, wy, wx + ww, wy + wh};
        ASSERT_EQ(primary->Blt(&dest, picture, nullptr, DDBLT_WAIT, nullptr), DD_OK);
        ASSERT_TRUE(screen_shows(wx, wy, wx + ww, wy + wh,
                                 [&](int x, int y) { return pattern(x - wx, y - wy); }));

        const int nx = wx + move.dx, ny = wy + move.dy;
        gtk_window_move(GTK_WINDOW(window.widget), nx, ny);
        ASSERT_TRUE(wait_for([&] { return window_at(window.widget, nx, ny, ww, wh); }));
        const unsigned long presented = state().framesPresented;
        DDSURFACEDESC d = desc108();
        ASSERT_EQ(primary->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
        ASSERT_EQ(primary->Unlock(nullptr), DD_OK);
        ASSERT_TRUE(wait_for([&] { return state().framesPresented > presented; }));
        EXPECT_TRUE(repaint_shows(window.widget, nx, ny, nx + ww, ny + wh,
                                  [&](int x, int y) { return pattern(x - nx, y - ny); }))
            << "moved by " << move.dx << "," << move.dy;
        picture->Release();
        primary->Release();
    }
}

// GDI on the primary's DC is a write like any other: shown once the DC is
// given back, in the window the clipper names.
TEST(WindowPresentation, DrawingOnThePrimarysDCShowsInTheWindow)
{
    const int wx = 140, wy = 70, ww = 120, wh = 90;
    TestWindow window(wx, wy, ww, wh);
    Session s(window.hwnd(), DDSCL_NORMAL);
    IDirectDrawSurface* primary = s.primary();
    ASSERT_NO_FATAL_FAILURE(ClipPrimaryToWindow(s, primary, window.hwnd()));
    IDirectDrawSurface* picture = s.plain(ww, wh);
    fill_pixels(picture, pattern);
    RECT dest = {wx, wy, wx + ww, wy + wh};
    ASSERT_EQ(primary->Blt(&dest, picture, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    auto shown = [&](int x, int y) { return pattern(x - wx, y - wy); };
    ASSERT_TRUE(screen_shows(wx, wy, wx + ww, wy + wh, shown));

    HDC dc = nullptr;
    ASSERT_EQ(primary->GetDC(&dc), DD_OK);
    const RECT box = {wx + 20, wy + 10, wx + 70, wy + 50};
    HBRUSH brush = CreateSolidBrush(RGB(0x20, 0xC0, 0x60));
    EXPECT_EQ(FillRect(dc, &box, brush), 1);
    DeleteObject(brush);
    EXPECT_TRUE(repaint_shows(window.widget, wx, wy, wx + ww, wy + wh, shown))
        << "not shown while the DC is out";
    ASSERT_EQ(primary->ReleaseDC(dc), DD_OK);
    EXPECT_TRUE(screen_shows(wx, wy, wx + ww, wy + wh, [&](int x, int y) {
        const bool in = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
        return in ? 0x20C060u : shown(x, y);
    }));
    picture->Release();
    primary->Release();
}

// The full-screen picture is the front buffer as it was at the refresh that
// showed the flip or followed the unlock, even while the front is locked
// again or after it is released.
TEST(WindowPresentation, FullScreenPictureOutlivesChangesToTheFront)
{
    DrivenClock clock;
    TestWindow window(40, 30, 200, 150);
    int screenW = gdk_window_get_width(gdk_get_default_root_window());
    int screenH = gdk_window_get_height(gdk_get_default_root_window());
    Session s(window.hwnd(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 32, 60, 0), DD_OK);
    ASSERT_TRUE(wait_for([&] { return window_at(window.widget, 0, 0, screenW, screenH); }));
    IDirectDrawSurface* front = s.primary(1);
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
    back->Release();  // the front holds it

    // Locked again after the refresh that showed the flip.
    fill_pixels(back, pattern);
    ASSERT_EQ(front->Flip(nullptr, 0), DD_OK);
    orva_ddraw_test_pass_refreshes(1);
    auto scaled = [&](std::uint32_t (*source)(int, int)) {
        return [=](int x, int y) {
            return source(nearest(x, 640, screenW), nearest(y, 480, screenH));
        };
    };
    DDSURFACEDESC d = desc108();
    ASSERT_EQ(front->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    paint_locked(d, 0, 0, 640, 480, 0xFF0000);
    EXPECT_TRUE(repaint_shows(window.widget, 0, 0, screenW, screenH, scaled(pattern)));
    ASSERT_EQ(front->Unlock(nullptr), DD_OK);
    orva_ddraw_test_pass_refreshes(1);
    EXPECT_TRUE(screen_shows(0, 0, 64, 64, [](int, int) { return 0xFF0000u; }));

    // Flipped, and released before a refresh could show the flip: the
    // accepted flip is still shown.
    auto mirrored = +[](int x, int y) { return pattern(y, x) ^ 0x808080; };
    fill_pixels(back, mirrored);
    ASSERT_EQ(front->Flip(nullptr, 0), DD_OK);
    EXPECT_EQ(front->Release(), 0u);
    EXPECT_TRUE(repaint_shows(window.widget, 0, 0, screenW, screenH, scaled(mirrored)));
}

}  // namespace

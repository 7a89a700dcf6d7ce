// A game's loop in exclusive full-screen: draw into the back buffer,
// Flip(NULL, DDFLIP_WAIT), pump the messages; the test drives the clock.
// Refresh by refresh, the picture each flip brings is painted in the
// refresh it shows at, before any later refresh begins; none is dropped
// and none is shown twice out of turn.
#include "ddraw_test_support.h"
#include "screen_support.h"

#include <glib/gstdio.h>
#include <gtk/gtk.h>

#include <string>

namespace {

constexpr std::uint32_t kMixed = 0xFFFFFFFF;

// The one colour of a picture, kMixed when it shows more than one.
std::uint32_t single_colour(GdkPixbuf* pixbuf)
{
    if (!pixbuf) return kMixed;
    const int width = gdk_pixbuf_get_width(pixbuf), height = gdk_pixbuf_get_height(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
    auto at = [&](int x, int y) {
        const guchar* p = data + std::size_t(y) * stride + std::size_t(x) * channels;
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    };
    std::uint32_t colour = at(0, 0);
    for (int y = 0; y < height && colour != kMixed; y += 13)
        for (int x = 0; x < width; x += 13)
            if (at(x, y) != colour) colour = kMixed;
    g_object_unref(pixbuf);
    return colour;
}

// What the compositor shows, from its own screenshot tool.
GdkPixbuf* compositor_screenshot()
{
    gchar* folder = g_dir_make_tmp("orva-flip-loop-XXXXXX", nullptr);
    if (!folder) return nullptr;
    gchar* argv[] = {const_cast<gchar*>("weston-screenshooter"), nullptr};
    gint status = 1;
    g_spawn_sync(folder, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr,
                 &status, nullptr);
    GdkPixbuf* shot = nullptr;
    if (GDir* dir = g_dir_open(folder, 0, nullptr)) {
        while (const gchar* name = g_dir_read_name(dir)) {
            gchar* path = g_build_filename(folder, name, nullptr);
            if (!shot) shot = gdk_pixbuf_new_from_file(path, nullptr);
            g_remove(path);
            g_free(path);
        }
        g_dir_close(dir);
    }
    g_rmdir(folder);
    g_free(folder);
    return shot;
}

// The one colour the screen shows, as the display server has it.
std::uint32_t screen_colour()
{
    const char* desktop = g_getenv("ORVA_TEST_DESKTOP");
    if (desktop && std::string(desktop) == "wayland") return single_colour(compositor_screenshot());
    gdk_display_sync(gdk_display_get_default());
    GdkWindow* root = gdk_get_default_root_window();
    return single_colour(gdk_pixbuf_get_from_window(root, 0, 0, gdk_window_get_width(root),
                                                    gdk_window_get_height(root)));
}

void fill(IDirectDrawSurface* surface, std::uint32_t colour)
{
    fill_pixels(surface, [colour](int, int) { return colour; });
}

// Distinct colours, one a picture.
std::uint32_t picture_colour(int k) { return std::uint32_t(0x203040 + k * 0x0B1D07) & 0x00FFFFFFu; }

// A toplevel of the program's, mapped and painted once, wherever a window
// manager or compositor put it.
struct GameWindow {
    GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    int programPaints = 0;

    GameWindow()
    {
        gtk_window_set_default_size(GTK_WINDOW(widget), 200, 150);
        g_signal_connect(widget, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer data) {
                             ++static_cast<GameWindow*>(data)->programPaints;
                             return FALSE;
                         }),
                         this);
        gtk_widget_show(widget);
        EXPECT_TRUE(wait_for([&] { return gtk_widget_get_mapped(widget) && programPaints > 0; }));
    }
    ~GameWindow() { gtk_widget_destroy(widget); }
    HWND hwnd() const { return reinterpret_cast<HWND>(widget); }
};

struct GameLoop : ::testing::Test {
    DrivenClock clock;
    GameWindow window;
    Session s{window.hwnd(), DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN};
    IDirectDrawSurface* front = nullptr;
    IDirectDrawSurface* back = nullptr;

    void SetUp() override
    {
        ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 32, 60, 0), DD_OK);
        front = s.primary(2);
        ASSERT_NE(front, nullptr);
        DDSCAPS caps = {DDSCAPS_BACKBUFFER};
        ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
        fill(front, picture_colour(0));
        orva_ddraw_test_pass_refreshes(1);
        ASSERT_EQ(pump_until_shown(picture_colour(0)), picture_colour(0));
    }
    void TearDown() override
    {
        if (back) back->Release();
        if (front) front->Release();
    }

    // The game's message pump, until the window shows `colour` or the
    // deadline passes; what it shows then.
    std::uint32_t pump_until_shown(std::uint32_t colour)
    {
        std::uint32_t shown = kMixed;
        wait_for([&] { return (shown = screen_colour()) == colour; });
        return shown;
    }
};

TEST_F(GameLoop, EachFlipIsPaintedInTheRefreshItShowsAtAndNoneIsDropped)
{
    constexpr int kPictures = 12;
    unsigned long dueAt = 0;  // the refresh the last flip shows at
    for (int k = 1; k <= kPictures; ++k) {
        SCOPED_TRACE(::testing::Message() << "picture " << k);
        fill(back, picture_colour(k));
        const unsigned long before = orva_ddraw_test_refresh();
        ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
        const unsigned long after = orva_ddraw_test_refresh();
        if (k == 1) {
            EXPECT_EQ(after, before) << "nothing was pending: the flip does not wait";
        } else {
            // The wait let exactly the refresh of the flip before begin.
            EXPECT_EQ(after, dueAt);
            EXPECT_EQ(pump_until_shown(picture_colour(k - 1)), picture_colour(k - 1));
            EXPECT_EQ(orva_ddraw_test_refresh(), after) << "painted only in a later refresh";
        }
        dueAt = after + 1;
    }
    // The last one shows at the next refresh.
    orva_ddraw_test_pass_refreshes(1);
    EXPECT_EQ(pump_until_shown(picture_colour(kPictures)), picture_colour(kPictures));
}

// A loop slower than the display: refreshes pass between its flips, and
// each picture is still painted once its refresh comes, the newest last.
TEST_F(GameLoop, ASlowLoopStillShowsEachPictureInItsRefresh)
{
    for (int k = 1; k <= 6; ++k) {
        SCOPED_TRACE(::testing::Message() << "picture " << k);
        fill(back, picture_colour(k));
        ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
        EXPECT_EQ(screen_colour(), picture_colour(k - 1)) << "shown before its refresh";
        orva_ddraw_test_pass_refreshes(unsigned(k % 3 + 1));
        EXPECT_EQ(pump_until_shown(picture_colour(k)), picture_colour(k));
    }
}

}  // namespace

#include "gui_session.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>

// X11's macros come last: they clash with names in the headers above.
#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace {

class TestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// A bounded round: a test that redraws continuously always has events
// pending, and the caller's condition must still be looked at.
void PumpOnce()
{
    for (int i = 0; i < 16 && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
    if (wxTheApp) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

}  // namespace

void PumpPending()
{
    for (int i = 0; i < 5; ++i) PumpOnce();
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        PumpOnce();
        if (condition()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void PumpFor(std::chrono::milliseconds span)
{
    PumpUntil([] { return false; }, span);
}

ScreenImage GrabScreen(int x, int y, int width, int height)
{
    ScreenImage image;
    image.x = x;
    image.y = y;
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, x, y, width, height);
    if (!pixbuf) return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * height);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const guchar* p = data + row * stride + col * channels;
            image.pixels[std::size_t(row) * width + col] =
                (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    g_object_unref(pixbuf);
    return image;
}

ScreenImage GrabWholeScreen()
{
    GdkWindow* root = gdk_get_default_root_window();
    return GrabScreen(0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
}

unsigned long XWindowOf(wxWindow* window)
{
    GtkWidget* widget = static_cast<GtkWidget*>(window->GetHandle());
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    return gdkWindow ? gdk_x11_window_get_xid(gdkWindow) : 0;
}

int RunCommand(const std::string& command) { return std::system(command.c_str()); }

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new TestApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) return 2;
    // Deferred deletions and idle processing need an active loop.
    std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
    wxEventLoopBase::SetActive(loop.get());
    const int result = RUN_ALL_TESTS();
    wxEventLoopBase::SetActive(nullptr);
    loop.reset();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

// A game's loop in exclusive full-screen, on the wall clock: draw into the
// back buffer, Flip(NULL, DDFLIP_WAIT), pump the messages, then read the
// screen back from the X server. Each picture has a colour of its own, so
// the screen tells which flip it shows. Beside the loop's rate: the mean
// lag from each Flip's return to the first time the screen shows its picture,
// beside its bound (bound_ms: one refresh; a flip shows at the next one);
// the share of pictures seen in the refresh they belong to (on_time_%:
// within two refreshes of the return), one refresh later (late_1_%), later
// still (late_more_%), and never (dropped_%).
#include <benchmark/benchmark.h>

#include <ddraw.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "bench_modes.h"
#include "ratio_table.h"

#include <gtk/gtk.h>

namespace {

using Clock = std::chrono::steady_clock;

void Pump()
{
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

// Picture k's colour, and back from a colour to k: 24 bits of a counter.
std::uint32_t ColourOf(std::uint32_t k) { return (k * 0x9E3779u + 0x123456u) & 0xFFFFFFu; }

// The pixel at the middle of the screen, from the X server.
std::uint32_t ScreenPixel()
{
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, gdk_window_get_width(root) / 2,
                                                   gdk_window_get_height(root) / 2, 1, 1);
    if (!pixbuf) return 0xFFFFFFFFu;
    const guchar* p = gdk_pixbuf_read_pixels(pixbuf);
    const std::uint32_t colour = (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    g_object_unref(pixbuf);
    return colour;
}

struct FullScreenSession {
    explicit FullScreenSession(const BenchMode& mode)
    {
        window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(window), 320, 240);
        gtk_widget_show(window);
        const auto end = Clock::now() + std::chrono::seconds(10);
        while (!gtk_widget_get_mapped(window) && Clock::now() < end) Pump();
        IDirectDraw* object = nullptr;
        if (FAILED(DirectDrawCreate(NULL, &object, NULL)) || !object) return;
        object->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&directDraw));
        object->Release();
        if (!directDraw) return;
        HWND handle = reinterpret_cast<HWND>(window);
        directDraw->SetCooperativeLevel(handle, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
        directDraw->SetDisplayMode(mode.width, mode.height, mode.bpp, 60, 0);
        DDSURFACEDESC description;
        std::memset(&description, 0, sizeof description);
        description.dwSize = 108;
        description.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        description.dwBackBufferCount = 2;
        directDraw->CreateSurface(&description, &front, NULL);
        if (!front) return;
        DDSCAPS caps = {DDSCAPS_BACKBUFFER};
        front->GetAttachedSurface(&caps, &back);
        // Until the window covers the screen and shows the front buffer.
        Fill(front, 0);
        while (Clock::now() < end && ScreenPixel() != ColourOf(0)) Pump();
    }
    ~FullScreenSession()
    {
        if (back) back->Release();
        if (front) front->Release();
        if (directDraw) directDraw->Release();
        gtk_widget_destroy(window);
        Pump();
    }
    bool ready() const { return back != nullptr; }

    // The game's drawing: the whole back buffer in one colour.
    static void Fill(IDirectDrawSurface* surface, std::uint32_t k)
    {
        DDBLTFX fx;
        std::memset(&fx, 0, sizeof fx);
        fx.dwSize = sizeof fx;
        fx.dwFillColor = ColourOf(k);
        surface->Blt(NULL, NULL, NULL, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
    }

    GtkWidget* window = nullptr;
    IDirectDraw2* directDraw = nullptr;
    IDirectDrawSurface* front = nullptr;
    IDirectDrawSurface* back = nullptr;
};

void RegisterGameLoop(const BenchMode& mode)
{
    const std::string name = "game loop full-screen/" + ModeName(mode) + "/2 back buffers";
    benchmark::RegisterBenchmark(
        name.c_str(),
        [mode](benchmark::State& state) {
            FullScreenSession session(mode);
            if (!session.ready()) return state.SkipWithError("no session");
            constexpr double kRefreshMs = 1000.0 / 60;
            std::vector<Clock::time_point> flipped{Clock::now()};
            std::vector<bool> seen{true};
            std::uint32_t newestSeen = 0;
            double lagMs = 0;
            std::size_t measured = 0, onTime = 0, oneLate = 0;
            for (auto _ : state) {
                const std::uint32_t k = std::uint32_t(flipped.size());
                FullScreenSession::Fill(session.back, k);
                // Timed from the flip's acceptance: with DDFLIP_WAIT the call
                // first waits for the flip before it to show.
                session.front->Flip(NULL, DDFLIP_WAIT);
                flipped.push_back(Clock::now());
                seen.push_back(false);
                Pump();
                const std::uint32_t pixel = ScreenPixel();
                const auto now = Clock::now();
                // The newest pictures first: the one shown is at most a few flips old.
                for (std::uint32_t j = k; j > newestSeen && k - j < 8; --j) {
                    if (ColourOf(j) != pixel) continue;
                    seen[j] = true;
                    newestSeen = j;
                    const double lag =
                        std::chrono::duration<double, std::milli>(now - flipped[j]).count();
                    lagMs += lag;
                    ++measured;
                    if (lag <= 2 * kRefreshMs)
                        ++onTime;
                    else if (lag <= 3 * kRefreshMs)
                        ++oneLate;
                    break;
                }
            }
            std::size_t dropped = 0;
            for (std::uint32_t j = 1; j < newestSeen; ++j) dropped += !seen[j];
            const double pictures = std::max<double>(1, newestSeen);
            state.counters["lag_ms"] = measured ? lagMs / double(measured) : 0;
            state.counters["bound_ms"] = kRefreshMs;
            state.counters["dropped_%"] = 100.0 * double(dropped) / pictures;
            const double shown = double(std::max<std::size_t>(measured, 1));
            state.counters["on_time_%"] = 100.0 * double(onTime) / shown;
            state.counters["late_1_%"] = 100.0 * double(oneLate) / shown;
            state.counters["late_more_%"] = 100.0 * double(measured - onTime - oneLate) / shown;
        })
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond)
        ->MinTime(2.0);
}

}  // namespace

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    RegisterGameLoop({1920, 1080, 32});
    RegisterGameLoop({640, 480, 32});
    return RunBenchmarksWithTable(argc, argv);
}

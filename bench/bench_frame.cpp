// The test's whole redraw, through the program's own DDFlipTestWindow and the
// real libddraw.so: OnPaint called in a loop without the event loop, so what
// the X server does with the picture is left out; the windowed presentation
// and the screen paint are measured on their own beside it.
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <ddraw_test_hooks.h>
#include <windows.h>

#include "bench_modes.h"
#include "flip_test_window.h"
#include "ratio_table.h"

// X11's macros come last: they clash with names in the headers above.
#include <gdk/gdk.h>
#include <gtk/gtk.h>

namespace {

class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

void PumpOnce()
{
    for (int i = 0; i < 16 && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
}

// Runs the event loop until condition() holds or the deadline passes.
bool PumpUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds deadline = std::chrono::seconds(10))
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        PumpOnce();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

unsigned long FramesPainted()
{
    OrvaDDrawState state;
    orva_ddraw_test_get_state(&state);
    return state.framesPainted;
}

// Waits until the layer has painted a picture into some window once more.
bool PumpUntilPainted()
{
    const unsigned long before = FramesPainted();
    return PumpUntil([before] { return FramesPainted() > before; });
}

void CloseAndCollect(wxFrame* window)
{
    window->Close(true);
    for (int i = 0; i < 10; ++i) PumpOnce();
}

// Created as RunFlipTest creates it: constructed, shown, session started;
// then the event loop runs until the first picture is on the screen.
DDFlipTestWindow* OpenTestWindow(const BenchMode& mode, int backBuffers, bool fullscreen)
{
    auto* window = new DDFlipTestWindow("DDraw Flipping test", wxSize(mode.width, mode.height),
                                        mode.bpp, 60, backBuffers, fullscreen, false, nullptr);
    window->Show(true);
    window->InitDirectDraw();
    PumpUntilPainted();
    return window;
}

// The screen the full-screen picture is converted into.
BenchMode Screen()
{
    GdkRectangle area{};
    gdk_monitor_get_geometry(gdk_display_get_primary_monitor(gdk_display_get_default()), &area);
    return {std::uint32_t(area.width), std::uint32_t(area.height), 32};
}

void RegisterRedraw(const BenchMode& mode, int backBuffers, bool fullscreen)
{
    const int drawn = fullscreen ? std::min(backBuffers, 4) : 0;
    // The pattern buffer, every surface drawn and the GDI image of every GDI
    // pattern, once each; in full-screen also the front buffer converted
    // into the screen's picture once. A windowed test draws into an
    // off-screen surface of the desktop's format.
    const BenchMode drawnMode = fullscreen ? mode : BenchMode{mode.width, mode.height, 32};
    const std::size_t bound = SurfaceBytes(drawnMode) * std::size_t(2 + 2 * drawn) +
                              (fullscreen ? SurfaceBytes(Screen()) : 0);
    const std::string name = fullscreen ? "redraw full-screen/" + ModeName(mode) + "/" +
                                              std::to_string(backBuffers) + " back buffers"
                                        : "redraw windowed/" + ModeName(mode);
    RegisterWithBound(name, bound, [mode, backBuffers, fullscreen](benchmark::State& state) {
        DDFlipTestWindow* window = OpenTestWindow(mode, backBuffers, fullscreen);
        // wx keeps the paint event's constructor to itself; its class info makes one.
        std::unique_ptr<wxObject> event(wxCLASSINFO(wxPaintEvent)->CreateObject());
        auto& paint = static_cast<wxPaintEvent&>(*event);
        for (auto _ : state) window->OnPaint(paint);
        CloseAndCollect(window);
    });
}

// A windowed session of its own in a plain frame, presenting an off-screen
// surface as the test does: a blit into the clipped primary.
struct WindowedSession {
    explicit WindowedSession(const BenchMode& mode)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "presentation", wxDefaultPosition, wxDefaultSize,
                            wxDEFAULT_FRAME_STYLE & ~wxRESIZE_BORDER);
        frame->SetClientSize(mode.width, mode.height);
        frame->Show(true);
        PumpUntil([this] { return frame->IsShownOnScreen(); });
        handle = reinterpret_cast<HWND>(frame->GetHandle());

        IDirectDraw* object = nullptr;
        if (FAILED(DirectDrawCreate(NULL, &object, NULL)) || !object) return;
        object->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&directDraw));
        object->Release();
        if (!directDraw) return;
        directDraw->SetCooperativeLevel(handle, DDSCL_NORMAL);
        DDSURFACEDESC description;
        std::memset(&description, 0, sizeof description);
        description.dwSize = 108;
        description.dwFlags = DDSD_CAPS;
        description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        directDraw->CreateSurface(&description, &primary, NULL);
        directDraw->CreateClipper(0, &clipper, NULL);
        if (!primary || !clipper) return;
        clipper->SetHWnd(0, handle);
        primary->SetClipper(clipper);
        std::memset(&description, 0, sizeof description);
        description.dwSize = 108;
        description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
        description.dwWidth = mode.width;
        description.dwHeight = mode.height;
        description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        directDraw->CreateSurface(&description, &drawSurface, NULL);
        source = {0, 0, LONG(mode.width), LONG(mode.height)};
        POINT origin = {0, 0};
        ::ClientToScreen(handle, &origin);
        ::GetClientRect(handle, &destination);
        ::OffsetRect(&destination, origin.x, origin.y);
    }

    ~WindowedSession()
    {
        if (drawSurface) drawSurface->Release();
        if (primary) primary->Release();
        if (clipper) clipper->Release();
        if (directDraw) directDraw->Release();
        CloseAndCollect(frame);
    }

    bool ready() const { return drawSurface != nullptr; }

    // The blit alone: where the window is was found once, above, as the
    // program finds it before each blit.
    HRESULT Present() { return primary->Blt(&destination, drawSurface, &source, DDBLT_WAIT, NULL); }

    wxFrame* frame = nullptr;
    HWND handle = nullptr;
    IDirectDraw2* directDraw = nullptr;
    IDirectDrawSurface* primary = nullptr;
    IDirectDrawSurface* drawSurface = nullptr;
    IDirectDrawClipper* clipper = nullptr;
    RECT source{};
    RECT destination{};
};

void RegisterWindowedPresentation(const BenchMode& mode)
{
    const BenchMode frame{mode.width, mode.height, 32};
    RegisterWithBound("present windowed/" + ModeName(frame), SurfaceBytes(frame),
                      [mode](benchmark::State& state) {
                          WindowedSession session(mode);
                          if (!session.ready()) return state.SkipWithError("no session");
                          for (auto _ : state) {
                              if (FAILED(session.Present()))
                                  return state.SkipWithError("Blt failed");
                          }
                      });
    // What the X server is handed: the draw handler paints the picture, and
    // the server has done with it when the round trip returns.
    RegisterWithBound("screen paint windowed/" + ModeName(frame), SurfaceBytes(frame),
                      [mode](benchmark::State& state) {
                          WindowedSession session(mode);
                          if (!session.ready() || FAILED(session.Present()))
                              return state.SkipWithError("no session");
                          PumpUntilPainted();
                          auto* widget = static_cast<GtkWidget*>(session.frame->GetHandle());
                          GdkWindow* window = gtk_widget_get_window(widget);
                          const unsigned long before = FramesPainted();
                          for (auto _ : state) {
                              gdk_window_invalidate_rect(window, nullptr, TRUE);
                              G_GNUC_BEGIN_IGNORE_DEPRECATIONS
                              gdk_window_process_updates(window, TRUE);
                              G_GNUC_END_IGNORE_DEPRECATIONS
                              gdk_display_sync(gdk_window_get_display(window));
                          }
                          if (FramesPainted() == before)
                              state.SkipWithError("the picture was never painted");
                      });
}

}  // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new BenchApp);
    int wxArgc = 1;
    if (!wxEntryStart(wxArgc, argv) || !wxTheApp->CallOnInit()) return 2;
    // Deferred deletions and idle processing need an active loop.
    std::unique_ptr<wxEventLoopBase> loop(wxTheApp->GetTraits()->CreateEventLoop());
    wxEventLoopBase::SetActive(loop.get());

    // Full-screen modes up to the screen's size; run-benchmarks.sh gives the
    // largest ones a screen of their own.
    const BenchMode screen = Screen();
    for (const BenchMode& mode : kBenchModes) {
        if (mode.width > screen.width || mode.height > screen.height) continue;
        for (int backBuffers : {0, 1, 4}) RegisterRedraw(mode, backBuffers, true);
        if (mode.bpp == 32 && mode.width >= 1920) RegisterRedraw(mode, 10, true);
    }
    RegisterRedraw({640, 480, 32}, 0, false);
    RegisterWindowedPresentation({640, 480, 32});

    const int result = RunBenchmarksWithTable(argc, argv);
    wxEventLoopBase::SetActive(nullptr);
    loop.reset();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}

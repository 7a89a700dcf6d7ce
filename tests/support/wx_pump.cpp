#include "wx_pump.h"

#include <thread>

#include <wx/app.h>

#include <gtk/gtk.h>

namespace {

// Bounded: a running test window always has its next redraw pending, so
// "until nothing is pending" would never end, and the caller's condition
// must still be looked at.
void PumpOnce()
{
    for (int i = 0; i < 16 && gtk_events_pending(); ++i) gtk_main_iteration_do(FALSE);
    if (!wxTheApp) return;
    wxTheApp->ProcessPendingEvents();
    for (int i = 0; i < 64 && wxTheApp->ProcessIdle(); ++i) {
    }
}

}  // namespace

void PumpPending()
{
    for (int i = 0; i < 5; ++i) PumpOnce();
}

bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline)
{
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        PumpOnce();
        if (done()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void PumpFor(std::chrono::milliseconds span)
{
    PumpUntil([] { return false; }, span);
}

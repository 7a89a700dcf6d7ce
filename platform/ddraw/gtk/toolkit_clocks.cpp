/*
 * Runs callbacks from the GTK main loop at refresh times. The timer is a GLib source that fires at
 * the time last given to callAt; the frame clock passes on the start of each frame of the window
 * it follows. Both hand GLib a bare pointer to themselves, so their destructors detach them before
 * the object goes.
 */
#include "toolkit_clocks.h"

#include "widget_of.h"

namespace orva_ddraw {

GtkRefreshTimer::GtkRefreshTimer(std::function<void()> onTime) : onTime_(std::move(onTime))
{
    // Static because GLib keeps the pointer. With no prepare or check function, the ready time
    // alone makes the source fire.
    static GSourceFuncs funcs = {nullptr,
                                 nullptr,
                                 [](GSource*, GSourceFunc callback, gpointer data) {
                                     return callback ? callback(data) : G_SOURCE_REMOVE;
                                 },
                                 nullptr,
                                 nullptr,
                                 nullptr};
    tick_ = g_source_new(&funcs, sizeof(GSource));
    // Below the toolkit's redraws: a program slower than the refresh
    // rate must still get its windows painted. A late tick loses
    // nothing, the refreshes it missed are counted from the clock.
    g_source_set_priority(tick_, GDK_PRIORITY_REDRAW + 10);
    g_source_set_callback(tick_, onTick, this, nullptr);
    g_source_attach(tick_, nullptr);
}

GtkRefreshTimer::~GtkRefreshTimer()
{
    // Destroying takes the source off the main loop, so no tick arrives later; the unref gives
    // back the reference from g_source_new.
    g_source_destroy(tick_);
    g_source_unref(tick_);
}

// Microseconds on the g_get_monotonic_time clock; -1 stops the ticks. A time that has passed stays
// set, so onTime_ must set a new one or the source fires again at the next turn of the loop.
void GtkRefreshTimer::callAt(std::int64_t micros) { g_source_set_ready_time(tick_, micros); }

gboolean GtkRefreshTimer::onTick(gpointer data)
{
    static_cast<GtkRefreshTimer*>(data)->onTime_();
    return G_SOURCE_CONTINUE;
}

GtkFrameClock::GtkFrameClock(std::function<void(std::int64_t, std::int64_t)> onFrame)
    : onFrame_(std::move(onFrame))
{
}

// True when the clock followed has changed, including to none; false when it is the same one.
bool GtkFrameClock::follow(HWND window)
{
    GtkWidget* widget = widget_of(window);
    GdkFrameClock* clock = widget ? gtk_widget_get_frame_clock(widget) : nullptr;
    if (clock == clock_) return false;
    unfollow();
    if (!clock) return true;
    // The reference keeps the clock valid for unfollow even if its window is destroyed first.
    clock_ = GDK_FRAME_CLOCK(g_object_ref(clock));
    handler_ = g_signal_connect(clock, "before-paint", G_CALLBACK(onFrame), this);
    return true;
}

void GtkFrameClock::unfollow()
{
    if (!clock_) return;
    g_signal_handler_disconnect(clock_, handler_);
    g_object_unref(clock_);
    clock_ = nullptr;
    handler_ = 0;
}

void GtkFrameClock::onFrame(GdkFrameClock* clock, gpointer data)
{
    const std::int64_t frameTime = gdk_frame_clock_get_frame_time(clock);
    gint64 interval = 0, presented = 0;
    gdk_frame_clock_get_refresh_info(clock, frameTime, &interval, &presented);
    static_cast<GtkFrameClock*>(data)->onFrame_(frameTime, interval);
}

}  // namespace orva_ddraw

// The clocks the refreshes run on in a GTK process: a timer in the main
// loop, and a window's GDK frame clock.
#pragma once

#include "display.h"

#include <gtk/gtk.h>

namespace orva_ddraw {

class GtkRefreshTimer final : public RefreshTimer {
public:
    explicit GtkRefreshTimer(std::function<void()> onTime);
    ~GtkRefreshTimer() override;
    GtkRefreshTimer(const GtkRefreshTimer&) = delete;
    GtkRefreshTimer& operator=(const GtkRefreshTimer&) = delete;

    void callAt(std::int64_t micros) override;

private:
    static gboolean onTick(gpointer data);

    std::function<void()> onTime_;
    GSource* tick_ = nullptr;
};

class GtkFrameClock final : public FrameClock {
public:
    explicit GtkFrameClock(std::function<void(std::int64_t, std::int64_t)> onFrame);
    ~GtkFrameClock() override { unfollow(); }
    GtkFrameClock(const GtkFrameClock&) = delete;
    GtkFrameClock& operator=(const GtkFrameClock&) = delete;

    bool follow(HWND window) override;

private:
    void unfollow();
    static void onFrame(GdkFrameClock* clock, gpointer data);

    std::function<void(std::int64_t, std::int64_t)> onFrame_;
    GdkFrameClock* clock_ = nullptr;
    gulong handler_ = 0;
};

}  // namespace orva_ddraw

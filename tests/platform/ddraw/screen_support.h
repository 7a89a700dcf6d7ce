// Real GTK windows under Xvfb for the presentation tests: waiting on the
// main loop with a deadline, the layer's state, and the screen as the X
// server has it, compared pixel by pixel.
#pragma once

#include "ddraw_test_support.h"
#include "main_loop_wait.h"
#include "screen_image.h"

#include <gtk/gtk.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

// Runs the main loop until done() holds or the deadline passes.
inline bool wait_for(const std::function<bool()>& done)
{
    return WaitOnMainLoop(done, std::chrono::seconds(15));
}

inline OrvaDDrawState state()
{
    OrvaDDrawState s;
    orva_ddraw_test_get_state(&s);
    return s;
}

inline bool window_at(GtkWidget* window, int x, int y, int w, int h)
{
    GdkWindow* gdk = gtk_widget_get_window(window);
    if (!gdk || !gtk_widget_get_mapped(window)) return false;
    int ox, oy;
    gdk_window_get_origin(gdk, &ox, &oy);
    GtkAllocation a;
    gtk_widget_get_allocation(window, &a);
    return ox == x && oy == y && a.width == w && a.height == h;
}

// The whole screen as the X server has it, one 0x00RRGGBB word per pixel.
using Screenshot = ScreenImage;

// Counts the screen pixels in rect that differ from expected(x, y).
inline int mismatches(const Screenshot& shot, int x0, int y0, int x1, int y1,
                      const std::function<std::uint32_t(int, int)>& expected, std::string* first)
{
    int wrong = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (shot.at(x, y) != expected(x, y) && wrong++ == 0 && first) {
                char text[96];
                std::snprintf(text, sizeof text, "at %d,%d got %06x expected %06x", x, y,
                              shot.at(x, y), expected(x, y));
                *first = text;
            }
    return wrong;
}

// Waits until the screen shows expected over the rectangle.
inline ::testing::AssertionResult screen_shows(
    int x0, int y0, int x1, int y1, const std::function<std::uint32_t(int, int)>& expected)
{
    std::string first;
    int wrong = -1;
    bool ok = wait_for([&] {
        gdk_display_sync(gdk_display_get_default());
        Screenshot shot = GrabWholeScreen();
        if (shot.pixels.empty()) return false;
        wrong = mismatches(shot, x0, y0, x1, y1, expected, &first);
        return wrong == 0;
    });
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels wrong, first " << first;
}

inline int nearest(int d, int srcSize, int dstSize)
{
    return int((std::int64_t(2 * d + 1) * srcSize - 1) / (2 * std::int64_t(dstSize)));
}

struct TestWindow {
    GtkWidget* widget;
    int programPaints = 0;

    TestWindow(int x, int y, int w, int h)
    {
        widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(widget), w, h);
        gtk_window_move(GTK_WINDOW(widget), x, y);
        // The program's own paint handler, as a wx paint handler would be.
        g_signal_connect(widget, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer data) {
                             ++static_cast<TestWindow*>(data)->programPaints;
                             return FALSE;
                         }),
                         this);
        gtk_widget_show(widget);
        EXPECT_TRUE(wait_for([&] { return window_at(widget, x, y, w, h) && programPaints > 0; }));
    }
    ~TestWindow() { gtk_widget_destroy(widget); }
    HWND hwnd() const { return reinterpret_cast<HWND>(widget); }
};

// Makes the layer paint the window once more, then reads the screen once.
inline ::testing::AssertionResult repaint_shows(
    GtkWidget* widget, int x0, int y0, int x1, int y1,
    const std::function<std::uint32_t(int, int)>& expected)
{
    const unsigned long painted = state().framesPainted;
    gtk_widget_queue_draw(widget);
    if (!wait_for([&] { return state().framesPainted > painted; }))
        return ::testing::AssertionFailure() << "the layer did not paint the window again";
    gdk_display_sync(gdk_display_get_default());
    std::string first;
    int wrong = mismatches(GrabWholeScreen(), x0, y0, x1, y1, expected, &first);
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " pixels wrong, first " << first;
}

// The scan-out clock moves only when the test lets refreshes pass.
struct DrivenClock {
    DrivenClock() { orva_ddraw_test_drive_clock(TRUE); }
    ~DrivenClock() { orva_ddraw_test_drive_clock(FALSE); }
};

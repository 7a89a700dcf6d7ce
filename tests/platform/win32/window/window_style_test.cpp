// Styles and outer size of real top-level windows, as the window manager
// (or the compositor) sees them.
#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "main_loop_wait.h"
#include "win32/dialog.h"
#include "win32/user.h"

namespace {

HWND AsHwnd(GtkWidget* widget) { return reinterpret_cast<HWND>(widget); }

class TopLevel : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display";
        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        // The dialog hint gives the extended style test a starting point other than NORMAL, so
        // that a change of the hint can be seen.
        gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_DIALOG);
        gtk_window_set_default_size(GTK_WINDOW(window_), 320, 240);
        gtk_container_add(GTK_CONTAINER(window_), gtk_label_new("contents"));
        gtk_widget_show_all(window_);
        ASSERT_TRUE(WaitOnMainLoop([&] { return gtk_widget_get_mapped(window_); }));
    }
    void TearDown() override
    {
        if (window_ != nullptr) gtk_widget_destroy(window_);
    }
    // Created anew for each test, so a style changed by one test does not reach the next.
    GtkWidget* window_ = nullptr;
};

TEST_F(TopLevel, ThickFrameDecidesWhetherTheWindowCanBeResized)
{
    const HWND hwnd = AsHwnd(window_);
    // The style read here is the baseline: the test clears one bit of it and later writes the
    // whole value back.
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    EXPECT_TRUE(style & WS_THICKFRAME);
    EXPECT_TRUE(style & WS_VISIBLE);
    // SetWindowLongPtrW returns the previous value, so a successful call gives back the untouched
    // style. The cleared bit must then show both in GTK's resizable flag and in the style read
    // back.
    EXPECT_EQ(SetWindowLongPtrW(hwnd, GWL_STYLE, style & ~WS_THICKFRAME), style);
    EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(window_)));
    EXPECT_FALSE(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_THICKFRAME);
    SetWindowLongPtrW(hwnd, GWL_STYLE, style);
    EXPECT_TRUE(gtk_window_get_resizable(GTK_WINDOW(window_)));
}

TEST_F(TopLevel, AppWindowIsANormalWindowAndTheStyleIsKept)
{
    const HWND hwnd = AsHwnd(window_);
    // Here 0 is the previous extended style, not a failure; the next line proves that the new
    // value was stored.
    EXPECT_EQ(SetWindowLongPtrW(hwnd, GWL_EXSTYLE, WS_EX_APPWINDOW), 0);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_EXSTYLE), WS_EX_APPWINDOW);
    EXPECT_EQ(gtk_window_get_type_hint(GTK_WINDOW(window_)), GDK_WINDOW_TYPE_HINT_NORMAL);
}

TEST(WindowPosition, OuterSizeIsWhatTheUserSees)
{
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    const bool x11 = g_strcmp0(G_OBJECT_TYPE_NAME(gdk_display_get_default()), "GdkX11Display") == 0;
    if (!x11) GTEST_SKIP() << "the compositor's case is checked on orvatest's dialog";
    // Fixed size from the start: a manager frames such a window without a
    // resize handle.
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_resizable(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), 320, 240);
    gtk_container_add(GTK_CONTAINER(window), gtk_label_new("contents"));
    gtk_widget_show_all(window);
    const char* desktop = std::getenv("ORVA_TEST_DESKTOP");
    // Only the value "wm" promises a window manager. Without one no frame ever appears, and
    // waiting for it would run into the deadline.
    const bool managed = desktop != nullptr && std::string(desktop) == "wm";
    // The extents cover the window together with the manager's frame; they stay 0x0 until the
    // window has a GdkWindow.
    auto frame = [&] {
        GdkRectangle extents{};
        if (gtk_widget_get_window(window) != nullptr)
            gdk_window_get_frame_extents(gtk_widget_get_window(window), &extents);
        return extents;
    };
    // A window manager frames a window some time after it is shown.
    ASSERT_TRUE(WaitOnMainLoop([&] {
        // A frame taller than the window inside it means that the title bar has been added.
        // Resizing before that would test the size of a window that has no frame yet.
        return gtk_widget_get_mapped(window) &&
               (!managed || frame().height > gdk_window_get_height(gtk_widget_get_window(window)));
    }));
    // SWP_NOMOVE makes the two zeros meaningless, so only the size is applied. It is the outer
    // size: with a title bar 30 pixels high, for example, 270 of the 300 rows would remain for the
    // contents.
    ASSERT_TRUE(SetWindowPos(AsHwnd(window), nullptr, 0, 0, 400, 300,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
    EXPECT_TRUE(WaitOnMainLoop([&] { return frame().width == 400 && frame().height == 300; }))
        << frame().width << "x" << frame().height;
    gtk_widget_destroy(window);
}

TEST(WindowStyle, HandlesThatAreNoTopLevelWindowAreRefused)
{
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    GtkWidget* button = gtk_button_new();
    // A new widget starts with a floating reference. No container takes this one, so the test
    // sinks it and owns the button until the unref at the end.
    g_object_ref_sink(button);
    // The button is a real widget but not a toplevel, so a check for null or for a widget alone
    // would let it through.
    for (HWND hwnd : {HWND(nullptr), AsHwnd(button)}) {
        EXPECT_EQ(SetWindowLongPtrW(hwnd, GWL_STYLE, 0), 0);
        EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_EXSTYLE), 0);
        EXPECT_FALSE(SetWindowPos(hwnd, nullptr, 0, 0, 10, 10, SWP_NOMOVE));
    }
    g_object_unref(button);
}

}  // namespace

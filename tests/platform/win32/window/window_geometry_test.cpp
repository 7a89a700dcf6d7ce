// Geometry and enabled state of real GTK windows in the test's own X server.
#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "main_loop_wait.h"
#include "win32/gdi.h"
#include "win32/user.h"

namespace {

// A handle is the GtkWidget pointer itself under another type, so the tests can pass a widget, or
// as NotAWindow does a plain GObject, straight to the calls.
HWND AsHwnd(GtkWidget* widget) { return reinterpret_cast<HWND>(widget); }

// A 320x240 top-level window at (200, 150) holding, inside a GtkFixed, a
// button (no window of its own) at (30, 40) and an event box with a window
// of its own at (100, 120).
class PlacedWindow : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs an X display";
        window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
        gtk_window_set_default_size(GTK_WINDOW(window_), 320, 240);
        gtk_window_move(GTK_WINDOW(window_), 200, 150);
        GtkWidget* fixed = gtk_fixed_new();
        button_ = gtk_button_new_with_label("B");
        gtk_widget_set_size_request(button_, 80, 44);
        gtk_fixed_put(GTK_FIXED(fixed), button_, 30, 40);
        box_ = gtk_event_box_new();
        gtk_event_box_set_visible_window(GTK_EVENT_BOX(box_), TRUE);
        gtk_widget_set_size_request(box_, 50, 60);
        gtk_fixed_put(GTK_FIXED(fixed), box_, 100, 120);
        gtk_container_add(GTK_CONTAINER(window_), fixed);
        gtk_widget_show_all(window_);
        // Showing and moving only ask the X server; the final size and place arrive later as
        // events. The tests compare exact numbers, so they may start only once the origin and both
        // widths have settled. The null check comes first because the origin can only be asked of
        // an existing GdkWindow.
        ASSERT_TRUE(WaitOnMainLoop([&] {
            int x = 0, y = 0;
            GdkWindow* w = gtk_widget_get_window(window_);
            if (w == nullptr || !gtk_widget_get_mapped(box_)) return false;
            gdk_window_get_origin(w, &x, &y);
            return x == 200 && y == 150 && gtk_widget_get_allocated_width(window_) == 320 &&
                   gtk_widget_get_allocated_width(box_) == 50;
        })) << "window mapped at its place";
    }
    // GoogleTest runs this even after a failed assertion in SetUp, so window_ may still be null
    // here.
    void TearDown() override
    {
        if (window_ != nullptr) gtk_widget_destroy(window_);
    }

    GtkWidget* window_ = nullptr;
    // The button and the box belong to the container that holds them and go away with window_, so
    // neither is destroyed on its own.
    GtkWidget* button_ = nullptr;
    GtkWidget* box_ = nullptr;
};

TEST_F(PlacedWindow, ClientRectIsTheAllocationAtTheOrigin)
{
    // The button draws on an enclosing window, so its row passes only if the size comes from the
    // widget's allocation and not from that window, which would give 320x240.
    const struct {
        GtkWidget* widget;
        LONG width, height;
    } rows[] = {{window_, 320, 240}, {button_, 80, 44}, {box_, 50, 60}};
    for (const auto& row : rows) {
        // The 7s make sure that the zeros found in left and top were written by the call.
        RECT r{7, 7, 7, 7};
        ASSERT_TRUE(GetClientRect(AsHwnd(row.widget), &r));
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        EXPECT_EQ(r.right, row.width);
        EXPECT_EQ(r.bottom, row.height);
    }
}

TEST_F(PlacedWindow, ClientToScreenAddsTheWidgetsPlaceOnTheScreen)
{
    // The button's offset adds to the window's place: 200 + 30 + 3 = 233 and 150 + 40 + 4 = 194.
    // The box has a window of its own, whose origin already includes the offset, so adding its
    // allocation again would give 400 instead of 300. Points outside the client area, such as (-5,
    // 7), convert in the same way.
    const struct {
        GtkWidget* widget;
        POINT in, out;
    } rows[] = {{window_, {0, 0}, {200, 150}},
                {window_, {-5, 7}, {195, 157}},
                {button_, {0, 0}, {230, 190}},
                {button_, {3, 4}, {233, 194}},
                {box_, {0, 0}, {300, 270}}};
    for (const auto& row : rows) {
        POINT p = row.in;
        ASSERT_TRUE(ClientToScreen(AsHwnd(row.widget), &p));
        EXPECT_EQ(p.x, row.out.x);
        EXPECT_EQ(p.y, row.out.y);
    }
}

TEST_F(PlacedWindow, FollowsTheWindowWhenItMoves)
{
    gtk_window_move(GTK_WINDOW(window_), 400, 300);
    POINT p{};
    EXPECT_TRUE(WaitOnMainLoop([&] {
        // ClientToScreen converts the point in place, so each poll must start again from (0, 0);
        // otherwise a second pass would add the offset to a point already converted. The button
        // ends at 400 + 30 and 300 + 40.
        p = POINT{0, 0};
        return ClientToScreen(AsHwnd(button_), &p) && p.x == 430 && p.y == 340;
    })) << p.x
        << "," << p.y;
}

// A toplevel drawing its own title bar (as under Wayland): the client area
// is the content below the title bar, wherever the toolkit put it.
TEST(DecoratedWindow, ClientAreaIsTheContentInsideTheTitleBar)
{
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs an X display";
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_titlebar(GTK_WINDOW(window), gtk_header_bar_new());
    GtkWidget* content = gtk_drawing_area_new();
    gtk_widget_set_size_request(content, 240, 160);
    gtk_container_add(GTK_CONTAINER(window), content);
    gtk_window_move(GTK_WINDOW(window), 100, 80);
    gtk_widget_show_all(window);
    ASSERT_TRUE(WaitOnMainLoop([&] {
        return gtk_widget_get_mapped(content) && gtk_widget_get_allocated_width(content) == 240;
    }));
    // The content has no window of its own, so its allocation is measured from the toplevel's
    // GdkWindow and gives the offset of the client area inside it.
    GtkAllocation inner;
    gtk_widget_get_allocation(content, &inner);
    // With an offset of zero the checks below could not tell the content from the whole window.
    ASSERT_GT(inner.y, 0) << "no title bar above the content";
    int ox = 0, oy = 0;
    gdk_window_get_origin(gtk_widget_get_window(window), &ox, &oy);

    RECT r{};
    ASSERT_TRUE(GetClientRect(AsHwnd(window), &r));
    EXPECT_EQ(r.right, 240);
    // The height is compared with what the content was given, which need not be the 160 it
    // requested.
    EXPECT_EQ(r.bottom, inner.height);
    POINT p{3, 4};
    ASSERT_TRUE(ClientToScreen(AsHwnd(window), &p));
    // A client point on the screen is the window's origin plus the content's offset plus the point
    // itself.
    EXPECT_EQ(p.x, ox + inner.x + 3);
    EXPECT_EQ(p.y, oy + inner.y + 4);
    gtk_widget_destroy(window);
}

TEST_F(PlacedWindow, EnableWindowReportsWhetherItWasDisabled)
{
    const HWND hwnd = AsHwnd(window_);
    // The rows run in order on one window, each starting from the state the row before left, so
    // they cannot be reordered freely. The return value tells about the state before the call:
    // disabling twice gives FALSE, then TRUE. The last row shows that a nonzero value other than
    // TRUE enables too.
    const struct {
        BOOL enable;
        BOOL wasDisabled;
        BOOL enabledAfter;
    } steps[] = {{FALSE, FALSE, FALSE},
                 {FALSE, TRUE, FALSE},
                 {TRUE, TRUE, TRUE},
                 {TRUE, FALSE, TRUE},
                 {2, FALSE, TRUE}};
    ASSERT_TRUE(IsWindowEnabled(hwnd));
    for (const auto& step : steps) {
        // A BOOL may hold any nonzero value for true, so both sides are reduced to a truth value
        // before they are compared.
        EXPECT_EQ(EnableWindow(hwnd, step.enable) != FALSE, step.wasDisabled != FALSE);
        EXPECT_EQ(IsWindowEnabled(hwnd) != FALSE, step.enabledAfter != FALSE);
        EXPECT_EQ(gtk_widget_get_sensitive(window_) != FALSE, step.enabledAfter != FALSE);
    }
    // A child keeps its own state while its parent is disabled.
    EnableWindow(hwnd, FALSE);
    // IsWindowEnabled must report the button's own flag, whereas gtk_widget_is_sensitive also
    // takes the parents into account and therefore turns false.
    EXPECT_TRUE(IsWindowEnabled(AsHwnd(button_)));
    EXPECT_FALSE(gtk_widget_is_sensitive(button_));
    EnableWindow(hwnd, TRUE);
}

TEST_F(PlacedWindow, WindowDcLeadsBackToTheWidget)
{
    HDC dc = GetDC(AsHwnd(box_));
    ASSERT_NE(dc, nullptr);
    // The widget is asked for while the DC is still held, before ReleaseDC gives it back.
    EXPECT_EQ(reinterpret_cast<GtkWidget*>(WindowFromDC(dc)), box_);
    EXPECT_EQ(ReleaseDC(AsHwnd(box_), dc), 1);
}

TEST(NotAWindow, CallsFailWithoutTouchingTheirOutputs)
{
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    // A live object of the wrong type shows that the calls check what the handle points to and not
    // just whether it is null.
    GObject* notAWidget = G_OBJECT(g_object_new(G_TYPE_OBJECT, nullptr));
    for (HWND hwnd : {static_cast<HWND>(nullptr), reinterpret_cast<HWND>(notAWidget)}) {
        RECT r{1, 2, 3, 4};
        POINT p{5, 6};
        EXPECT_FALSE(GetClientRect(hwnd, &r));
        EXPECT_FALSE(ClientToScreen(hwnd, &p));
        EXPECT_EQ(r.right, 3);
        EXPECT_EQ(p.x, 5);
        EXPECT_FALSE(IsWindowEnabled(hwnd));
        // FALSE is also the answer for a window that was enabled before, so this result alone does
        // not tell failure from success.
        EXPECT_FALSE(EnableWindow(hwnd, TRUE));
    }
    g_object_unref(notAWidget);

    // A toplevel that was never shown has no GdkWindow yet, so it has no place on the screen, but
    // its client rectangle can still be read. A null rectangle is refused even for this valid
    // handle.
    GtkWidget* unrealized = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    POINT p{5, 6};
    EXPECT_FALSE(ClientToScreen(AsHwnd(unrealized), &p)) << "not on the screen yet";
    EXPECT_EQ(p.x, 5);
    RECT r{};
    EXPECT_TRUE(GetClientRect(AsHwnd(unrealized), nullptr) == FALSE);
    EXPECT_TRUE(GetClientRect(AsHwnd(unrealized), &r));
    gtk_widget_destroy(unrealized);
}

}  // namespace

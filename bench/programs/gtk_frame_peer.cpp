// The plain GTK 3 program the flip test is measured beside: a full-screen
// window that draws the test's front-buffer picture (the direct gradient
// at 32 bits) into a fresh buffer at every frame of the frame clock and
// paints it, scaled to the window, with cairo. "windowed": a plain window
// of the picture's size instead.
//   gtk_frame_peer WIDTH HEIGHT [windowed]
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

#include "direct_gradient.h"

namespace {

struct Picture {
    int width = 0;
    int height = 0;
};

gboolean Draw(GtkWidget* widget, cairo_t* cr, gpointer data)
{
    const Picture& picture = *static_cast<Picture*>(data);
    const int pitch = picture.width * 4;
    std::unique_ptr<unsigned char[]> buffer(
        new (std::nothrow) unsigned char[std::size_t(pitch) * picture.height]);
    if (!buffer) return TRUE;
    ImageDescription image;
    image.width = picture.width;
    image.height = picture.height;
    image.pitch = pitch;
    image.bitsPerPixel = 32;
    DrawDirectGradient(buffer.get(), image);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        buffer.get(), CAIRO_FORMAT_RGB24, picture.width, picture.height, pitch);
    cairo_scale(cr, double(gtk_widget_get_allocated_width(widget)) / picture.width,
                double(gtk_widget_get_allocated_height(widget)) / picture.height);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_surface_destroy(surface);
    return TRUE;
}

gboolean NextFrame(GtkWidget* widget, GdkFrameClock*, gpointer)
{
    gtk_widget_queue_draw(widget);
    return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    if (argc != 3 && argc != 4) return 2;
    const bool windowed = argc == 4 && std::strcmp(argv[3], "windowed") == 0;
    Picture picture{std::atoi(argv[1]), std::atoi(argv[2])};
    if (picture.width <= 0 || picture.height <= 0) return 2;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "GTK frame peer");

    GtkWidget* area = gtk_drawing_area_new();
    gtk_container_add(GTK_CONTAINER(window), area);
    g_signal_connect(area, "draw", G_CALLBACK(Draw), &picture);
    gtk_widget_add_tick_callback(area, NextFrame, nullptr, nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    if (windowed) {
        gtk_widget_set_size_request(area, picture.width, picture.height);
        gtk_widget_show_all(window);
        gtk_main();
        return 0;
    }
    // Without a window manager, full-screen is the monitor's size at its origin.
    GdkRectangle screen{};
    gdk_monitor_get_geometry(gdk_display_get_primary_monitor(gdk_display_get_default()), &screen);
    gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
    gtk_window_set_default_size(GTK_WINDOW(window), screen.width, screen.height);
    gtk_window_move(GTK_WINDOW(window), screen.x, screen.y);
    gtk_window_fullscreen(GTK_WINDOW(window));
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}

// The pictures the presentation shows in windows, and what it asks of a
// window: where its client area is on the screen, and when it goes away.
#include "window_picture.h"

#include "ddraw_private.h"
#include "desktop_monitor.h"
#include "presentation.h"

#include <algorithm>
#include <cstring>

namespace orva_ddraw {

namespace {

bool screen_origin(GtkWidget* widget, int* x, int* y)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (!gdkWindow) return false;
    gdk_window_get_origin(gdkWindow, x, y);
    if (!gtk_widget_get_has_window(widget)) {
        GtkAllocation a;
        gtk_widget_get_allocation(widget, &a);
        *x += a.x;
        *y += a.y;
    }
    return true;
}

}  // namespace

WindowPicture::WindowPicture(GtkWidget* widget) : widget_(widget)
{
    drawHandler_ = g_signal_connect_after(widget, "draw", G_CALLBACK(onDraw), this);
    destroyHandler_ = g_signal_connect(widget, "destroy", G_CALLBACK(onDestroy), this);
}

WindowPicture::~WindowPicture()
{
    if (!widget_) return;
    g_signal_handler_disconnect(widget_, drawHandler_);
    g_signal_handler_disconnect(widget_, destroyHandler_);
    gtk_widget_queue_draw(widget_);
}

PixelView WindowPicture::view(int width, int height, bool screenAnchored, int scale, bool whole,
                              bool flip)
{
    const bool behindFlip = whole && holdsFlip_ && !painted_ && width == width_ &&
                            height == height_ && screenAnchored == screenAnchored_;
    if (behindFlip) {
        next_.resize(pixels_.size());
        hasNext_ = true;
        nextIsFlip_ = flip;
        return {reinterpret_cast<std::uint8_t*>(next_.data()),
                width_,
                height_,
                width_ * 4,
                Format::Xrgb8888,
                nullptr};
    }
    hasNext_ = false;
    resize(width, height);
    screenAnchored_ = screenAnchored;
    scale_ = scale > 0 ? scale : 1;
    painted_ = false;
    holdsFlip_ = flip;
    return {reinterpret_cast<std::uint8_t*>(pixels_.data()),
            width_,
            height_,
            width_ * 4,
            Format::Xrgb8888,
            nullptr};
}

void WindowPicture::queueDraw()
{
    if (widget_) gtk_widget_queue_draw(widget_);
}

void WindowPicture::resize(int width, int height)
{
    if (width == width_ && height == height_) return;
    std::vector<std::uint32_t> pixels(std::size_t(width) * height, 0);
    for (int y = 0; y < std::min(height, height_); ++y)
        std::memcpy(&pixels[std::size_t(y) * width], &pixels_[std::size_t(y) * width_],
                    std::size_t(std::min(width, width_)) * 4);
    pixels_.swap(pixels);
    width_ = width;
    height_ = height;
}

gboolean WindowPicture::onDraw(GtkWidget* widget, cairo_t* cr, gpointer data)
{
    auto* self = static_cast<WindowPicture*>(data);
    if (self->pixels_.empty()) return FALSE;
    int x = 0, y = 0;
    if (self->screenAnchored_ && screen_origin(widget, &x, &y)) {
        x = -x;
        y = -y;
    }
    cairo_surface_t* picture = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(self->pixels_.data()), CAIRO_FORMAT_RGB24, self->width_,
        self->height_, self->width_ * 4);
    // One picture pixel to one device pixel, whatever the desktop's scale.
    cairo_surface_set_device_scale(picture, self->scale_, self->scale_);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, picture, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x, y, double(self->width_) / self->scale_,
                    double(self->height_) / self->scale_);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_surface_destroy(picture);
    count_painted();
    self->painted_ = true;
    if (self->hasNext_) {
        self->pixels_.swap(self->next_);
        self->hasNext_ = false;
        self->painted_ = false;
        self->holdsFlip_ = self->nextIsFlip_;
        gtk_widget_queue_draw(widget);
    }
    return FALSE;
}

void WindowPicture::onDestroy(GtkWidget* widget, gpointer data)
{
    auto* self = static_cast<WindowPicture*>(data);
    g_signal_handler_disconnect(widget, self->drawHandler_);
    g_signal_handler_disconnect(widget, self->destroyHandler_);
    self->widget_ = nullptr;
}

std::optional<PixelRect> window_screen_rect(HWND window)
{
    if (!window || !display_available()) return std::nullopt;
    GtkWidget* widget = widget_of(window);
    int x, y;
    if (!screen_origin(widget, &x, &y)) return std::nullopt;
    GtkAllocation a;
    gtk_widget_get_allocation(widget, &a);
    return PixelRect{x, y, x + a.width, y + a.height};
}

bool watch_window(HWND* slot)
{
    if (!*slot || !display_available()) return false;
    g_object_add_weak_pointer(G_OBJECT(*slot), reinterpret_cast<gpointer*>(slot));
    return true;
}

void unwatch_window(HWND* slot)
{
    if (*slot) g_object_remove_weak_pointer(G_OBJECT(*slot), reinterpret_cast<gpointer*>(slot));
}

}  // namespace orva_ddraw

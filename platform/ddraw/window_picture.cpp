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

// Where a window is on the screen costs a round trip to the X server. A
// program blits to its window many times a refresh: the answer is kept for
// the rest of the refresh (at 60 Hz), and asked again at once when the
// toolkit has seen the window's toplevel move or resize.
struct KnownOrigin {
    // Registered as a weak pointer, so GObject nulls it when the window is finalised. The struct
    // must therefore stay at a fixed address, which a function static does.
    GdkWindow* window = nullptr;
    std::int64_t refresh = -1;
    GdkRectangle toplevel{};
    int x = 0, y = 0;
};

void window_origin(GdkWindow* gdkWindow, int* x, int* y)
{
    static KnownOrigin known;
    // 1000000 / 60 = 16666 microseconds. Dividing the clock by it numbers the refreshes: 33331
    // falls in number 1, 33332 in number 2. These slots are not aligned to the monitor's real
    // ones.
    constexpr std::int64_t kRefreshMicros = 1000000 / 60;
    const std::int64_t refresh = g_get_monotonic_time() / kRefreshMicros;
    GdkRectangle toplevel{};
    GdkWindow* top = gdk_window_get_toplevel(gdkWindow);
    gdk_window_get_position(top, &toplevel.x, &toplevel.y);
    toplevel.width = gdk_window_get_width(top);
    toplevel.height = gdk_window_get_height(top);
    if (known.window != gdkWindow || known.refresh != refresh ||
        !gdk_rectangle_equal(&known.toplevel, &toplevel)) {
        gdk_window_get_origin(gdkWindow, &known.x, &known.y);
        // The weak pointer must be taken off the old window before known.window is overwritten, or
        // the end of the old window would later null the address of the new one.
        if (known.window != gdkWindow) {
            // Forgotten with the window, whatever takes its address next.
            if (known.window)
                g_object_remove_weak_pointer(G_OBJECT(known.window),
                                             reinterpret_cast<gpointer*>(&known.window));
            known.window = gdkWindow;
            g_object_add_weak_pointer(G_OBJECT(gdkWindow),
                                      reinterpret_cast<gpointer*>(&known.window));
        }
        known.refresh = refresh;
        known.toplevel = toplevel;
    }
    *x = known.x;
    *y = known.y;
}

bool screen_origin(GtkWidget* widget, int* x, int* y)
{
    GdkWindow* gdkWindow = gtk_widget_get_window(widget);
    if (!gdkWindow) return false;
    window_origin(gdkWindow, x, y);
    // A widget without a GdkWindow of its own draws in its parent's, so its place inside that one
    // is added: at (10, 20) in a window at (100, 50) it starts at (110, 70).
    if (!gtk_widget_get_has_window(widget)) {
        GtkAllocation a;
        gtk_widget_get_allocation(widget, &a);
        *x += a.x;
        *y += a.y;
    }
    return true;
}

}  // namespace

PictureBuffer::PictureBuffer(GtkWidget* widget, int width, int height)
{
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    surface_ = window ? gdk_window_create_similar_image_surface(window, CAIRO_FORMAT_RGB24, width,
                                                                height, 1)
                      : nullptr;
    // Cairo reports failure through an error surface, not through null. In either case a plain
    // image surface is tried next.
    if (!surface_ || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    }
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return;
    }
    // The size is set before clear(), which needs height_ to know how much to zero.
    width_ = width;
    height_ = height;
    clear();
}

PictureBuffer::~PictureBuffer()
{
    if (surface_) cairo_surface_destroy(surface_);
}

void PictureBuffer::swap(PictureBuffer& other)
{
    std::swap(surface_, other.surface_);
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
}

std::uint8_t* PictureBuffer::bits()
{
    if (!surface_) return nullptr;
    // Cairo may hold drawing back; it has to be finished before the pixels are touched directly.
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

void PictureBuffer::clear()
{
    if (std::uint8_t* data = bits()) std::memset(data, 0, std::size_t(pitch()) * height_);
}

WindowPicture::WindowPicture(GtkWidget* widget) : widget_(widget)
{
    // Connected to run after the widget's own draw handler, so the picture lands on top of what
    // the widget painted.
    drawHandler_ = g_signal_connect_after(widget, "draw", G_CALLBACK(onDraw), this);
    destroyHandler_ = g_signal_connect(widget, "destroy", G_CALLBACK(onDestroy), this);
}

WindowPicture::~WindowPicture()
{
    // Null once onDestroy has run, which has disconnected both handlers already. Otherwise they
    // must go now, as they hold this object's address; the redraw then shows the widget without
    // the picture.
    if (!widget_) return;
    g_signal_handler_disconnect(widget_, drawHandler_);
    g_signal_handler_disconnect(widget_, destroyHandler_);
    gtk_widget_queue_draw(widget_);
}

PixelView WindowPicture::view(int width, int height, bool screenAnchored, int scale, bool whole,
                              bool flip)
{
    // A flipped picture that has not been painted yet must not be overwritten, or it would never
    // be seen. A whole new picture of the same size and anchoring then goes to next_, and onDraw
    // brings it forward. A third one before the paint reuses next_, so only the latest waits.
    const bool behindFlip = whole && holdsFlip_ && !painted_ && width == pixels_.width() &&
                            height == pixels_.height() && screenAnchored == screenAnchored_;
    if (behindFlip) {
        if (next_.empty() || next_.width() != width || next_.height() != height) {
            PictureBuffer fresh(widget_, width, height);
            next_.swap(fresh);
        }
        hasNext_ = true;
        nextIsFlip_ = flip;
        return view_of(next_);
    }
    hasNext_ = false;
    resize(width, height);
    screenAnchored_ = screenAnchored;
    scale_ = scale > 0 ? scale : 1;
    painted_ = false;
    holdsFlip_ = flip;
    return view_of(pixels_);
}

PixelView WindowPicture::view_of(PictureBuffer& buffer)
{
    return {buffer.bits(),  buffer.width(),   buffer.height(),
            buffer.pitch(), Format::Xrgb8888, nullptr};
}

void WindowPicture::queueDraw()
{
    if (widget_) gtk_widget_queue_draw(widget_);
}

void WindowPicture::resize(int width, int height)
{
    if (!pixels_.empty() && width == pixels_.width() && height == pixels_.height()) return;
    PictureBuffer resized(widget_, width, height);
    // On failure the old picture stays, and view() returns its size instead of the requested one.
    if (resized.empty()) return;
    if (!pixels_.empty()) {
        const std::uint8_t* from = pixels_.bits();
        std::uint8_t* to = resized.bits();
        // Only the common area is copied, at 4 bytes a pixel: from 640x480 to 800x600 that is 480
        // rows of 2560 bytes, and the rest stays black from clear().
        for (int y = 0; y < std::min(height, pixels_.height()); ++y)
            std::memcpy(to + std::size_t(y) * resized.pitch(),
                        from + std::size_t(y) * pixels_.pitch(),
                        std::size_t(std::min(width, pixels_.width())) * 4);
    }
    pixels_.swap(resized);
}

gboolean WindowPicture::onDraw(GtkWidget* widget, cairo_t* cr, gpointer data)
{
    auto* self = static_cast<WindowPicture*>(data);
    if (self->pixels_.empty()) return FALSE;
    int x = 0, y = 0;
    // An anchored picture has its origin at the screen's: for a widget at (100, 50) it is drawn at
    // (-100, -50), so screen point (100, 50) lands in the widget's corner.
    if (self->screenAnchored_ && screen_origin(widget, &x, &y)) {
        x = -x;
        y = -y;
    }
    cairo_surface_t* picture = self->pixels_.surface();
    self->pixels_.written();
    // One picture pixel to one device pixel, whatever the desktop's scale.
    cairo_surface_set_device_scale(picture, self->scale_, self->scale_);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, picture, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x, y, double(self->pixels_.width()) / self->scale_,
                    double(self->pixels_.height()) / self->scale_);
    cairo_fill(cr);
    cairo_restore(cr);
    count_painted();
    self->painted_ = true;
    // The flip has been painted, so the waiting picture takes its place and another draw is queued
    // to show it.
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
    // Without a display a handle is only a token and no GObject, so no weak pointer can be
    // attached to it.
    if (!*slot || !display_available()) return false;
    g_object_add_weak_pointer(G_OBJECT(*slot), reinterpret_cast<gpointer*>(slot));
    return true;
}

void unwatch_window(HWND* slot)
{
    // A slot already nulled by the finalised window has nothing left to remove.
    if (*slot) g_object_remove_weak_pointer(G_OBJECT(*slot), reinterpret_cast<gpointer*>(slot));
}

}  // namespace orva_ddraw

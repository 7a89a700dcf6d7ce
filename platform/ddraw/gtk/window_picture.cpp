// The pictures the presentation shows in GTK windows.
#include "window_picture.h"

#include "client_area.h"
#include "ddraw_private.h"
#include "screen_origin.h"

#include <algorithm>
#include <cstring>

namespace orva_ddraw {

// Tries for a surface suited to the window, then a plain image in memory. If both fail the buffer
// stays empty with size 0 by 0, so users test empty() or get null bits. The scale of 1 makes width
// and height count device pixels.
PictureBuffer::PictureBuffer(GtkWidget* widget, int width, int height)
{
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    surface_ = window ? gdk_window_create_similar_image_surface(window, CAIRO_FORMAT_RGB24, width,
                                                                height, 1)
                      : nullptr;
    if (!surface_ || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        if (surface_) cairo_surface_destroy(surface_);
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    }
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return;
    }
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
    // Cairo must finish its pending work on the surface before the pixels are touched directly.
    cairo_surface_flush(surface_);
    return cairo_image_surface_get_data(surface_);
}

void PictureBuffer::clear()
{
    // Whole rows by pitch, which may be wider than the pixels need.
    if (std::uint8_t* data = bits()) std::memset(data, 0, std::size_t(pitch()) * height_);
}

GtkWindowPicture::GtkWindowPicture(GtkWidget* widget) : widget_(widget)
{
    // Connected after the default handler, so the picture lands on top of what the widget has
    // drawn.
    drawHandler_ = g_signal_connect_after(widget, "draw", G_CALLBACK(onDraw), this);
    destroyHandler_ = g_signal_connect(widget, "destroy", G_CALLBACK(onDestroy), this);
}

GtkWindowPicture::~GtkWindowPicture()
{
    if (!widget_) return;
    g_signal_handler_disconnect(widget_, drawHandler_);
    g_signal_handler_disconnect(widget_, destroyHandler_);
    // One more paint, now without the handler, takes the picture off the window.
    gtk_widget_queue_draw(widget_);
}

// Gives the pixels to write the next picture into. Normally that is pixels_, but a flip not yet
// painted must not be overwritten, so a whole picture of the same size and placement goes to next_
// instead. Flip A, then B and C before any paint: A stays in pixels_, B goes to next_ and C
// replaces B there. onDraw then paints A and moves C up.
PixelView GtkWindowPicture::view(int width, int height, bool screenAnchored, int scale, bool whole,
                                 bool flip)
{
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
    // What is written now is newer than the waiting picture, which is dropped.
    hasNext_ = false;
    resize(width, height);
    screenAnchored_ = screenAnchored;
    scale_ = scale > 0 ? scale : 1;
    painted_ = false;
    holdsFlip_ = flip;
    return view_of(pixels_);
}

// The size is the buffer's own, which may differ from the one asked for when an allocation failed;
// writers must go by the view.
PixelView GtkWindowPicture::view_of(PictureBuffer& buffer)
{
    return {buffer.bits(),  buffer.width(),   buffer.height(),
            buffer.pitch(), Format::Xrgb8888, nullptr};
}

// A second buffer to prepare a windowed picture in while pixels_ stays paintable. It is refused
// with an empty view when the size differs or a flip or a waiting picture is involved, since
// showStage swaps without looking at those.
PixelView GtkWindowPicture::stage(int width, int height)
{
    if (screenAnchored_ || holdsFlip_ || hasNext_ || pixels_.width() != width ||
        pixels_.height() != height)
        return {};
    if (stage_.width() != width || stage_.height() != height) {
        PictureBuffer fresh(widget_, width, height);
        stage_.swap(fresh);
    }
    return view_of(stage_);
}

void GtkWindowPicture::showStage()
{
    // The picture shown until now becomes the stage, so its buffer is reused and holds older
    // pixels.
    pixels_.swap(stage_);
    painted_ = false;
}

void GtkWindowPicture::queueDraw()
{
    if (widget_) gtk_widget_queue_draw(widget_);
}

// Keeps the overlapping top left part, so a caller that writes only a part finds the rest as it
// was; new area is black. When no buffer can be made the old one stays. Rows are copied one by
// one, as the pitches may differ, at 4 bytes a pixel.
void GtkWindowPicture::resize(int width, int height)
{
    if (!pixels_.empty() && width == pixels_.width() && height == pixels_.height()) return;
    PictureBuffer resized(widget_, width, height);
    if (resized.empty()) return;
    if (!pixels_.empty()) {
        const std::uint8_t* from = pixels_.bits();
        std::uint8_t* to = resized.bits();
        for (int y = 0; y < std::min(height, pixels_.height()); ++y)
            std::memcpy(to + std::size_t(y) * resized.pitch(),
                        from + std::size_t(y) * pixels_.pitch(),
                        std::size_t(std::min(width, pixels_.width())) * 4);
    }
    pixels_.swap(resized);
}

gboolean GtkWindowPicture::onDraw(GtkWidget* widget, cairo_t* cr, gpointer data)
{
    auto* self = static_cast<GtkWindowPicture*>(data);
    if (self->pixels_.empty()) return FALSE;
    // Full-screen, the screen's origin; windowed, the client area's, inside
    // whatever decorations the toplevel draws itself.
    int x = 0, y = 0;
    // Cairo draws in logical units: 1920 pixels at scale 2 cover 960.
    double width = double(self->pixels_.width()) / self->scale_;
    double height = double(self->pixels_.height()) / self->scale_;
    if (self->screenAnchored_) {
        if (screen_origin(widget, &x, &y)) {
            // The screen's origin as seen from the widget: for a widget at (100, 50) the picture
            // starts at (-100, -50).
            x = -x;
            y = -y;
        }
    } else {
        const GdkRectangle client = client_area_of(widget);
        x = client.x;
        y = client.y;
        width = std::min(width, double(client.width));
        height = std::min(height, double(client.height));
    }
    cairo_surface_t* picture = self->pixels_.surface();
    // Cairo has to hear of the direct writes before it reads the surface, or it may paint stale
    // pixels.
    self->pixels_.written();
    // One picture pixel to one device pixel, whatever the desktop's scale.
    cairo_surface_set_device_scale(picture, self->scale_, self->scale_);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, picture, x, y);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x, y, width, height);
    cairo_fill(cr);
    cairo_restore(cr);
    count_painted();
    self->painted_ = true;
    // The picture in pixels_ has had its one paint, so the waiting one takes its place and a
    // further draw is queued to show it. It carries its own flip mark, and if it is a flip it is
    // protected in turn.
    if (self->hasNext_) {
        self->pixels_.swap(self->next_);
        self->hasNext_ = false;
        self->painted_ = false;
        self->holdsFlip_ = self->nextIsFlip_;
        gtk_widget_queue_draw(widget);
    }
    // FALSE lets the other draw handlers run.
    return FALSE;
}

void GtkWindowPicture::onDestroy(GtkWidget* widget, gpointer data)
{
    auto* self = static_cast<GtkWindowPicture*>(data);
    g_signal_handler_disconnect(widget, self->drawHandler_);
    g_signal_handler_disconnect(widget, self->destroyHandler_);
    // With widget_ null, alive() is false, queueDraw does nothing and the destructor leaves the
    // widget alone.
    self->widget_ = nullptr;
}

}  // namespace orva_ddraw

// What the presentation shows in one GTK window, and the handlers that
// paint it.
#pragma once

#include "display.h"
#include "pixel_ops.h"

#include <gtk/gtk.h>

#include <cstdint>

namespace orva_ddraw {

// Pixels of a picture in memory that the display server reads directly
// where it can (shared memory on X11), so painting the picture does not
// first copy it into a buffer of the toolkit's.
class PictureBuffer {
public:
    PictureBuffer() = default;
    PictureBuffer(GtkWidget* widget, int width, int height);
    ~PictureBuffer();
    PictureBuffer(const PictureBuffer&) = delete;
    PictureBuffer& operator=(const PictureBuffer&) = delete;
    void swap(PictureBuffer& other);

    bool empty() const { return !surface_; }
    int width() const { return width_; }
    int height() const { return height_; }
    cairo_surface_t* surface() const { return surface_; }
    int pitch() const { return surface_ ? cairo_image_surface_get_stride(surface_) : 0; }
    // The pixels, once the server has finished reading them.
    std::uint8_t* bits();
    void clear();
    // Before the pixels are painted: they were written behind cairo's back.
    void written()
    {
        if (surface_) cairo_surface_mark_dirty(surface_);
    }

private:
    cairo_surface_t* surface_ = nullptr;
    int width_ = 0;
    int height_ = 0;
};

// One window's picture and the handlers that paint it: pixels of its own,
// taken at a refresh. A full-screen picture is the whole screen in device
// pixels, placed at the screen's origin; a windowed one covers the window.
// The window paints after the program's own paint handler, during which
// more refreshes may pass: the picture of a flip is kept until it has been
// painted once, and what later refreshes show waits behind it.
class GtkWindowPicture final : public WindowPicture {
public:
    explicit GtkWindowPicture(GtkWidget* widget);
    ~GtkWindowPicture() override;
    GtkWindowPicture(const GtkWindowPicture&) = delete;
    GtkWindowPicture& operator=(const GtkWindowPicture&) = delete;

    bool alive() const override { return widget_ != nullptr; }
    PixelView view(int width, int height, bool screenAnchored, int scale, bool whole = false,
                   bool flip = false) override;
    bool full(bool flip) const override
    {
        return holdsFlip_ && !painted_ && hasNext_ && nextIsFlip_ && !flip;
    }
    void queueDraw() override;
    PixelView stage(int width, int height) override;
    void showStage() override;
    PixelView staged() override { return view_of(stage_); }
    PixelView shown() override { return view_of(pixels_); }

private:
    void resize(int width, int height);
    static PixelView view_of(PictureBuffer& buffer);
    static gboolean onDraw(GtkWidget* widget, cairo_t* cr, gpointer data);
    static void onDestroy(GtkWidget* widget, gpointer data);

    GtkWidget* widget_;
    gulong drawHandler_ = 0;
    gulong destroyHandler_ = 0;
    PictureBuffer pixels_;
    int scale_ = 1;
    bool screenAnchored_ = false;
    bool painted_ = false;
    bool holdsFlip_ = false;
    PictureBuffer next_;
    PictureBuffer stage_;
    bool hasNext_ = false;
    bool nextIsFlip_ = false;
};

}  // namespace orva_ddraw

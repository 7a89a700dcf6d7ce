#include "presentation.h"

#include "ddraw_private.h"
#include "picture_scaler.h"

#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif

#include <algorithm>
#include <cstring>
#include <vector>

namespace orva_ddraw {

namespace {

GtkWidget* widget_of(HWND window) { return reinterpret_cast<GtkWidget*>(window); }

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

// Whether a window manager will honour gtk_window_fullscreen.
bool window_manager_does_fullscreen(GtkWidget* window)
{
#ifdef GDK_WINDOWING_X11
    GdkScreen* screen = gtk_widget_get_screen(window);
    if (GDK_IS_X11_SCREEN(screen))
        return gdk_x11_screen_supports_net_wm_hint(
            screen, gdk_atom_intern_static_string("_NET_WM_STATE_FULLSCREEN"));
#endif
    (void)window;
    return true;
}

}  // namespace

// One window's current picture and the handlers that paint it. The picture
// is kept in one of three ways: pixels of its own; a part of a surface's
// memory, painted from there while that memory still holds exactly what was
// presented (a windowed primary); or a whole front buffer, converted when
// the window paints (full-screen). Before the memory changes or goes away
// the picture takes its own copy (keepFrom).
class WindowPicture {
public:
    explicit WindowPicture(GtkWidget* widget) : widget_(widget)
    {
        drawHandler_ = g_signal_connect_after(widget, "draw", G_CALLBACK(onDraw), this);
        destroyHandler_ = g_signal_connect(widget, "destroy", G_CALLBACK(onDestroy), this);
    }

    ~WindowPicture()
    {
        if (!widget_) return;
        g_signal_handler_disconnect(widget_, drawHandler_);
        g_signal_handler_disconnect(widget_, destroyHandler_);
        gtk_widget_queue_draw(widget_);
    }

    bool alive() const { return widget_ != nullptr; }
    HWND window() const { return reinterpret_cast<HWND>(widget_); }

    // Pixels of its own, of this size; what was there is kept where it fits.
    PixelView view(int width, int height, bool screenAnchored)
    {
        own();
        resize(width, height);
        screenAnchored_ = screenAnchored;
        return ownView();
    }

    // The picture is src scaled to this size, converted when it is painted.
    void showScaled(const PixelView& src, int width, int height)
    {
        // The conversion covers the whole picture: what waited before is moot.
        pending_.reset();
        borrowed_.reset();
        resize(width, height);
        screenAnchored_ = true;
        pending_ = src;
    }

    // Whether the picture is the part at rect of desktop's memory.
    bool borrows(const PixelView& desktop, const PixelRect& rect) const
    {
        return borrowed_ && borrowed_->memory.bits == desktop.bits &&
               sameRect(borrowed_->rect, rect);
    }

    // The picture is the part at rect of desktop's memory, as it is now.
    void borrow(const PixelView& desktop, const PixelRect& rect)
    {
        pending_.reset();
        borrowed_ = Borrowed{desktop, rect};
        screenAnchored_ = false;
    }

    // This memory is about to change or be freed: the picture keeps what it
    // shows now. A borrowed part stays borrowed if the next presentation
    // (in window `target` at `rect`) will show the change anyway.
    void keepFrom(const std::uint8_t* bits, HWND target, const std::optional<PixelRect>& rect)
    {
        if (pending_ && pending_->bits == bits) settle();
        if (!borrowed_ || borrowed_->memory.bits != bits) return;
        if (target == window() && rect && sameRect(*rect, borrowed_->rect)) return;
        own();
    }

    void shown()
    {
        count_presented();
        gtk_widget_queue_draw(widget_);
    }

private:
    struct Borrowed {
        PixelView memory;
        PixelRect rect;
    };

    static bool sameRect(const PixelRect& a, const PixelRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }

    PixelView ownView()
    {
        return {reinterpret_cast<std::uint8_t*>(pixels_.data()), width_, height_, width_ * 4,
                Format::Xrgb8888, nullptr};
    }

    void resize(int width, int height)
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

    // Whatever the picture shows from elsewhere becomes pixels of its own.
    void own()
    {
        settle();
        if (!borrowed_) return;
        Borrowed from = *borrowed_;
        borrowed_.reset();
        resize(from.rect.width(), from.rect.height());
        screenAnchored_ = false;
        PixelRect all{0, 0, width_, height_};
        // Without memory for the copy the window goes black rather than stale.
        if (!stretch_blit(ownView(), all, all, from.memory, from.rect))
            std::fill(pixels_.begin(), pixels_.end(), 0u);
    }

    // Converts a front buffer that is waiting for it.
    void settle()
    {
        if (!pending_) return;
        PixelView src = *pending_;
        pending_.reset();
        scale_into_picture(ownView(), src);
    }

    static gboolean onDraw(GtkWidget* widget, cairo_t* cr, gpointer data)
    {
        auto* self = static_cast<WindowPicture*>(data);
        self->settle();
        unsigned char* bits = reinterpret_cast<unsigned char*>(self->pixels_.data());
        int width = self->width_, height = self->height_, pitch = self->width_ * 4;
        int x = 0, y = 0;
        if (self->borrowed_) {
            const Borrowed& b = *self->borrowed_;
            bits = b.memory.bits;
            width = b.memory.width;
            height = b.memory.height;
            pitch = b.memory.pitch;
            x = -b.rect.left;
            y = -b.rect.top;
        } else if (self->pixels_.empty()) {
            return FALSE;
        } else if (self->screenAnchored_ && screen_origin(widget, &x, &y)) {
            x = -x;
            y = -y;
        }
        cairo_surface_t* picture =
            cairo_image_surface_create_for_data(bits, CAIRO_FORMAT_RGB24, width, height, pitch);
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, picture, x, y);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        if (self->borrowed_)
            cairo_rectangle(cr, 0, 0, self->borrowed_->rect.width(), self->borrowed_->rect.height());
        else
            cairo_rectangle(cr, x, y, width, height);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_surface_destroy(picture);
        count_painted();
        return FALSE;
    }

    static void onDestroy(GtkWidget* widget, gpointer data)
    {
        auto* self = static_cast<WindowPicture*>(data);
        g_signal_handler_disconnect(widget, self->drawHandler_);
        g_signal_handler_disconnect(widget, self->destroyHandler_);
        self->widget_ = nullptr;
        self->borrowed_.reset();
        self->pending_.reset();
    }

    GtkWidget* widget_;
    gulong drawHandler_ = 0;
    gulong destroyHandler_ = 0;
    std::vector<std::uint32_t> pixels_;
    int width_ = 0;
    int height_ = 0;
    bool screenAnchored_ = false;
    std::optional<Borrowed> borrowed_;
    std::optional<PixelView> pending_;
};

bool display_available() { return gdk_display_get_default() != nullptr; }

DisplayMode desktop_mode()
{
    GdkDisplay* display = gdk_display_get_default();
    if (!display) return headless_desktop();
    GdkWindow* root = gdk_get_default_root_window();
    DisplayMode mode{std::uint32_t(gdk_window_get_width(root)),
                     std::uint32_t(gdk_window_get_height(root)), 32, 0};
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor && gdk_display_get_n_monitors(display) > 0)
        monitor = gdk_display_get_monitor(display, 0);
    if (monitor) mode.refreshRate = std::uint32_t((gdk_monitor_get_refresh_rate(monitor) + 500) / 1000);
    if (mode.refreshRate == 0) mode.refreshRate = 60;
    return mode;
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

std::unique_ptr<Presentation> Presentation::create()
{
    if (!display_available()) return nullptr;
    return std::unique_ptr<Presentation>(new Presentation());
}

Presentation::~Presentation()
{
    leaveFullscreen();
    pictures_.clear();
}

WindowPicture* Presentation::pictureFor(HWND window)
{
    auto& slot = pictures_[window];
    if (!slot || !slot->alive()) slot = std::make_unique<WindowPicture>(widget_of(window));
    return slot.get();
}

void Presentation::enterFullscreen(HWND window)
{
    if (fullscreenWindow_ == window) return;
    leaveFullscreen();
    GtkWidget* toplevel = gtk_widget_get_toplevel(widget_of(window));
    if (!GTK_IS_WINDOW(toplevel)) return;
    fullscreenWindow_ = reinterpret_cast<HWND>(toplevel);
    watchingFullscreen_ = watch_window(&fullscreenWindow_);
    GtkWindow* gtkWindow = GTK_WINDOW(toplevel);
    gtk_window_get_position(gtkWindow, &saved_.x, &saved_.y);
    gtk_window_get_size(gtkWindow, &saved_.width, &saved_.height);
    gtk_window_fullscreen(gtkWindow);
    movedByUs_ = !window_manager_does_fullscreen(toplevel);
    if (movedByUs_) {
        DisplayMode screen = desktop_mode();
        gtk_window_move(gtkWindow, 0, 0);
        gtk_window_resize(gtkWindow, int(screen.width), int(screen.height));
    }
    set_fullscreen_active(true);
}

void Presentation::leaveFullscreen()
{
    if (!fullscreenWindow_ && !watchingFullscreen_) return;
    if (fullscreenWindow_) {
        GtkWindow* gtkWindow = GTK_WINDOW(widget_of(fullscreenWindow_));
        gtk_window_unfullscreen(gtkWindow);
        if (movedByUs_) {
            gtk_window_move(gtkWindow, saved_.x, saved_.y);
            gtk_window_resize(gtkWindow, saved_.width, saved_.height);
        }
        if (watchingFullscreen_) unwatch_window(&fullscreenWindow_);
    }
    fullscreenWindow_ = nullptr;
    watchingFullscreen_ = false;
    movedByUs_ = false;
    set_fullscreen_active(false);
}

void Presentation::showFullscreen(HWND window, const PixelView& src)
{
    if (!window) return;
    DisplayMode screen = desktop_mode();
    WindowPicture* picture = pictureFor(window);
    picture->showScaled(src, int(screen.width), int(screen.height));
    picture->shown();
}

void Presentation::showInWindow(HWND window, const PixelView& desktop, const PixelRect& region,
                                const std::optional<PixelRect>& windowRect)
{
    auto rect = windowRect ? windowRect : window_screen_rect(window);
    if (!rect || rect->empty()) return;
    PixelRect part = intersect(region, *rect);
    if (part.empty()) return;
    WindowPicture* picture = pictureFor(window);
    const bool whole = part.left == rect->left && part.top == rect->top &&
                       part.right == rect->right && part.bottom == rect->bottom;
    if (picture->borrows(desktop, *rect)) {
        // The memory under the window is the picture already.
    } else if (whole && desktop.format == Format::Xrgb8888) {
        picture->borrow(desktop, *rect);
    } else {
        PixelView view = picture->view(rect->width(), rect->height(), false);
        PixelRect inWindow{part.left - rect->left, part.top - rect->top, part.right - rect->left,
                           part.bottom - rect->top};
        if (!stretch_blit(view, inWindow, inWindow, desktop, part)) return;
    }
    picture->shown();
}

void Presentation::keepPicturesOf(const std::uint8_t* bits, HWND target,
                                  const std::optional<PixelRect>& windowRect)
{
    for (auto& [window, picture] : pictures_)
        if (picture && picture->alive()) picture->keepFrom(bits, target, windowRect);
}

}  // namespace orva_ddraw

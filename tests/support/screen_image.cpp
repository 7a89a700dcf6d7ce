/*
 * Copies an area of the root window into a ScreenImage, packing the pixbuf's bytes into one
 * integer per pixel; the whole screen is the same grab with the root window's size.
 */
#include "screen_image.h"

#include <gdk/gdk.h>

ScreenImage GrabScreen(int x, int y, int width, int height)
{
    ScreenImage image;
    image.x = x;
    image.y = y;
    GdkWindow* root = gdk_get_default_root_window();
    GdkPixbuf* pixbuf = gdk_pixbuf_get_from_window(root, x, y, width, height);
    // Width and height are still 0 here, so a failed grab has no size either.
    if (!pixbuf) return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(std::size_t(width) * height);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const guchar* data = gdk_pixbuf_read_pixels(pixbuf);
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            // Pixbuf rows can be padded, hence the stride.
            const guchar* p = data + row * stride + col * channels;
            image.pixels[std::size_t(row) * width + col] =
                (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
        }
    g_object_unref(pixbuf);
    return image;
}

ScreenImage GrabWholeScreen()
{
    GdkWindow* root = gdk_get_default_root_window();
    return GrabScreen(0, 0, gdk_window_get_width(root), gdk_window_get_height(root));
}

// The plain GTK 3 dialog orvacfg's start is measured beside: the same 36
// controls at the same places, the combo boxes filled as orvacfg fills
// them, and before it shows the same OpenGL probe: the driver loaded, a
// context of a double-buffered format with depth 24 and stencil 8 made on
// a window of the dialog, made current, the two limits read, all undone.
#include <GL/gl.h>
#include <GL/glx.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstring>
#include <initializer_list>

namespace {

// Dialog units of the template's 8-point font, in pixels.
int X(int units) { return units * 7 / 4; }
// Both conversions drop the fraction: a button of 50 by 14 units becomes 87 by 22 pixels.
int Y(int units) { return units * 13 / 8; }

// The size request is a minimum, so a control that needs more room than the template gives it
// grows past its rectangle. Position and size are rounded separately: x 299 and width 41 end at
// 523 + 71 = 594, while 340 units convert to 595.
void Place(GtkWidget* fixed, GtkWidget* control, int x, int y, int w, int h)
{
    gtk_widget_set_size_request(control, X(w), Y(h));
    gtk_fixed_put(GTK_FIXED(fixed), control, X(x), Y(y));
}

// Alignment 0 puts the text at the left edge of its rectangle; GTK would centre it otherwise.
void Label(GtkWidget* fixed, const char* text, int x, int y, int w, int h)
{
    GtkWidget* label = gtk_label_new_with_mnemonic(text);
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    Place(fixed, label, x, y, w, h);
}

// An underscore in the text marks the next letter as the keyboard mnemonic.
void Button(GtkWidget* fixed, const char* text, int x, int y, int w, int h, bool enabled = true)
{
    GtkWidget* button = gtk_button_new_with_mnemonic(text);
    gtk_widget_set_sensitive(button, enabled);
    Place(fixed, button, x, y, w, h);
}

void Check(GtkWidget* fixed, const char* text, int x, int y, int w, int h, bool enabled = true)
{
    GtkWidget* check = gtk_check_button_new_with_mnemonic(text);
    gtk_widget_set_sensitive(check, enabled);
    Place(fixed, check, x, y, w, h);
}

// The frame stays empty: the controls that appear inside it are its siblings in the fixed
// container, placed by the same dialog coordinates.
void Frame(GtkWidget* fixed, const char* text, int x, int y, int w, int h)
{
    Place(fixed, gtk_frame_new(text), x, y, w, h);
}

// The first entry can be selected only once it has been added, so the selection follows the loop.
// The height is 14 units for every combo box.
void Combo(GtkWidget* fixed, std::initializer_list<const char*> entries, int x, int y, int w)
{
    GtkWidget* combo = gtk_combo_box_text_new();
    for (const char* entry : entries)
        gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(combo), entry);
    gtk_combo_box_set_active(GTK_COMBO_BOX(combo), 0);
    Place(fixed, combo, x, y, w, 14);
}

// Zero means that the limit is not available. The probe returns these defaults when it finds no
// format or gets no current context, and keeps one of them when its extension is missing.
struct Limits {
    float maxAnisotropy = 0;
    int maxSamples = 0;
};

// Works on a child window of its own, since the dialog's window may have a visual that does not
// fit the chosen format. The dialog must not be on screen yet, but it needs an X window to be the
// parent.
Limits ProbeOpenGl(GtkWidget* dialog)
{
    Limits limits;
    // Realizing creates the X window without showing it; before this there is no window to ask
    // for.
    gtk_widget_realize(dialog);
    GdkWindow* window = gtk_widget_get_window(dialog);
    Display* display = gdk_x11_display_get_xdisplay(gdk_window_get_display(window));
    // Name and value pairs ended by None. The buffer, depth and stencil sizes are minimums, while
    // double buffering must match exactly.
    const int attributes[] = {GLX_DRAWABLE_TYPE,
                              GLX_WINDOW_BIT,
                              GLX_RENDER_TYPE,
                              GLX_RGBA_BIT,
                              GLX_DOUBLEBUFFER,
                              True,
                              GLX_BUFFER_SIZE,
                              24,
                              GLX_DEPTH_SIZE,
                              24,
                              GLX_STENCIL_SIZE,
                              8,
                              None};
    int count = 0;
    GLXFBConfig* configs = glXChooseFBConfig(display, DefaultScreen(display), attributes, &count);
    if (configs == nullptr || count == 0) return limits;
    // The configurations come back sorted with the best match first, so the first one serves for
    // the visual and for the context.
    XVisualInfo* visual = glXGetVisualFromFBConfig(display, configs[0]);
    XSetWindowAttributes set{};
    // A window needs a colormap of its own visual, and the one inherited from the parent may
    // belong to another.
    set.colormap =
        XCreateColormap(display, RootWindow(display, visual->screen), visual->visual, AllocNone);
    // One pixel in size and never mapped: it exists only to make the context current.
    const Window target =
        XCreateWindow(display, gdk_x11_window_get_xid(window), 0, 0, 1, 1, 0, visual->depth,
                      InputOutput, visual->visual, CWColormap, &set);
    // No context to share with, and direct rendering requested.
    GLXContext context = glXCreateNewContext(display, configs[0], GLX_RGBA_TYPE, nullptr, True);
    if (context != nullptr && glXMakeCurrent(display, target, context)) {
        // The extension string can be read only while a context is current. Each limit is queried
        // only if its extension is named there, because an unknown query would merely raise a GL
        // error.
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        if (extensions && std::strstr(extensions, "GL_EXT_texture_filter_anisotropic"))
            glGetFloatv(0x84FF, &limits.maxAnisotropy);
        if (extensions && std::strstr(extensions, "GL_EXT_framebuffer_multisample"))
            glGetIntegerv(0x8D57, &limits.maxSamples);
        // Released first, because a context that is still current is not destroyed until it stops
        // being so.
        glXMakeCurrent(display, None, nullptr);
    }
    // From here on both outcomes share the cleanup, so a failed context still frees the window,
    // the colormap and the two Xlib allocations.
    if (context != nullptr) glXDestroyContext(display, context);
    XDestroyWindow(display, target);
    XFreeColormap(display, set.colormap);
    XFree(visual);
    XFree(configs);
    return limits;
}

}  // namespace

int main(int argc, char** argv)
{
    gtk_init(&argc, &argv);
    GtkWidget* dialog = gtk_dialog_new();
    gtk_window_set_title(GTK_WINDOW(dialog), "ORVA Config peer");
    // A window that cannot be resized takes the size its contents request, which here follows from
    // the placed controls.
    gtk_window_set_resizable(GTK_WINDOW(dialog), FALSE);
    GtkWidget* fixed = gtk_fixed_new();
    gtk_container_add(GTK_CONTAINER(gtk_dialog_get_content_area(GTK_DIALOG(dialog))), fixed);

    Button(fixed, "OK", 247, 217, 50, 14);
    Button(fixed, "Cancel", 299, 217, 50, 14);
    // One unit of height becomes 13 / 8 = 1 pixel, so the line survives the rounding.
    Place(fixed, gtk_separator_new(GTK_ORIENTATION_HORIZONTAL), 4, 214, 397, 1);
    Button(fixed, "_Apply", 351, 217, 50, 14);
    GtkWidget* applications = gtk_scrolled_window_new(nullptr, nullptr);
    // A list box cannot scroll by itself, so GTK puts a viewport between it and the scrolled
    // window.
    gtk_container_add(GTK_CONTAINER(applications), gtk_list_box_new());
    Place(fixed, applications, 4, 14, 181, 182);
    Label(fixed, "Applications", 4, 4, 39, 8);
    Button(fixed, "A_dd...", 4, 198, 50, 14);
    Button(fixed, "_Remove", 59, 198, 50, 14);
    Button(fixed, "_Install/Uninstall...", 114, 198, 71, 14);
    Frame(fixed, "Graphics", 190, 4, 211, 153);
    Label(fixed, "Video mode", 195, 14, 38, 8);
    Combo(fixed,
          {"Change desktop resolution", "Stretch to screen", "Aspect corrected stretch",
           "Center image on screen", "Stretch if mode not found", "Scale if mode not found",
           "Center if mode not found"},
          195, 24, 102);
    Check(fixed, "Change color depth", 299, 14, 79, 10);
    Label(fixed, "Scaling method", 195, 39, 49, 8);
    Combo(fixed, {"Nearest", "Bilinear", "Custom shader", "Shader (primary only)"}, 195, 49, 102);
    Label(fixed, "Vertical sync", 299, 39, 41, 8);
    Combo(fixed, {"Application default", "Disabled", "Enabled"}, 299, 49, 100);
    Label(fixed, "Scaling shader", 195, 64, 47, 8);
    Place(fixed, gtk_entry_new(), 195, 74, 183, 14);
    Button(fixed, "...", 379, 74, 20, 14);
    Label(fixed, "Texture filter", 195, 90, 43, 8);
    Combo(fixed,
          {"Application default", "Nearest", "Bilinear", "Nearest, nearest mipmap",
           "Nearest, linear mipmap", "Bilinear, nearest mipmap", "Bilinear, linear mipmap"},
          195, 100, 102);
    // Runs in the middle of the construction because the next two combo boxes choose their entries
    // by its result. It must also stay ahead of showing the dialog, so that its cost is part of
    // the start.
    const Limits limits = ProbeOpenGl(dialog);
    Label(fixed, "Anisotropic filtering", 299, 90, 62, 8);
    // 2x is the smallest choice offered, so a limit below 2 counts as no support. Above that the
    // list is fixed: limits of 4 and 16 give the same six entries.
    if (limits.maxAnisotropy >= 2)
        Combo(fixed, {"Application default", "Disabled", "2x", "4x", "8x", "16x"}, 299, 100, 100);
    else
        Combo(fixed, {"Not supported"}, 299, 100, 100);
    Label(fixed, "Antialiasing (MSAA)", 195, 115, 63, 8);
    // Any positive sample count gives the full list; the zero default gives the single entry.
    if (limits.maxSamples > 0)
        Combo(fixed, {"Application default", "Disabled", "2x", "4x", "8x"}, 196, 125, 101);
    else
        Combo(fixed, {"Not supported"}, 196, 125, 101);
    Label(fixed, "Aspect ratio", 300, 115, 40, 8);
    Combo(fixed, {"Stretch to display", "Expand viewable area", "Crop to display"}, 299, 125, 100);
    Frame(fixed, "Audio", 190, 159, 211, 24);
    // The last argument makes the control insensitive: it is drawn greyed and takes no input.
    Check(fixed, "Enable 3D audio", 194, 169, 67, 10, false);
    Check(fixed, "Force global audio", 299, 169, 74, 10, false);
    Frame(fixed, "Input", 190, 184, 211, 26);
    Check(fixed, "Force global input", 194, 195, 73, 10, false);
    Button(fixed, "Configure controllers...", 299, 191, 80, 14, false);
    Check(fixed, "Always cache surfaces to system memory", 196, 143, 149, 10);
    Check(fixed, "Adjust Primary resolution", 299, 28, 96, 8);

    gtk_widget_show_all(dialog);
    // Runs its own main loop until the dialog gets a response, as when its window is closed. The
    // buttons have no handlers and are not action widgets, so clicking OK or Cancel does not end
    // it.
    gtk_dialog_run(GTK_DIALOG(dialog));
    return 0;
}

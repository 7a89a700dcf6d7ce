// LoadIconW and the window-class icon slots, from the PNG images of a
// program's icon groups.
#include <gtk/gtk.h>
#include <unistd.h>

#include <mutex>
#include <string>
#include <vector>

#include "resource_tables.h"
#include "widget_of.h"

namespace {

// An icon's handle is its position in the list plus one. Entries are never removed or reordered,
// so a handle stays valid for the whole process.
struct LoadedIcon {
    const IconGroupResource* group;
    std::vector<GdkPixbuf*> images;  // owned for the life of the process, as shared icons are
};

// Guards the icon list. icon_from_handle returns a pointer into the vector, which a later
// push_back may move, so the lock must be held for as long as such a pointer is used.
std::mutex iconsMutex;
std::vector<LoadedIcon>& loaded_icons()
{
    static std::vector<LoadedIcon> icons;
    return icons;
}

std::string program_directory()
{
    char path[4096];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) return ".";
    // readlink writes no terminating zero, so the length is passed explicitly.
    std::string program(path, size_t(length));
    size_t slash = program.rfind('/');
    return slash == std::string::npos ? "." : program.substr(0, slash);
}

GdkPixbuf* load_image(const IconImage& image)
{
    if (image.png != nullptr) {
        GdkPixbufLoader* loader = gdk_pixbuf_loader_new_with_type("png", nullptr);
        if (loader == nullptr) return nullptr;
        GdkPixbuf* pixbuf = nullptr;
        if (gdk_pixbuf_loader_write(loader, image.png, image.pngSize, nullptr) &&
            gdk_pixbuf_loader_close(loader, nullptr)) {
            pixbuf = gdk_pixbuf_loader_get_pixbuf(loader);
            // The loader owns the pixbuf, so a reference is taken before the loader is released.
            if (pixbuf != nullptr) g_object_ref(pixbuf);
        } else {
            gdk_pixbuf_loader_close(loader, nullptr);
        }
        g_object_unref(loader);
        return pixbuf;
    }
    if (image.file == nullptr || image.file[0] == 0) return nullptr;
    // Relative names start at the program's directory, not the current one: a.png for /opt/app/run
    // becomes /opt/app/a.png.
    std::string path = image.file[0] == '/' ? image.file : program_directory() + "/" + image.file;
    return gdk_pixbuf_new_from_file(path.c_str(), nullptr);
}

// The added one keeps the first icon's handle from being null.
HICON icon_handle(size_t index) { return reinterpret_cast<HICON>(index + 1); }

const LoadedIcon* icon_from_handle(HICON icon)
{
    auto index = reinterpret_cast<std::uintptr_t>(icon);
    auto& icons = loaded_icons();
    if (index == 0 || index > icons.size()) return nullptr;
    return &icons[index - 1];
}

// What a window's class holds: its large and small icon.
struct ClassIcons {
    // Handles are stored as LONG, with 0 for no icon; being small list positions, they survive the
    // narrowing.
    LONG large = 0;
    LONG small = 0;
};

constexpr const char* kClassIconsKey = "orva-class-icons";

// The window's icon list: every image of the small icon, and those images
// of the large icon whose sizes the small one does not have.
void apply_icons(GtkWindow* window, const ClassIcons& slots)
{
    const LoadedIcon* large = icon_from_handle(reinterpret_cast<HICON>(std::intptr_t(slots.large)));
    const LoadedIcon* small = icon_from_handle(reinterpret_cast<HICON>(std::intptr_t(slots.small)));
    GList* list = nullptr;
    if (small != nullptr)
        for (GdkPixbuf* image : small->images) list = g_list_append(list, image);
    if (large != nullptr) {
        for (GdkPixbuf* image : large->images) {
            bool shadowed = false;
            // Only widths are compared. With 16 and 32 in the small icon and 32 and 48 in the
            // large one, the window gets 16 and 32 from the small and 48 from the large.
            if (small != nullptr)
                for (GdkPixbuf* s : small->images)
                    shadowed = shadowed || gdk_pixbuf_get_width(s) == gdk_pixbuf_get_width(image);
            if (!shadowed) list = g_list_append(list, image);
        }
    }
    // GTK takes its own references to the images, so only the list nodes are freed. An empty list
    // clears the window's own icons.
    gtk_window_set_icon_list(window, list);
    g_list_free(list);
}

GtkWindow* top_level_window(HWND window)
{
    GtkWidget* widget = widget_of(window);
    if (widget == nullptr) return nullptr;
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    return GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

// The slots hang on the top-level window and are deleted with it. With create false, a window that
// never had an icon set yields null.
ClassIcons* slots_of(GtkWindow* window, bool create)
{
    auto* slots = static_cast<ClassIcons*>(g_object_get_data(G_OBJECT(window), kClassIconsKey));
    if (slots == nullptr && create) {
        slots = new ClassIcons;
        g_object_set_data_full(G_OBJECT(window), kClassIconsKey, slots,
                               [](gpointer p) { delete static_cast<ClassIcons*>(p); });
    }
    return slots;
}

}  // namespace

HICON WINAPI LoadIconW(HINSTANCE instance, LPCWSTR name)
{
    const IconGroupResource* group = orva::dialog::find_icon_group(instance, name);
    if (group == nullptr || group->images == nullptr) return nullptr;
    // Held during loading as well, so two threads asking for the same group cannot both add it.
    std::lock_guard lock(iconsMutex);
    auto& icons = loaded_icons();
    for (size_t i = 0; i < icons.size(); ++i)
        if (icons[i].group == group) return icon_handle(i);
    LoadedIcon icon{group, {}};
    // Images that fail to load are skipped. If none loads, nothing is recorded and a later call
    // tries again.
    for (UINT i = 0; i < group->imageCount; ++i)
        if (GdkPixbuf* image = load_image(group->images[i])) icon.images.push_back(image);
    if (icon.images.empty()) return nullptr;
    icons.push_back(std::move(icon));
    return icon_handle(icons.size() - 1);
}

DWORD WINAPI SetClassLongW(HWND window, int index, LONG value)
{
    if (index != GCL_HICON && index != GCL_HICONSM) return 0;
    GtkWindow* top = top_level_window(window);
    if (top == nullptr) return 0;
    ClassIcons* slots = slots_of(top, true);
    LONG& slot = index == GCL_HICON ? slots->large : slots->small;
    LONG previous = slot;
    // The value is stored unchecked; apply_icons ignores a handle that matches no loaded icon.
    slot = value;
    // Needed because apply_icons reads the shared icon list.
    std::lock_guard lock(iconsMutex);
    apply_icons(top, *slots);
    return DWORD(previous);
}

DWORD WINAPI GetClassLongW(HWND window, int index)
{
    if (index != GCL_HICON && index != GCL_HICONSM) return 0;
    GtkWindow* top = top_level_window(window);
    ClassIcons* slots = top != nullptr ? slots_of(top, false) : nullptr;
    if (slots == nullptr) return 0;
    return DWORD(index == GCL_HICON ? slots->large : slots->small);
}

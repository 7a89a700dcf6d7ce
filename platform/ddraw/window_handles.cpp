/*
 * Answers whether an HWND names a live widget, by comparing it with the widgets reachable from
 * GTK's toplevel windows. Without a display it looks in a process-wide list of tokens instead,
 * which the add and remove functions maintain. Nothing here locks that list.
 */
#include "window_handles.h"

#include "presentation.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <vector>

namespace orva_ddraw {

namespace {

std::vector<HWND>& headless_windows()
{
    static std::vector<HWND> windows;
    return windows;
}

// The handle is compared, never used, until it is found among the widgets.
struct Search {
    HWND wanted;
    bool found;
};

void search_widget(GtkWidget* widget, gpointer data)
{
    auto* search = static_cast<Search*>(data);
    if (search->found) return;
    if (reinterpret_cast<HWND>(widget) == search->wanted) {
        search->found = true;
        return;
    }
    // gtk_container_forall also visits a container's internal children, which
    // gtk_container_foreach would skip.
    if (GTK_IS_CONTAINER(widget)) gtk_container_forall(GTK_CONTAINER(widget), search_widget, data);
}

}  // namespace

bool is_known_window(HWND window)
{
    if (!window) return false;
    if (!display_available()) {
        const auto& tokens = headless_windows();
        return std::find(tokens.begin(), tokens.end(), window) != tokens.end();
    }
    Search search{window, false};
    GList* toplevels = gtk_window_list_toplevels();
    for (GList* item = toplevels; item && !search.found; item = item->next)
        search_widget(GTK_WIDGET(item->data), &search);
    // The list is the caller's to free, the widgets in it are not.
    g_list_free(toplevels);
    return search.found;
}

void add_headless_window(HWND window)
{
    if (window && !is_known_window(window)) headless_windows().push_back(window);
}

void remove_headless_window(HWND window)
{
    auto& tokens = headless_windows();
    tokens.erase(std::remove(tokens.begin(), tokens.end(), window), tokens.end());
}

}  // namespace orva_ddraw

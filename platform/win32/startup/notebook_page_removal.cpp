/*
 * Hides a notebook's tabs from an emission hook as a page is removed, and shows them again in a
 * handler connected after the default one. The two functions share no table: what was taken, and
 * whether the handler is connected, is kept as data on the notebook itself.
 */
#include "notebook_page_removal.h"

#include <gtk/gtk.h>

namespace {

constexpr const char* kTabsTakenKey = "orva-tabs-taken-for-removal";
constexpr const char* kWatchedKey = "orva-tabs-given-back-after-removal";

void give_tabs_back(GtkNotebook* notebook, GtkWidget*, guint, gpointer)
{
    const int taken = GPOINTER_TO_INT(g_object_get_data(G_OBJECT(notebook), kTabsTakenKey));
    if (!taken) return;
    g_object_set_data(G_OBJECT(notebook), kTabsTakenKey, nullptr);
    gtk_notebook_set_show_tabs(notebook, TRUE);
    // Showing the tabs makes the notebook focusable, whatever it was before.
    gtk_widget_set_can_focus(GTK_WIDGET(notebook), taken == 2);
}

// Runs before every handler of the removal, the accessible object's among them.
gboolean take_tabs_away(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 1 || !G_VALUE_HOLDS(&values[0], GTK_TYPE_NOTEBOOK)) return TRUE;
    GtkNotebook* notebook = GTK_NOTEBOOK(g_value_get_object(&values[0]));
    // A notebook whose tabs are already hidden gets no mark, so give_tabs_back leaves them hidden.
    if (!gtk_notebook_get_show_tabs(notebook)) return TRUE;
    // Connected once per notebook; otherwise each removal would add another handler.
    if (!g_object_get_data(G_OBJECT(notebook), kWatchedKey)) {
        g_object_set_data(G_OBJECT(notebook), kWatchedKey, GINT_TO_POINTER(1));
        g_signal_connect_after(notebook, "page-removed", G_CALLBACK(give_tabs_back), nullptr);
    }
    const bool focusable = gtk_widget_get_can_focus(GTK_WIDGET(notebook));
    // Missing data reads as 0, so both states must be non-zero: 2 for focusable, 1 for not.
    g_object_set_data(G_OBJECT(notebook), kTabsTakenKey, GINT_TO_POINTER(focusable ? 2 : 1));
    gtk_notebook_set_show_tabs(notebook, FALSE);
    return TRUE;
}

}  // namespace

void keep_removed_pages_from_their_tabs()
{
    static bool installed = false;
    if (installed) return;
    installed = true;
    // The signal is registered when the class is initialised; before that the lookup would find
    // nothing.
    gpointer notebookClass = g_type_class_ref(GTK_TYPE_NOTEBOOK);
    g_signal_add_emission_hook(g_signal_lookup("page-removed", GTK_TYPE_NOTEBOOK), 0,
                               take_tabs_away, nullptr, nullptr);
    g_type_class_unref(notebookClass);
}

/*
 * Finds the GTK tree view behind a list widget and moves or reads its cursor row as the caret.
 * Callers resolve the widget with list_view_of first, since the two caret functions use the view
 * without a null check. Rows are top-level indices, turned into a GtkTreePath and back.
 */
#include "list_caret.h"

#include <vector>

namespace orva::dialog {

GtkTreeView* list_view_of(GtkWidget* widget)
{
    if (widget == nullptr || !GTK_IS_WIDGET(widget)) return nullptr;
    if (GTK_IS_TREE_VIEW(widget)) return GTK_TREE_VIEW(widget);
    if (GTK_IS_SCROLLED_WINDOW(widget)) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
        if (child != nullptr && GTK_IS_TREE_VIEW(child)) return GTK_TREE_VIEW(child);
    }
    return nullptr;
}

bool set_list_caret(GtkTreeView* view, int index)
{
    GtkTreeModel* model = gtk_tree_view_get_model(view);
    if (model == nullptr || index < 0 || index >= gtk_tree_model_iter_n_children(model, nullptr))
        return false;
    // GTK moves the selection with the cursor; the rows selected before are
    // put back.
    GtkTreeSelection* selection = gtk_tree_view_get_selection(view);
    GList* selected = gtk_tree_selection_get_selected_rows(selection, nullptr);
    GtkTreePath* path = gtk_tree_path_new_from_indices(index, -1);
    gtk_tree_view_set_cursor(view, path, nullptr, FALSE);
    gtk_tree_path_free(path);
    // Setting the cursor also selected its row, so everything is cleared before the saved rows
    // return: with row 2 selected and the caret sent to 5, only 2 ends up selected.
    gtk_tree_selection_unselect_all(selection);
    for (GList* row = selected; row != nullptr; row = row->next)
        gtk_tree_selection_select_path(selection, static_cast<GtkTreePath*>(row->data));
    g_list_free_full(selected, reinterpret_cast<GDestroyNotify>(gtk_tree_path_free));
    return true;
}

int get_list_caret(GtkTreeView* view)
{
    GtkTreePath* path = nullptr;
    gtk_tree_view_get_cursor(view, &path, nullptr);
    // GTK leaves the path null while no row has the cursor; row 0 is reported then.
    if (path == nullptr) return 0;
    const int index = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    return index;
}

}  // namespace orva::dialog

// The caret row of a list (the row with the focus rectangle), apart from
// its selection.
#pragma once

#include <gtk/gtk.h>

namespace orva::dialog {

// The tree view that shows a list: the widget itself, or the one inside a
// scrolled window. Null for any other widget.
GtkTreeView* list_view_of(GtkWidget* widget);

// Puts the caret on a row without changing which rows are selected.
bool set_list_caret(GtkTreeView* view, int index);
int get_list_caret(GtkTreeView* view);

}  // namespace orva::dialog

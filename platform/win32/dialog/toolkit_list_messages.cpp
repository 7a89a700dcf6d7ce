/*
 * Answers the two caret messages for a window whose widget is or holds a tree view. Otherwise it
 * returns false and leaves *result alone, which differs from a taken message that failed with
 * LB_ERR.
 */
#include "toolkit_list_messages.h"

#include <gtk/gtk.h>

#include "list_caret.h"
#include "widget_of.h"

namespace orva::dialog {

bool toolkit_list_message(HWND window, UINT message, WPARAM wParam, LRESULT* result)
{
    if (message != LB_SETCARETINDEX && message != LB_GETCARETINDEX) return false;
    GtkWidget* widget = widget_of(window);
    GtkTreeView* list = widget != nullptr ? list_view_of(widget) : nullptr;
    if (list == nullptr) return false;
    if (message == LB_SETCARETINDEX)
        *result = set_list_caret(list, int(wParam)) ? LB_OKAY : LB_ERR;
    else
        *result = get_list_caret(list);
    return true;
}

}  // namespace orva::dialog

#include "toolkit_list_messages.h"

#include <gtk/gtk.h>

#include "list_caret.h"

namespace orva::dialog {

bool toolkit_list_message(HWND window, UINT message, WPARAM wParam, LRESULT* result)
{
    if (message != LB_SETCARETINDEX && message != LB_GETCARETINDEX) return false;
    GtkTreeView* list =
        window != nullptr && GTK_IS_WIDGET(window) ? list_view_of(GTK_WIDGET(window)) : nullptr;
    if (list == nullptr) return false;
    if (message == LB_SETCARETINDEX)
        *result = set_list_caret(list, int(wParam)) ? LB_OKAY : LB_ERR;
    else
        *result = get_list_caret(list);
    return true;
}

}  // namespace orva::dialog

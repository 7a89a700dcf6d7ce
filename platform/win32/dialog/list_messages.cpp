// The rows of list boxes and drop-down lists as a program's messages see
// them: adding (in sorted place when the style asks), deleting, selecting
// and reading entries, and the drop-down's own state.
#include "list_messages.h"

#include <algorithm>
#include <string>

#include "utf16_text.h"

namespace orva::dialog {
namespace {

// Owner-drawn lists without stored strings take item data, not text, in
// lParam: it must never be read as a pointer.
bool keeps_strings(const DialogControl& control)
{
    // The list box and combo box style bits have different values, so the kind decides which set
    // is tested. An owner-drawn list keeps strings only when its HASSTRINGS bit is set too.
    if (control.kind == ControlKind::ListBox)
        return !(control.style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) ||
               (control.style & LBS_HASSTRINGS);
    return !(control.style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) ||
           (control.style & CBS_HASSTRINGS);
}

bool is_sorted(const DialogControl& control)
{
    return control.kind == ControlKind::ListBox ? (control.style & LBS_SORT) != 0
                                                : (control.style & CBS_SORT) != 0;
}

GtkTreeModel* item_model(const DialogControl& control)
{
    // List box rows live in the control's own store, drop-down rows in the model inside the combo
    // box. Both hold the text in column 0, which lets the readers below share one path.
    if (control.kind == ControlKind::ListBox) return GTK_TREE_MODEL(control.listItems);
    return gtk_combo_box_get_model(GTK_COMBO_BOX(control.widget));
}

int item_count(const DialogControl& control)
{
    return gtk_tree_model_iter_n_children(item_model(control), nullptr);
}

bool item_text(const DialogControl& control, int index, std::u16string& text)
{
    GtkTreeIter iter;
    if (index < 0 || !gtk_tree_model_iter_nth_child(item_model(control), &iter, nullptr, index))
        return false;
    // gtk_tree_model_get hands out a newly allocated copy of the string, so it is freed here once
    // converted.
    gchar* utf8 = nullptr;
    gtk_tree_model_get(item_model(control), &iter, 0, &utf8, -1);
    text = to_utf16(utf8);
    g_free(utf8);
    return true;
}

std::string case_key(const std::string& text)
{
    gchar* folded = g_utf8_casefold(text.c_str(), -1);
    std::string key(folded);
    g_free(folded);
    return key;
}

// The position a new entry takes: the end, or its place in a sorted list.
int sorted_position(const DialogControl& control, const std::string& text)
{
    int count = item_count(control);
    std::string key = case_key(text);
    // The first row with a greater key marks the place, so a text equal but for case goes after
    // those already there: adding "PEAR" to "apple", "Pear" gives 2. Keys compare byte by byte,
    // not by the locale's order.
    for (int i = 0; i < count; ++i) {
        std::u16string existing;
        item_text(control, i, existing);
        if (case_key(to_utf8(existing.c_str())) > key) return i;
    }
    return count;
}

LRESULT insert_item(DialogControl& control, int position, LPARAM lParam)
{
    int count = item_count(control);
    // A negative position appends. A position equal to the count is also valid: with 3 rows, 3
    // adds at the end and 4 is refused.
    if (position < 0) position = count;
    if (position > count) return CB_ERR;
    std::string text;
    if (keeps_strings(control)) {
        if (lParam == 0) return CB_ERR;
        text = to_utf8(reinterpret_cast<LPCWSTR>(lParam));
    }
    // Rows and selection are changed in these helpers only while a QuietScope on the control is
    // alive, so declare it before the GTK call in any new one.
    QuietScope quiet(control);
    if (control.kind == ControlKind::ListBox) {
        GtkTreeIter iter;
        gtk_list_store_insert_with_values(control.listItems, &iter, position, 0, text.c_str(), -1);
    } else {
        gtk_combo_box_text_insert_text(GTK_COMBO_BOX_TEXT(control.widget), position, text.c_str());
    }
    return position;
}

LRESULT delete_item(DialogControl& control, int index)
{
    if (index < 0 || index >= item_count(control)) return CB_ERR;
    QuietScope quiet(control);
    if (control.kind == ControlKind::ListBox) {
        GtkTreeIter iter;
        // The range check above guarantees that this finds a row, so its result needs no test.
        gtk_tree_model_iter_nth_child(item_model(control), &iter, nullptr, index);
        gtk_list_store_remove(control.listItems, &iter);
    } else {
        gtk_combo_box_text_remove(GTK_COMBO_BOX_TEXT(control.widget), index);
    }
    // The reply is the number of rows left, counted after the removal: deleting one of 3 gives 2.
    return item_count(control);
}

void reset_items(DialogControl& control)
{
    QuietScope quiet(control);
    if (control.kind == ControlKind::ListBox)
        gtk_list_store_clear(control.listItems);
    else
        gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(control.widget));
}

int selected_index(const DialogControl& control)
{
    // GTK reports -1 for a combo box with no active entry, the same value the list box branch
    // returns when nothing is selected.
    if (control.kind != ControlKind::ListBox)
        return gtk_combo_box_get_active(GTK_COMBO_BOX(control.widget));
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(control.focusWidget));
    GtkTreeIter iter;
    GtkTreeModel* model = nullptr;
    if (!gtk_tree_selection_get_selected(selection, &model, &iter)) return -1;
    GtkTreePath* path = gtk_tree_model_get_path(model, &iter);
    int index = gtk_tree_path_get_indices(path)[0];
    gtk_tree_path_free(path);
    return index;
}

// A position past the end (or -1) clears the selection and reports CB_ERR.
LRESULT select_item(DialogControl& control, int index)
{
    bool valid = index >= 0 && index < item_count(control);
    QuietScope quiet(control);
    if (control.kind == ControlKind::ListBox) {
        GtkTreeSelection* selection =
            gtk_tree_view_get_selection(GTK_TREE_VIEW(control.focusWidget));
        // Clearing comes first for valid and invalid positions alike, so an invalid one leaves
        // nothing selected.
        gtk_tree_selection_unselect_all(selection);
        if (valid) {
            GtkTreePath* path = gtk_tree_path_new_from_indices(index, -1);
            gtk_tree_selection_select_path(selection, path);
            gtk_tree_path_free(path);
        }
    } else {
        gtk_combo_box_set_active(GTK_COMBO_BOX(control.widget), valid ? index : -1);
    }
    return valid ? index : CB_ERR;
}

// The message carries no buffer size: the caller must provide room for the text and its
// terminator, one unit more than item_text_length reports. For "abc" four units are written and 3
// is returned.
LRESULT copy_item_text(const DialogControl& control, int index, LPARAM buffer)
{
    std::u16string text;
    if (buffer == 0 || !item_text(control, index, text)) return CB_ERR;
    auto* out = reinterpret_cast<WCHAR*>(buffer);
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = 0;
    return LRESULT(text.size());
}

LRESULT item_text_length(const DialogControl& control, int index)
{
    std::u16string text;
    return item_text(control, index, text) ? LRESULT(text.size()) : CB_ERR;
}

}  // namespace

// LB_ and CB_ forms share a case because the helpers tell the two apart by control.kind. The CB_
// results serve both, as LB_ERR and LB_OKAY have the same values as CB_ERR and CB_OKAY.
LRESULT list_message(DialogControl& control, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A -1 sent in wParam becomes -1 again here, which insert_item takes as "append" and
    // select_item as "clear the selection".
    int index = int(wParam);
    switch (message) {
    case CB_ADDSTRING:
    case LB_ADDSTRING: {
        // Stays -1, so that insert_item appends, unless the list is sorted and lParam really
        // points to text that can be compared.
        int position = -1;
        if (is_sorted(control) && keeps_strings(control) && lParam != 0)
            position = sorted_position(control, to_utf8(reinterpret_cast<LPCWSTR>(lParam)));
        return insert_item(control, position, lParam);
    }
    // An explicit position is used as given, even in a list with a sort style; only the add
    // messages look for the sorted place.
    case CB_INSERTSTRING:
    case LB_INSERTSTRING: return insert_item(control, index, lParam);
    case CB_DELETESTRING:
    case LB_DELETESTRING: return delete_item(control, index);
    case CB_RESETCONTENT:
    case LB_RESETCONTENT: reset_items(control); return CB_OKAY;
    case CB_GETCOUNT:
    case LB_GETCOUNT: return item_count(control);
    case CB_GETCURSEL:
    case LB_GETCURSEL: {
        int selected = selected_index(control);
        return selected < 0 ? CB_ERR : selected;
    }
    case CB_SETCURSEL:
    case LB_SETCURSEL: return select_item(control, index);
    case CB_GETLBTEXT:
    case LB_GETTEXT: return copy_item_text(control, index, lParam);
    case CB_GETLBTEXTLEN:
    case LB_GETTEXTLEN: return item_text_length(control, index);
    default: return 0;
    }
}

LRESULT combo_only_message(DialogControl& control, UINT message, WPARAM wParam)
{
    GtkComboBox* combo = GTK_COMBO_BOX(control.widget);
    if (message == CB_SHOWDROPDOWN) {
        if (wParam)
            gtk_combo_box_popup(combo);
        else
            gtk_combo_box_popdown(combo);
        return TRUE;
    }
    // Every message other than CB_SHOWDROPDOWN ends up here and is answered with the popup's
    // state, so the caller must pass on only the two messages meant for this function.
    gboolean shown = FALSE;
    g_object_get(combo, "popup-shown", &shown, nullptr);
    return shown ? TRUE : FALSE;
}

}  // namespace orva::dialog

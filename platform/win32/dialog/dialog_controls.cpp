/*
 * Builds the GTK widget for one template item and relays its signals to the dialog procedure as
 * Win32 notifications. create_control_widget picks a builder by control.kind, then sizes the
 * widget, applies WS_DISABLED and tags it with its record, so kind and style must be set before
 * the call. The builders hand the record's address to the signal handlers, so it has to stay put
 * for as long as the widget can emit. The handlers send nothing while the layer itself changes a
 * control or the dialog is closing.
 */
#include "dialog_controls.h"

#include "mnemonic_text.h"
#include "utf16_text.h"

namespace orva::dialog {
namespace {

constexpr const char* kControlKey = "orva-dialog-control";

// The null test comes before dialog->closing is read, so a control not yet tied to a dialog is
// simply silent.
bool is_quiet(const DialogControl& control)
{
    return control.quiet > 0 || control.dialog == nullptr || control.dialog->closing;
}

// GTK toggles a check button before this handler runs, so the state seen here is already the new
// one. Undoing it emits "clicked" again; the raised quiet count makes that nested call return at
// once instead of undoing the undo. The scope ends before BN_CLICKED goes out, so it does not mute
// changes the program makes in reply.
void on_button_clicked(GtkButton*, gpointer data)
{
    auto& control = *static_cast<DialogControl*>(data);
    if (is_quiet(control)) return;
    if (control.kind == ControlKind::CheckBox) {
        // A plain check box leaves the state to the program: undo GTK's toggle.
        QuietScope quiet(control);
        GtkToggleButton* toggle = GTK_TOGGLE_BUTTON(control.widget);
        gtk_toggle_button_set_active(toggle, !gtk_toggle_button_get_active(toggle));
    }
    notify_parent(control, BN_CLICKED);
}

void on_combo_changed(GtkComboBox*, gpointer data)
{
    auto& control = *static_cast<DialogControl*>(data);
    if (!is_quiet(control)) notify_parent(control, CBN_SELCHANGE);
}

void on_combo_popup_shown(GObject* combo, GParamSpec*, gpointer data)
{
    auto& control = *static_cast<DialogControl*>(data);
    if (is_quiet(control)) return;
    gboolean shown = FALSE;
    g_object_get(combo, "popup-shown", &shown, nullptr);
    notify_parent(control, shown ? CBN_DROPDOWN : CBN_CLOSEUP);
}

void on_edit_changed(GtkEditable*, gpointer data)
{
    auto& control = *static_cast<DialogControl*>(data);
    if (is_quiet(control)) return;
    notify_parent(control, EN_UPDATE);
    notify_parent(control, EN_CHANGE);
}

void on_list_selection_changed(GtkTreeSelection*, gpointer data)
{
    auto& control = *static_cast<DialogControl*>(data);
    if (!is_quiet(control) && (control.style & LBS_NOTIFY)) notify_parent(control, LBN_SELCHANGE);
}

// GTK also activates a row from the keyboard, for instance with Space, so LBN_DBLCLK does not
// always mean a mouse double click.
void on_list_row_activated(GtkTreeView*, GtkTreePath*, GtkTreeViewColumn*, gpointer data)
{
    auto& control = *static_cast<DialogControl*>(data);
    if (!is_quiet(control) && (control.style & LBS_NOTIFY)) notify_parent(control, LBN_DBLCLK);
}

GtkWidget* mnemonic_label(const std::string& text, bool mnemonic)
{
    GtkWidget* label = gtk_label_new(nullptr);
    if (mnemonic)
        gtk_label_set_text_with_mnemonic(GTK_LABEL(label), to_gtk_mnemonic(text).c_str());
    else
        gtk_label_set_text(GTK_LABEL(label), text.c_str());
    return label;
}

void create_button(DialogControl& control, const std::string& text)
{
    GtkWidget* button = nullptr;
    switch (control.kind) {
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox: button = gtk_check_button_new(); break;
    default: button = gtk_button_new(); break;
    }
    // The label is added by hand so that control.label can point to it and its alignment can
    // differ: centred on push buttons, at the left on check boxes.
    control.label = mnemonic_label(text, true);
    gtk_label_set_xalign(
        GTK_LABEL(control.label),
        control.kind == ControlKind::PushButton || control.kind == ControlKind::DefaultPushButton
            ? 0.5f
            : 0.0f);
    gtk_container_add(GTK_CONTAINER(button), control.label);
    gtk_widget_set_focus_on_click(button, TRUE);
    if (control.kind == ControlKind::DefaultPushButton) gtk_widget_set_can_default(button, TRUE);
    g_signal_connect(button, "clicked", G_CALLBACK(on_button_clicked), &control);
    control.widget = control.focusWidget = button;
}

void create_static_text(DialogControl& control, const std::string& text, const PixelRect& rect,
                        int lineHeight)
{
    bool mnemonic = !(control.style & SS_NOPREFIX);
    GtkWidget* label = mnemonic_label(text, mnemonic);
    GtkLabel* l = GTK_LABEL(label);
    switch (control.style & SS_TYPEMASK) {
    case SS_CENTER:
        gtk_label_set_xalign(l, 0.5f);
        gtk_label_set_justify(l, GTK_JUSTIFY_CENTER);
        break;
    case SS_RIGHT:
        gtk_label_set_xalign(l, 1.0f);
        gtk_label_set_justify(l, GTK_JUSTIFY_RIGHT);
        break;
    default: gtk_label_set_xalign(l, 0.0f); break;
    }
    gtk_label_set_yalign(l, 0.0f);
    DWORD type = control.style & SS_TYPEMASK;
    // Text wraps only in a box at least two lines tall. With a lineHeight of 16, a template height
    // of 8 units gives 16 pixels and stays on one line, while 16 units gives 32 and wraps.
    bool wraps = type != SS_SIMPLE && type != SS_LEFTNOWORDWRAP && rect.height >= 2 * lineHeight;
    gtk_label_set_line_wrap(l, wraps);
    // focusWidget stays null, which makes can_focus skip static text during arrow-key moves.
    control.widget = control.label = label;
}

void create_group_box(DialogControl& control, const std::string& text)
{
    GtkWidget* frame = gtk_frame_new(nullptr);
    if (!text.empty()) {
        control.label = mnemonic_label(text, true);
        gtk_frame_set_label_widget(GTK_FRAME(frame), control.label);
    }
    gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_ETCHED_IN);
    control.widget = frame;
}

void create_rule(DialogControl& control, const PixelRect& rect)
{
    // The shape can decide too: 2 by 100 pixels is vertical even without SS_ETCHEDVERT.
    bool vertical = (control.style & SS_TYPEMASK) == SS_ETCHEDVERT || rect.height > rect.width;
    control.widget =
        gtk_separator_new(vertical ? GTK_ORIENTATION_VERTICAL : GTK_ORIENTATION_HORIZONTAL);
}

void create_edit(DialogControl& control, const std::string& text)
{
    GtkWidget* entry = gtk_entry_new();
    GtkEntry* e = GTK_ENTRY(entry);
    // An entry asks for a much wider minimum by default; one character lets the template's width
    // decide.
    gtk_entry_set_width_chars(e, 1);
    gtk_entry_set_has_frame(e, (control.style & WS_BORDER) != 0);
    if (control.style & ES_PASSWORD) gtk_entry_set_visibility(e, FALSE);
    if (control.style & ES_READONLY) gtk_editable_set_editable(GTK_EDITABLE(entry), FALSE);
    // ES_CENTER and ES_RIGHT together match neither case and leave the text left-aligned.
    switch (control.style & (ES_CENTER | ES_RIGHT)) {
    case ES_CENTER: gtk_entry_set_alignment(e, 0.5f); break;
    case ES_RIGHT: gtk_entry_set_alignment(e, 1.0f); break;
    default: break;
    }
    // Set before "changed" is connected, so the initial text sends no EN_UPDATE or EN_CHANGE.
    gtk_entry_set_text(e, text.c_str());
    g_signal_connect(entry, "changed", G_CALLBACK(on_edit_changed), &control);
    control.widget = control.focusWidget = entry;
}

void create_list_box(DialogControl& control)
{
    // After the unref below, control.listItems is a borrowed pointer, valid only while the view
    // holds this model.
    control.listItems = gtk_list_store_new(1, G_TYPE_STRING);
    GtkWidget* view = gtk_tree_view_new_with_model(GTK_TREE_MODEL(control.listItems));
    g_object_unref(control.listItems);  // the view keeps it
    gtk_tree_view_set_headers_visible(GTK_TREE_VIEW(view), FALSE);
    GtkCellRenderer* renderer = gtk_cell_renderer_text_new();
    // Ellipsizing keeps the column's minimum width small, so long rows do not widen the box when
    // horizontal scrolling is off.
    g_object_set(renderer, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
    gtk_tree_view_insert_column_with_attributes(GTK_TREE_VIEW(view), -1, "", renderer, "text", 0,
                                                nullptr);
    GtkTreeSelection* selection = gtk_tree_view_get_selection(GTK_TREE_VIEW(view));
    gtk_tree_selection_set_mode(
        selection, (control.style & LBS_NOSEL) ? GTK_SELECTION_NONE : GTK_SELECTION_SINGLE);
    g_signal_connect(selection, "changed", G_CALLBACK(on_list_selection_changed), &control);
    g_signal_connect(view, "row-activated", G_CALLBACK(on_list_row_activated), &control);

    GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
    // Without WS_VSCROLL the vertical policy is external rather than never: never would make the
    // scroller as tall as all its rows, while external hides the bar and leaves the height alone.
    gtk_scrolled_window_set_policy(
        GTK_SCROLLED_WINDOW(scroller),
        (control.style & WS_HSCROLL) ? GTK_POLICY_AUTOMATIC : GTK_POLICY_NEVER,
        !(control.style & WS_VSCROLL)           ? GTK_POLICY_EXTERNAL
        : (control.style & LBS_DISABLENOSCROLL) ? GTK_POLICY_ALWAYS
                                                : GTK_POLICY_AUTOMATIC);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller), (control.style & WS_BORDER)
                                                                           ? GTK_SHADOW_IN
                                                                           : GTK_SHADOW_NONE);
    gtk_container_add(GTK_CONTAINER(scroller), view);
    // The record is attached to the scroller but the view takes the focus, so focus handling
    // reaches the record through control_of_widget, which climbs the parents.
    control.widget = scroller;
    control.focusWidget = view;
}

void create_drop_down_list(DialogControl& control)
{
    GtkWidget* combo = gtk_combo_box_text_new();
    // Entries are clipped to the template width, as on the home platform,
    // instead of widening the control.
    GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(combo));
    for (GList* cell = cells; cell != nullptr; cell = cell->next)
        g_object_set(cell->data, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
    g_list_free(cells);
    gtk_widget_set_focus_on_click(combo, TRUE);
    // An empty box still takes the focus, as on the home platform.
    gtk_combo_box_set_button_sensitivity(GTK_COMBO_BOX(combo), GTK_SENSITIVITY_ON);
    // The open list shows whole entries, however narrow the box.
    gtk_combo_box_set_popup_fixed_width(GTK_COMBO_BOX(combo), FALSE);
    g_signal_connect(combo, "changed", G_CALLBACK(on_combo_changed), &control);
    g_signal_connect(combo, "notify::popup-shown", G_CALLBACK(on_combo_popup_shown), &control);
    control.widget = control.focusWidget = combo;
}

}  // namespace

// Looks at the given widget only, without climbing: the inner view of a list box yields null here.
DialogControl* control_from_window(HWND window)
{
    if (window == nullptr || !GTK_IS_WIDGET(window)) return nullptr;
    return static_cast<DialogControl*>(g_object_get_data(G_OBJECT(window), kControlKey));
}

DialogControl* control_of_widget(GtkWidget* widget)
{
    for (; widget != nullptr; widget = gtk_widget_get_parent(widget)) {
        auto* control =
            static_cast<DialogControl*>(g_object_get_data(G_OBJECT(widget), kControlKey));
        if (control != nullptr) return control;
    }
    return nullptr;
}

// Stores a bare pointer with no destroy function, because DialogBox::controls owns the record.
// control.widget must already exist.
void attach_control(DialogControl& control)
{
    g_object_set_data(G_OBJECT(control.widget), kControlKey, &control);
}

void create_control_widget(DialogControl& control, const DialogItemTemplate& item,
                           const PixelRect& rect, BaseUnits base)
{
    // An ordinal packed into the pointer must not be read as a string, so it counts as no text and
    // control.text is left as it was.
    LPCWSTR itemText = IS_INTRESOURCE(item.text) ? nullptr : item.text;
    std::string text = to_utf8(itemText);
    if (itemText != nullptr) control.text = itemText;
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox: create_button(control, text); break;
    case ControlKind::GroupBox: create_group_box(control, text); break;
    case ControlKind::StaticText:
    case ControlKind::Unsupported: create_static_text(control, text, rect, base.y); break;
    case ControlKind::StaticRule: create_rule(control, rect); break;
    case ControlKind::Edit: create_edit(control, text); break;
    case ControlKind::ListBox: create_list_box(control); break;
    case ControlKind::DropDownList: create_drop_down_list(control); break;
    }
    // A size request is a minimum, not a fixed size: a widget whose content needs more room can
    // outgrow the rectangle.
    gtk_widget_set_size_request(control.widget, rect.width, rect.height);
    if (control.style & WS_DISABLED) gtk_widget_set_sensitive(control.widget, FALSE);
    attach_control(control);
}

void name_control(DialogControl& control, const std::string& name)
{
    // In a list box these are two widgets, the scroller and its view, and both get the name;
    // static controls have no second one.
    for (GtkWidget* widget : {control.widget, control.focusWidget}) {
        if (widget == nullptr) continue;
        AtkObject* accessible = gtk_widget_get_accessible(widget);
        if (accessible != nullptr) atk_object_set_name(accessible, name.c_str());
    }
}

}  // namespace orva::dialog

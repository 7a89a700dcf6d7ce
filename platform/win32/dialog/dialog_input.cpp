// What the keys and the close box do in a running dialog, as the home
// platform's dialog manager does it (Enter, Escape, the arrow keys within a
// group), and the focus notifications the controls send.
#include "dialog_input.h"

#include <gdk/gdkkeysyms.h>

#include "group_navigation.h"

namespace orva::dialog {
namespace {

bool is_push_button(const DialogControl* control)
{
    return control != nullptr && (control->kind == ControlKind::PushButton ||
                                  control->kind == ControlKind::DefaultPushButton);
}

void send_command(DialogBox& dialog, int id, int code, DialogControl* control)
{
    if (dialog.closing) return;
    HWND from = control != nullptr ? handle_of(control->widget) : nullptr;
    call_dialog_proc(dialog, WM_COMMAND, MAKEWPARAM(id, code), reinterpret_cast<LPARAM>(from));
}

// Enter: the focused push button if there is one, else the default button
// (IDOK when the template names none); a disabled one does nothing.
void press_enter(DialogBox& dialog)
{
    DialogControl* target = is_push_button(dialog.focused) ? dialog.focused : nullptr;
    for (auto& control : dialog.controls)
        if (target == nullptr && control->kind == ControlKind::DefaultPushButton)
            target = control.get();
    int id = target != nullptr ? target->id : IDOK;
    if (target == nullptr) target = find_control(dialog, IDOK);
    if (target != nullptr && !gtk_widget_is_sensitive(target->widget)) return;
    send_command(dialog, id, BN_CLICKED, target);
}

bool can_focus(const DialogControl& control)
{
    return control.focusWidget != nullptr && gtk_widget_get_visible(control.widget) &&
           gtk_widget_is_sensitive(control.widget);
}

// The arrow keys within a group of controls. Lists, edit boxes and combo
// boxes keep the arrows for themselves.
bool move_in_group(DialogBox& dialog, bool backward)
{
    DialogControl* focused = dialog.focused;
    if (focused == nullptr || !is_button_kind(focused->kind)) return false;
    std::vector<NavigableControl> controls;
    int from = -1;
    for (auto& control : dialog.controls) {
        if (control.get() == focused) from = int(controls.size());
        controls.push_back({(control->style & WS_GROUP) != 0, can_focus(*control)});
    }
    const int to = next_in_group(controls, from, backward);
    if (to < 0) return false;
    gtk_widget_grab_focus(dialog.controls[to]->focusWidget);
    return true;
}

gboolean on_key_press(GtkWidget*, GdkEventKey* event, gpointer data)
{
    auto& dialog = *static_cast<DialogBox*>(data);
    if (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) return FALSE;
    switch (event->keyval) {
    case GDK_KEY_Up:
    case GDK_KEY_Left:
    case GDK_KEY_KP_Up:
    case GDK_KEY_KP_Left: return move_in_group(dialog, true);
    case GDK_KEY_Down:
    case GDK_KEY_Right:
    case GDK_KEY_KP_Down:
    case GDK_KEY_KP_Right: return move_in_group(dialog, false);
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter: press_enter(dialog); return TRUE;
    case GDK_KEY_Escape:
        send_command(dialog, IDCANCEL, 0, find_control(dialog, IDCANCEL));
        return TRUE;
    default: return FALSE;
    }
}

// The close box: WM_CLOSE, whose default handling is IDCANCEL unless the
// Cancel button is disabled. GTK never destroys the window by itself.
gboolean on_delete_event(GtkWidget*, GdkEvent*, gpointer data)
{
    auto& dialog = *static_cast<DialogBox*>(data);
    if (dialog.closing) return TRUE;
    if (!call_dialog_proc(dialog, WM_CLOSE, 0, 0)) {
        DialogControl* cancel = find_control(dialog, IDCANCEL);
        if (cancel == nullptr || gtk_widget_is_sensitive(cancel->widget))
            send_command(dialog, IDCANCEL, 0, cancel);
    }
    return TRUE;
}

int focus_code(const DialogControl& control, bool gained)
{
    switch (control.kind) {
    case ControlKind::Edit: return gained ? EN_SETFOCUS : EN_KILLFOCUS;
    case ControlKind::DropDownList: return gained ? CBN_SETFOCUS : CBN_KILLFOCUS;
    case ControlKind::ListBox: return gained ? LBN_SETFOCUS : LBN_KILLFOCUS;
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox:
        if (control.style & BS_NOTIFY) return gained ? BN_SETFOCUS : BN_KILLFOCUS;
        return -1;
    default: return -1;
    }
}

void on_set_focus(GtkWindow*, GtkWidget* widget, gpointer data)
{
    auto& dialog = *static_cast<DialogBox*>(data);
    // GTK clears the focus on the way from one widget to the next.
    if (widget == nullptr) return;
    DialogControl* now = control_of_widget(widget);
    if (now != nullptr && now->dialog != &dialog) now = nullptr;
    DialogControl* before = dialog.focused;
    if (now == before) return;
    dialog.focused = now;
    if (before != nullptr && focus_code(*before, false) >= 0)
        notify_parent(*before, focus_code(*before, false));
    if (now != nullptr && focus_code(*now, true) >= 0) notify_parent(*now, focus_code(*now, true));
}

}  // namespace

void connect_dialog_input(DialogBox& dialog)
{
    g_signal_connect(dialog.window, "key-press-event", G_CALLBACK(on_key_press), &dialog);
    g_signal_connect(dialog.window, "delete-event", G_CALLBACK(on_delete_event), &dialog);
    g_signal_connect_after(dialog.window, "set-focus", G_CALLBACK(on_set_focus), &dialog);
}

}  // namespace orva::dialog

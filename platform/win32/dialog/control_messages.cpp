// The messages a program sends to dialog controls: text and buttons here,
// list and combo box rows in list_messages.cpp.
#include <algorithm>
#include <string>

#include "dialog_state.h"
#include "list_messages.h"
#include "mnemonic_text.h"
#include "utf16_text.h"

namespace orva::dialog {
namespace {

LRESULT button_message(DialogControl& control, UINT message, WPARAM wParam)
{
    bool checkable =
        control.kind == ControlKind::CheckBox || control.kind == ControlKind::AutoCheckBox;
    switch (message) {
    case BM_GETCHECK:
        // A plain push button shares this path but is no GtkToggleButton, so the kind is tested
        // before the cast.
        if (!checkable) return BST_UNCHECKED;
        return gtk_toggle_button_get_active(GTK_TOGGLE_BUTTON(control.widget)) ? BST_CHECKED
                                                                               : BST_UNCHECKED;
    case BM_SETCHECK:
        if (checkable) {
            // GTK emits "toggled" from inside set_active when the state changes, so the scope
            // object has to stay alive across that call.
            QuietScope quiet(control);
            gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(control.widget), wParam == BST_CHECKED);
        }
        return 0;
    case BM_CLICK:
        // gtk_button_clicked emits the signal even on an insensitive widget; without this test a
        // disabled button would still act.
        if (gtk_widget_is_sensitive(control.widget)) gtk_button_clicked(GTK_BUTTON(control.widget));
        return 0;
    default: return 0;
    }
}

std::u16string window_text(const DialogControl& control)
{
    // The user can edit an entry, so its text is read from the widget; control.text holds what the
    // program last set.
    if (control.kind == ControlKind::Edit)
        return to_utf16(gtk_entry_get_text(GTK_ENTRY(control.widget)));
    return control.text;
}

void show_label_text(DialogControl& control, const std::string& text)
{
    GtkLabel* label = GTK_LABEL(control.label);
    // The label's underline setting decides the form: with it on, the text is converted to GTK's
    // mnemonic marking, otherwise it is shown literally.
    if (gtk_label_get_use_underline(label))
        gtk_label_set_text_with_mnemonic(label, to_gtk_mnemonic(text).c_str());
    else
        gtk_label_set_text(label, text.c_str());
}

LRESULT text_message(DialogControl& control, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT) {
        auto* newText = reinterpret_cast<LPCWSTR>(lParam);
        std::string text = to_utf8(newText);
        // The UTF-16 original is kept, mnemonic marks included, so that WM_GETTEXT returns a
        // label's text as it was set. Null counts as empty text.
        control.text = newText != nullptr ? newText : u"";
        if (control.kind == ControlKind::Edit)
            gtk_entry_set_text(GTK_ENTRY(control.widget), text.c_str());  // sends EN_CHANGE
        else if (control.label != nullptr)
            show_label_text(control, text);
        return TRUE;
    }
    std::u16string text = window_text(control);
    if (message == WM_GETTEXTLENGTH) return LRESULT(text.size());
    // WM_GETTEXT: wParam is the buffer size in characters, terminator included.
    if (wParam == 0 || lParam == 0) return 0;
    // One place is reserved for the terminator: for "Hello" and wParam 4, three characters are
    // copied, out[3] becomes 0 and 3 is returned.
    size_t count = std::min(text.size(), size_t(wParam) - 1);
    auto* out = reinterpret_cast<WCHAR*>(lParam);
    std::copy_n(text.begin(), count, out);
    out[count] = 0;
    return LRESULT(count);
}

}  // namespace

LRESULT control_message(DialogControl& control, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Text messages are handled before the kind is looked at, so they also work for kinds that the
    // second switch answers with 0.
    switch (message) {
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: return text_message(control, message, wParam, lParam);
    default: break;
    }
    switch (control.kind) {
    case ControlKind::DropDownList:
        if (message == CB_SHOWDROPDOWN || message == CB_GETDROPPEDSTATE)
            return combo_only_message(control, message, wParam);
        // Message numbers outside the combo box range are answered with 0 here and never reach
        // list_message.
        return (message >= CB_ADDSTRING && message <= CB_GETDROPPEDSTATE)
                   ? list_message(control, message, wParam, lParam)
                   : 0;
    case ControlKind::ListBox:
        return (message >= LB_ADDSTRING && message <= LB_GETCOUNT)
                   ? list_message(control, message, wParam, lParam)
                   : 0;
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
    case ControlKind::CheckBox:
    case ControlKind::AutoCheckBox: return button_message(control, message, wParam);
    default: return 0;
    }
}

}  // namespace orva::dialog

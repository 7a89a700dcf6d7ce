// DialogBoxParamW: a GTK window built from the template, run modally, that
// speaks to its dialog procedure in Win32 messages.
#include <gdk/gdkx.h>

#include "accessible_names.h"
#include "dialog_controls.h"
#include "dialog_input.h"
#include "dialog_state.h"
#include "dialog_style.h"
#include "gtk_session.h"
#include "mnemonic_text.h"
#include "resource_tables.h"
#include "toolkit_list_messages.h"
#include "utf16_text.h"

namespace orva::dialog {
namespace {

constexpr const char* kDialogKey = "orva-dialog";

// Runs when the window is destroyed before run_dialog tears it down itself. Clearing window makes
// call_dialog_proc refuse further calls, and setting ended releases the modal loop. The result is
// left as it was.
void on_destroy(GtkWidget*, gpointer data)
{
    auto& dialog = *static_cast<DialogBox*>(data);
    dialog.window = nullptr;
    if (!dialog.ended) {
        dialog.ended = true;
        if (dialog.loop != nullptr) g_main_loop_quit(dialog.loop);
    }
}

void set_window_frame(GtkWidget* window, DWORD style)
{
    // The GdkWindow exists only once the widget is realized, so this function must be called after
    // gtk_widget_realize.
    GdkWindow* gdkWindow = gtk_widget_get_window(window);
    int decorations = GDK_DECOR_BORDER;
    int functions = GDK_FUNC_MOVE;
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so the full mask is compared; a
    // window with just a border gets no title.
    if ((style & WS_CAPTION) == WS_CAPTION) decorations |= GDK_DECOR_TITLE;
    if (style & WS_SYSMENU) {
        decorations |= GDK_DECOR_MENU;
        functions |= GDK_FUNC_CLOSE;
    }
    // The dialog is modal: no minimise or maximise box, whatever the
    // template's style asks; hidden, it would leave no usable window.
    gdk_window_set_decorations(gdkWindow, GdkWMDecoration(decorations));
    gdk_window_set_functions(gdkWindow, GdkWMFunction(functions));
}

GtkWidget* owner_window(HWND owner)
{
    if (owner == nullptr || !GTK_IS_WIDGET(owner)) return nullptr;
    // For a widget that is not inside a window, GTK returns its topmost ancestor, which need not
    // be a GtkWindow; hence the check on the next line.
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(owner));
    return GTK_IS_WINDOW(top) ? top : nullptr;
}

// Creates one control per template item and appends it in template order, so an index into names,
// the template's items and dialog.controls means the same item. The linking loops after the first
// one rely on that, and run later because they need the neighbouring widgets to exist.
void build_controls(DialogBox& dialog, const DialogTemplate& dialogTemplate, BaseUnits base)
{
    std::vector<int> names = accessible_name_sources(dialogTemplate);
    GList* focusChain = nullptr;
    for (UINT i = 0; i < dialogTemplate.itemCount; ++i) {
        const DialogItemTemplate& item = dialogTemplate.items[i];
        auto control = std::make_unique<DialogControl>();
        control->dialog = &dialog;
        control->id = item.id;
        control->style = item.style;
        control->kind = classify_control(item);
        PixelRect rect = to_pixels(base, item.x, item.y, item.cx, item.cy);
        // A drop-down list's template height is that of its open list.
        if (control->kind == ControlKind::DropDownList)
            rect.height = std::min(rect.height, vertical_pixels(base, 14));
        create_control_widget(*control, item, rect, base);
        gtk_fixed_put(GTK_FIXED(dialog.fixed), control->widget, rect.x, rect.y);
        if (item.style & WS_VISIBLE) gtk_widget_show_all(control->widget);
        if (names[i] >= 0) {
            LPCWSTR text = dialogTemplate.items[names[i]].text;
            std::string name = strip_mnemonic(to_utf8(text));
            // Label "Log", an edit box and a "..." button give names {0, 0, 2}. The button then
            // takes the edit box's source, item 0, and is called "Browse for the Log file". If the
            // control before it has no name, the button keeps its own text.
            if (is_button_kind(control->kind) && shows_only_ellipsis(text) && i > 0 &&
                names[i - 1] >= 0) {
                name = "Browse for the " +
                       strip_mnemonic(to_utf8(dialogTemplate.items[names[i - 1]].text)) + " file";
                gtk_widget_set_tooltip_text(control->widget, name.c_str());
            }
            name_control(*control, name);
        }
        // Without an explicit chain GTK derives the Tab order from widget positions; this one
        // follows the template and leaves out controls without WS_TABSTOP.
        if ((item.style & WS_TABSTOP) && control->focusWidget != nullptr)
            focusChain = g_list_append(focusChain, control->widget);
        dialog.controls.push_back(std::move(control));
    }
    // A static text's mnemonic moves the focus to the control after it. GTK
    // also reports the label as that control's label to screen readers, so
    // a static without a mnemonic is linked only to a control it names.
    for (size_t i = 0; i + 1 < dialog.controls.size(); ++i) {
        DialogControl& control = *dialog.controls[i];
        GtkWidget* next = dialog.controls[i + 1]->focusWidget;
        if (control.kind != ControlKind::StaticText || control.label == nullptr || next == nullptr)
            continue;
        bool hasMnemonic =
            gtk_label_get_mnemonic_keyval(GTK_LABEL(control.label)) != GDK_KEY_VoidSymbol;
        // A plain label "Options" before an "OK" button stays unlinked, because the button is
        // named by its own text and names[i + 1] is not i.
        if (hasMnemonic || names[i + 1] == int(i))
            gtk_label_set_mnemonic_widget(GTK_LABEL(control.label), next);
    }
    // A label that follows the control it names.
    for (size_t i = 1; i < dialog.controls.size(); ++i) {
        // This is the case where names[i - 1] points forward to i. A label with a mnemonic is
        // skipped, since GTK holds one mnemonic widget per label and the loop above has aimed it
        // at the following control.
        DialogControl& label = *dialog.controls[i];
        GtkWidget* named = dialog.controls[i - 1]->focusWidget;
        if (label.kind == ControlKind::StaticText && label.label != nullptr && named != nullptr &&
            names[i - 1] == int(i) &&
            gtk_label_get_mnemonic_keyval(GTK_LABEL(label.label)) == GDK_KEY_VoidSymbol)
            gtk_label_set_mnemonic_widget(GTK_LABEL(label.label), named);
    }
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_container_set_focus_chain(GTK_CONTAINER(dialog.fixed), focusChain);
    G_GNUC_END_IGNORE_DEPRECATIONS
    g_list_free(focusChain);
}

// GDK gives windows a visual suited to its own OpenGL drawing, which has no
// depth or stencil buffer. The X server's default visual carries the
// classic pixel formats, so a dialog procedure can give the window one.
void use_default_visual(GtkWidget* window)
{
    GdkScreen* screen = gtk_widget_get_screen(window);
    if (!GDK_IS_X11_SCREEN(screen)) return;
    Visual* xvisual = DefaultVisualOfScreen(gdk_x11_screen_get_xscreen(screen));
    GdkVisual* visual = gdk_x11_screen_lookup_visual(screen, XVisualIDFromVisual(xvisual));
    // A default visual of less than 24 bits is not used; the window then keeps the visual GDK
    // chose. The visual must be set before the window is realized.
    if (visual != nullptr && gdk_visual_get_depth(visual) >= 24)
        gtk_widget_set_visual(window, visual);
}

// Judges by the template style, not by the widgets' current state, since it is called before
// WM_INITDIALOG has had a chance to change them. Returns null if no control qualifies.
DialogControl* first_tab_stop(DialogBox& dialog)
{
    for (auto& control : dialog.controls)
        if ((control->style & WS_TABSTOP) && !(control->style & WS_DISABLED) &&
            (control->style & WS_VISIBLE) && control->focusWidget != nullptr)
            return control.get();
    return nullptr;
}

// The DialogBox lives on this stack frame for the whole modal run, while the window's data and
// signal handlers hold its address. Those links therefore have to be cut before the function
// returns. Order matters throughout: build, connect, realize, WM_INITDIALOG, loop, teardown.
INT_PTR run_dialog(const DialogTemplate& dialogTemplate, HWND owner, DLGPROC proc, LPARAM param)
{
    DialogBox dialog;
    dialog.proc = proc;
    dialog.window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(dialog.window);
    // Attached before the procedure is first called, so that EndDialog and GetDlgItem already find
    // the dialog during WM_INITDIALOG.
    g_object_set_data(G_OBJECT(dialog.window), kDialogKey, &dialog);
    gtk_window_set_title(window, to_utf8(dialogTemplate.caption).c_str());
    gtk_window_set_resizable(window, FALSE);
    GtkWidget* ownerWindow = owner_window(owner);
    gtk_window_set_type_hint(
        window, ownerWindow != nullptr ? GDK_WINDOW_TYPE_HINT_DIALOG : GDK_WINDOW_TYPE_HINT_NORMAL);
    if (ownerWindow != nullptr) gtk_window_set_transient_for(window, GTK_WINDOW(ownerWindow));
    gtk_window_set_modal(window, TRUE);
    use_default_visual(dialog.window);

    style_dialog_window(dialog.window, dialogTemplate);
    // Measured after styling, because dialog units are converted to pixels from what the window
    // measures; the frame and all the controls use this same base.
    BaseUnits base = measure_base_units(dialog.window);
    dialog.fixed = gtk_fixed_new();
    PixelRect frame =
        to_pixels(base, dialogTemplate.x, dialogTemplate.y, dialogTemplate.cx, dialogTemplate.cy);
    gtk_widget_set_size_request(dialog.fixed, frame.width, frame.height);
    gtk_container_add(GTK_CONTAINER(window), dialog.fixed);
    gtk_widget_show(dialog.fixed);
    build_controls(dialog, dialogTemplate, base);

    if (dialogTemplate.style & DS_CENTER) {
        gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    } else {
        // Template coordinates are relative to the owner's window: with its origin at 200,100 and
        // a frame at 15,30 the dialog moves to 215,130. Without a realized owner the origin is
        // 0,0.
        int originX = 0, originY = 0;
        if (ownerWindow != nullptr && gtk_widget_get_window(ownerWindow) != nullptr)
            gdk_window_get_origin(gtk_widget_get_window(ownerWindow), &originX, &originY);
        gtk_window_move(window, originX + frame.x, originY + frame.y);
    }

    connect_dialog_input(dialog);
    g_signal_connect(dialog.window, "destroy", G_CALLBACK(on_destroy), &dialog);

    // The X window exists before WM_INITDIALOG, so that the procedure can
    // give it a pixel format.
    gtk_widget_realize(dialog.window);
    set_window_frame(dialog.window, dialogTemplate.style);

    bool ownerWasEnabled = false;
    if (ownerWindow != nullptr) {
        // The earlier state is remembered so that an owner the program had already disabled stays
        // disabled afterwards.
        ownerWasEnabled = gtk_widget_get_sensitive(ownerWindow);
        gtk_widget_set_sensitive(ownerWindow, FALSE);
    }

    DialogControl* first = first_tab_stop(dialog);
    HWND firstHandle = first != nullptr ? handle_of(first->widget) : nullptr;
    // A nonzero answer asks for the default focus; zero means the procedure placed the focus
    // itself. It may also have ended the dialog or destroyed the window, so both are tested again
    // before the focus widget is touched.
    if (call_dialog_proc(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(firstHandle), param) &&
        first != nullptr && dialog.window != nullptr && !dialog.ended)
        gtk_widget_grab_focus(first->focusWidget);

    // If WM_INITDIALOG already ended the dialog, neither the presentation nor the loop takes
    // place. Until dialog.loop is set, EndDialog merely raises the flag; afterwards it also quits
    // the loop. The flag is the real condition, so a quit without it starts the loop again.
    if (!dialog.ended && dialog.window != nullptr) {
        gtk_window_present(window);
        dialog.loop = g_main_loop_new(nullptr, FALSE);
        while (!dialog.ended) g_main_loop_run(dialog.loop);
        g_main_loop_unref(dialog.loop);
        dialog.loop = nullptr;
    }

    // Sent while the window and its controls still exist, so the procedure can read them a last
    // time.
    if (dialog.window != nullptr) call_dialog_proc(dialog, WM_DESTROY, 0, 0);
    // From here on notify_parent drops notifications, so signals raised while the widgets are
    // destroyed do not reach the procedure.
    dialog.closing = true;
    if (ownerWindow != nullptr && ownerWasEnabled) gtk_widget_set_sensitive(ownerWindow, TRUE);
    if (dialog.window != nullptr) {
        g_object_set_data(G_OBJECT(dialog.window), kDialogKey, nullptr);
        // Disconnecting first keeps on_destroy from running for this deliberate destruction.
        g_signal_handlers_disconnect_by_data(dialog.window, &dialog);
        gtk_widget_destroy(dialog.window);
    }
    // Let the X server see the window go before the caller goes on.
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    return dialog.result;
}

}  // namespace

DialogControl* find_control(DialogBox& dialog, int id)
{
    // Ids are compared by their low 16 bits, so -1 and 65535 are the same id. Of several controls
    // with one id, the first in template order is returned.
    for (auto& control : dialog.controls)
        if (WORD(control->id) == WORD(id)) return control.get();
    return nullptr;
}

DialogBox* dialog_from_window(HWND window)
{
    if (window == nullptr || !GTK_IS_WIDGET(window)) return nullptr;
    // The key is set on the dialog's window alone, so the handle of a control inside it yields
    // null.
    return static_cast<DialogBox*>(g_object_get_data(G_OBJECT(window), kDialogKey));
}

INT_PTR call_dialog_proc(DialogBox& dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Makes calls that arrive after the window is gone harmless: they return FALSE without
    // entering the procedure.
    if (dialog.proc == nullptr || dialog.window == nullptr) return FALSE;
    return dialog.proc(handle_of(dialog.window), message, wParam, lParam);
}

void notify_parent(DialogControl& control, int code)
{
    if (control.dialog == nullptr || control.dialog->closing) return;
    // The id goes into the low word and the code into the high word: id 1001 with code 1 gives
    // 0x000103E9.
    call_dialog_proc(*control.dialog, WM_COMMAND, MAKEWPARAM(control.id, code),
                     reinterpret_cast<LPARAM>(handle_of(control.widget)));
}

}  // namespace orva::dialog

using namespace orva::dialog;

INT_PTR WINAPI DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                               DLGPROC dialogProc, LPARAM initParam)
{
    const DialogTemplate* dialogTemplate = find_dialog_template(instance, templateName);
    // A template without items may have a null item pointer. The result -1 stands for failure
    // before any window was created, either here or when GTK cannot start.
    if (dialogTemplate == nullptr ||
        (dialogTemplate->itemCount > 0 && dialogTemplate->items == nullptr))
        return -1;
    if (!ensure_gtk_started()) return -1;
    return run_dialog(*dialogTemplate, owner, dialogProc, initParam);
}

BOOL WINAPI EndDialog(HWND window, INT_PTR result)
{
    DialogBox* dialog = dialog_from_window(window);
    if (dialog == nullptr) return FALSE;
    // The first call fixes the result; later ones return TRUE but change nothing. The window is
    // not destroyed here: run_dialog does that after its loop returns, so the procedure can go on
    // using its handles until then.
    if (!dialog->ended) {
        dialog->ended = true;
        dialog->result = result;
        if (dialog->loop != nullptr) g_main_loop_quit(dialog->loop);
    }
    return TRUE;
}

HWND WINAPI GetDlgItem(HWND window, int id)
{
    DialogBox* dialog = dialog_from_window(window);
    if (dialog == nullptr) return nullptr;
    DialogControl* control = find_control(*dialog, id);
    return control != nullptr ? reinterpret_cast<HWND>(control->widget) : nullptr;
}

int WINAPI GetDlgCtrlID(HWND window)
{
    DialogControl* control = control_from_window(window);
    return control != nullptr ? control->id : 0;
}

LRESULT WINAPI SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The handle's owner is looked up in turn: a control, then a dialog window, then a toolkit
    // list. Delivery is a direct call, so the procedure has finished when this returns.
    if (DialogControl* control = control_from_window(window))
        return control_message(*control, message, wParam, lParam);
    if (DialogBox* dialog = dialog_from_window(window))
        return call_dialog_proc(*dialog, message, wParam, lParam);
    LRESULT result = 0;
    return toolkit_list_message(window, message, wParam, &result) ? result : 0;
}

LRESULT WINAPI SendDlgItemMessageW(HWND window, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    HWND control = GetDlgItem(window, id);
    // An unknown id gives 0, which the caller cannot tell from a message that was answered with 0.
    return control != nullptr ? SendMessageW(control, message, wParam, lParam) : 0;
}

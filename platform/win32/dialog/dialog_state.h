// The layer's record of a running dialog and of each of its controls.
#pragma once

#include <windows.h>

#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "control_kind.h"

namespace orva::dialog {

struct DialogBox;

struct DialogControl {
    DialogBox* dialog = nullptr;
    int id = 0;
    ControlKind kind = ControlKind::Unsupported;
    DWORD style = 0;
    GtkWidget* widget = nullptr;        // its HWND
    GtkWidget* focusWidget = nullptr;   // the widget that takes the keyboard focus
    GtkWidget* label = nullptr;         // the widget showing its text, if any
    GtkListStore* listItems = nullptr;  // list box rows
    std::u16string text;                // the window text, '&' marks included
    int quiet = 0;                      // > 0 while the layer itself changes the control
};

struct DialogBox {
    GtkWidget* window = nullptr;  // the dialog's HWND
    GtkWidget* fixed = nullptr;
    DLGPROC proc = nullptr;
    std::vector<std::unique_ptr<DialogControl>> controls;
    DialogControl* focused = nullptr;
    GMainLoop* loop = nullptr;
    bool ended = false;
    bool closing = false;
    INT_PTR result = 0;
};

inline HWND handle_of(GtkWidget* widget) { return reinterpret_cast<HWND>(widget); }

DialogBox* dialog_from_window(HWND window);
// The dialog's control with this id (compared as a WORD), or null.
DialogControl* find_control(DialogBox& dialog, int id);
DialogControl* control_from_window(HWND window);
// The control that widget belongs to (the widget itself or an ancestor).
DialogControl* control_of_widget(GtkWidget* widget);
void attach_control(DialogControl& control);

INT_PTR call_dialog_proc(DialogBox& dialog, UINT message, WPARAM wParam, LPARAM lParam);
// WM_COMMAND with MAKEWPARAM(id, code) and the control's HWND.
void notify_parent(DialogControl& control, int code);

LRESULT control_message(DialogControl& control, UINT message, WPARAM wParam, LPARAM lParam);

// Holds a control's notifications while the layer changes it.
class QuietScope {
public:
    explicit QuietScope(DialogControl& control) : control_(control) { ++control_.quiet; }
    ~QuietScope() { --control_.quiet; }
    QuietScope(const QuietScope&) = delete;
    QuietScope& operator=(const QuietScope&) = delete;

private:
    DialogControl& control_;
};

}  // namespace orva::dialog

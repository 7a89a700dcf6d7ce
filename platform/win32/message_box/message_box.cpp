/*
 * Shows a modal GTK dialog with an OK button, blocks until the user answers or closes it, and
 * returns IDOK, or 0 when GTK cannot be started.
 */
#include "win32/message_box.h"

#include <gtk/gtk.h>

#include "gtk_session.h"
#include "utf16_text.h"
#include "widget_of.h"
#include "win32/dialog.h"

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type)
{
    if (!orva::dialog::ensure_gtk_started()) return 0;
    GtkWindow* parent = nullptr;
    if (GtkWidget* widget = widget_of(owner)) {
        GtkWidget* top = gtk_widget_get_toplevel(widget);
        if (GTK_IS_WINDOW(top)) parent = GTK_WINDOW(top);
    }
    // The icon is a number within the mask, not one bit per kind, so it is compared whole.
    const UINT icon = type & MB_ICONMASK;
    const GtkMessageType kind = icon == MB_ICONERROR         ? GTK_MESSAGE_ERROR
                                : icon == MB_ICONWARNING     ? GTK_MESSAGE_WARNING
                                : icon == MB_ICONINFORMATION ? GTK_MESSAGE_INFO
                                                             : GTK_MESSAGE_OTHER;
    // The text goes in through "%s", so that a percent sign in it is not read as a format.
    GtkWidget* box = gtk_message_dialog_new(parent, GTK_DIALOG_MODAL, kind, GTK_BUTTONS_OK, "%s",
                                            orva::dialog::to_utf8(text).c_str());
    gtk_window_set_title(GTK_WINDOW(box),
                         orva::dialog::to_utf8(caption ? caption : u"Error").c_str());
    gtk_dialog_run(GTK_DIALOG(box));
    gtk_widget_destroy(box);
    return IDOK;
}

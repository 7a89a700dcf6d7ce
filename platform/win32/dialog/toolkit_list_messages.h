// Messages to a list box that a toolkit made (wxGTK's wxListBox: a tree
// view in a scrolled window), which is no dialog's control: wxListBox has
// no caret of its own, so the caret messages reach the GTK list directly.
#pragma once

#include <windows.h>

namespace orva::dialog {

// True when window is such a list and message is one it takes; the result
// is then in *result.
bool toolkit_list_message(HWND window, UINT message, WPARAM wParam, LRESULT* result);

}  // namespace orva::dialog

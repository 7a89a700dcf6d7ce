// Which template text names each control for assistive technology.
#pragma once

#include <windows.h>

#include <vector>

namespace orva::dialog {

// For each control in template order, the index of the control whose text
// is its accessible name, or -1 for none. A control with text is named by
// its own text; one without (combo box, list box, edit box) by the static
// text just before it in template order, as the home platform does; where
// none stands before it, by the static text just after it (a label placed
// after its list in the template).
std::vector<int> accessible_name_sources(const DialogTemplate& dialog);

// A button showing only "..." browses for what the control before it holds;
// its text says nothing to a screen reader.
bool shows_only_ellipsis(const char16_t* text);

}  // namespace orva::dialog

// Which template text names each control for assistive technology.
#pragma once

#include <windows.h>

#include <vector>

namespace orva::dialog {

// For each control in template order, the index of the control whose text
// is its accessible name, or -1 for none. A control with text is named by
// its own text; one without (combo box, list box, edit box) by the static
// text just before it in template order, as the home platform does.
std::vector<int> AccessibleNameSources(const DialogTemplate& dialog);

}  // namespace orva::dialog

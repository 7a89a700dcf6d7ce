// Which control the arrow keys move the focus to: the next or previous
// control of the same group (a group starts at a control with WS_GROUP and
// runs to the next one), wrapping within the group, as the home platform's
// dialog manager does.
#pragma once

#include <vector>

namespace orva::dialog {

struct NavigableControl {
    bool startsGroup = false;  // WS_GROUP
    bool canFocus = false;     // visible, enabled and focusable
};

// Index of the control to focus after `from`, or -1 when no other control
// of the group can take the focus.
int next_in_group(const std::vector<NavigableControl>& controls, int from, bool backward);

}  // namespace orva::dialog

// Messages to list boxes and drop-down lists.
#pragma once

#include "dialog_state.h"

namespace orva::dialog {

// LB_* to a list box, CB_* rows to a drop-down list.
LRESULT list_message(DialogControl& control, UINT message, WPARAM wParam, LPARAM lParam);
// CB_SHOWDROPDOWN and CB_GETDROPPEDSTATE.
LRESULT combo_only_message(DialogControl& control, UINT message, WPARAM wParam);

}  // namespace orva::dialog

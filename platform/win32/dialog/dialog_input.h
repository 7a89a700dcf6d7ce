// The keyboard and the close box in a running dialog.
#pragma once

#include "dialog_state.h"

namespace orva::dialog {

// Enter presses the focused or the default push button, Escape and the close
// box cancel, the arrow keys move within a group; focus changes are told to
// the dialog procedure as the controls' notifications.
void connect_dialog_input(DialogBox& dialog);

}  // namespace orva::dialog

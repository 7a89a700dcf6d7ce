// Building the GTK widget of one template control.
#pragma once

#include <windows.h>

#include <string>

#include "dialog_state.h"
#include "dialog_units.h"

namespace orva::dialog {

// Creates control.widget (and the focus and label widgets) for the item,
// sized to its pixel rectangle, and connects its notifications.
void create_control_widget(DialogControl& control, const DialogItemTemplate& item,
                           const PixelRect& rect, BaseUnits base);

// Sets the accessible name of the control's widgets.
void name_control(DialogControl& control, const std::string& name);

}  // namespace orva::dialog

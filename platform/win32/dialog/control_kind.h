// What a template control becomes, from its class name and style.
#pragma once

#include <windows.h>

namespace orva::dialog {

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    CheckBox,      // the program sets the state itself
    AutoCheckBox,  // toggles itself on a click
    GroupBox,
    StaticText,
    StaticRule,  // a sunken or etched line without text
    Edit,
    ListBox,
    DropDownList,
    Unsupported,  // shown as plain text
};

ControlKind classify_control(const DialogItemTemplate& item);

bool is_static_kind(ControlKind kind);
bool is_button_kind(ControlKind kind);

}  // namespace orva::dialog

// Program resource tables registered with the layer, found by instance.
#pragma once

#include <windows.h>

#include <optional>

namespace orva::dialog {

// The table behind an instance handle; null instance is the first table
// registered. Null when the handle names no registered table.
const ResourceTable* table_for_instance(HINSTANCE instance);

// A resource name as a number: MAKEINTRESOURCEW(n) or the text "#n".
std::optional<WORD> resource_number(LPCWSTR name);

const DialogTemplate* find_dialog_template(HINSTANCE instance, LPCWSTR name);
const IconGroupResource* find_icon_group(HINSTANCE instance, LPCWSTR name);

}  // namespace orva::dialog

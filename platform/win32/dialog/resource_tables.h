// Program resource tables registered with the layer, found by instance.
#pragma once

#include <windows.h>

#include <optional>

namespace orva::dialog {

// The table behind an instance handle; null instance is the first table
// registered. Null when the handle names no registered table.
const ResourceTable* TableForInstance(HINSTANCE instance);

// A resource name as a number: MAKEINTRESOURCEW(n) or the text "#n".
std::optional<WORD> ResourceNumber(LPCWSTR name);

const DialogTemplate* FindDialogTemplate(HINSTANCE instance, LPCWSTR name);
const IconGroupResource* FindIconGroup(HINSTANCE instance, LPCWSTR name);

}  // namespace orva::dialog

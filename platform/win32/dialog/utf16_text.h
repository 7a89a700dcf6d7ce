// UTF-16 text of the Win32 side to and from the UTF-8 of GTK.
#pragma once

#include <windows.h>

#include <string>

namespace orva::dialog {

std::string to_utf8(LPCWSTR text);  // null gives ""
std::u16string to_utf16(const char* text);

}  // namespace orva::dialog

// UTF-16 text of the Win32 side to and from the UTF-8 of GTK.
#pragma once

#include <windows.h>

#include <string>

namespace orva::dialog {

std::string ToUtf8(LPCWSTR text);  // null gives ""
std::u16string ToUtf16(const char* text);

}  // namespace orva::dialog

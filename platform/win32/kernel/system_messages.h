// The system's message table: the home platform's English text of each
// error code this layer returns.
#pragma once

#include "win32/types.h"

namespace orva::win32 {

// The text, ending in "\r\n" as the home platform's does; null for a code
// without one.
const WCHAR* system_message_text(DWORD code);

}  // namespace orva::win32

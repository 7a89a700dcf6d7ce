// The layer's own words about its latest failed call on this thread, which
// FormatMessageW adds to the system text of that call's code.
#pragma once

#include <string>
#include <string_view>

#include "win32/types.h"

namespace orva::win32 {

// Keeps `detail` as the words for `code`, replacing those of any earlier
// failure on this thread.
void note_error_detail(DWORD code, std::u16string_view detail);

// The words noted for `code` by the latest failure on this thread; empty
// when that failure returned another code or left none.
std::u16string_view error_detail_for(DWORD code);

}  // namespace orva::win32

// Formatting of UTF-16 (WCHAR) strings.
#pragma once

#include <cstdarg>

#include "types.h"

// Conversions: %d, %s (WCHAR text), %%. Returns the length written and adds a
// terminator when it fits; when the result fills count exactly, returns count
// without a terminator; when it is longer, writes count characters, no
// terminator, and returns -1.
int _snwprintf(WCHAR* buffer, size_t count, const WCHAR* format, ...);
int _vsnwprintf(WCHAR* buffer, size_t count, const WCHAR* format, va_list args);

// The reason for a failed registry call, in words, which FormatMessageW
// then gives after the system text of the call's code.
#pragma once

#include <string_view>

#include "win32/types.h"

namespace orva::reg {

// Notes `reason` (UTF-8) for `code` on this thread and returns `code`, so a
// failing call can end with `return fail(code, reason)`.
LONG fail(LONG code, std::string_view reason);

}  // namespace orva::reg

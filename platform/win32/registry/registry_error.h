// The reason for the latest failed registry call on this thread, in words,
// as orva_registry_last_error gives it.
#pragma once

#include <string_view>

#include "win32/types.h"

namespace orva::reg {

// Records `reason` (UTF-8) and returns `code`, so a failing call can end
// with `return fail(code, reason)`.
LONG fail(LONG code, std::string_view reason);

}  // namespace orva::reg

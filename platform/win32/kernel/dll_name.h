// The shared library that stands in for a DLL name.
#pragma once

#include <optional>
#include <string>

#include "win32/types.h"

namespace orva::win32 {

// "ddraw.dll", "DDRAW.DLL" or "ddraw" -> "libddraw.so". Names with a path,
// another extension or characters outside [A-Za-z0-9_+.-] map to nothing.
std::optional<std::string> shared_library_name_for(LPCWSTR dllName);

}  // namespace orva::win32

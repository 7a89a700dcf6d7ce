// Which file the dynamic loader uses, or would use, for a library name.
#pragma once

#include <optional>
#include <string>

namespace orva::win32 {

// The loaded library's file when one by this soname is in the process;
// otherwise the first loadable ELF file of that name along the program's
// search path (DT_RPATH, LD_LIBRARY_PATH, DT_RUNPATH, system directories).
std::optional<std::string> find_library_file(const std::string& soName);

}  // namespace orva::win32

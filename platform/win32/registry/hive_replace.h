// Replacing the hive file whole: a temporary beside the written file,
// flushed, renamed over it, and the folder flushed, so that a reader or a
// crash sees the whole old file or the whole new one.
#pragma once

#include <string>

#include "hive_file.h"

namespace orva::reg {

// Under the lock. `target` is write_target(hive); a symlinked hive stays a
// link. On success `written` is the new file's identity.
FileError replace_hive_file(const std::string& target, const std::string& contents,
                            FileIdentity& written);

// The temporary's name for a file name, a process id and a random part:
// hidden, and in a form no user file has.
std::string temporary_name(const std::string& file_name, long pid, std::uint64_t random);
bool is_temporary_name(const std::string& file_name, const std::string& candidate);

}  // namespace orva::reg

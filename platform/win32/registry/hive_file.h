// The current user's hive on disk: where it lives, its lock, and whole-file
// replacement that is durable when it returns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32/types.h"

namespace orva::reg {

struct HiveFile {
    std::string folder;  // ${XDG_CONFIG_HOME:-$HOME/.config}/winreg
    std::string path;    // folder/HKEY_CURRENT_USER.reg
    std::string lock_path;
};

HiveFile current_user_hive_file();

// An advisory lock on the hive's lock file (not on the hive itself, which
// each write replaces by rename), held for a whole read-modify-write.
class HiveLock {
public:
    HiveLock() = default;
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    ~HiveLock();

    // Creates the folder (0700) when missing, then waits for the lock.
    LONG acquire(const HiveFile& hive);

private:
    int fd_ = -1;
};

// A missing file is no error: `exists` is false and `bytes` empty.
LONG read_hive_file(const HiveFile& hive, std::vector<std::uint8_t>& bytes, bool& exists);

// Writes a temporary file in the same folder (0600), flushes it, renames it
// over the hive and flushes the folder.
LONG replace_hive_file(const HiveFile& hive, const std::string& contents);

}  // namespace orva::reg

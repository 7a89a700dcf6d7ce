// The current user's hive on disk: where it lives, what it is, reading it
// whole, and the writers' lock beside it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "win32/registry.h"
#include "win32/types.h"

namespace orva::reg {

struct HiveFile {
    std::string folder;  // ${XDG_CONFIG_HOME:-$HOME/.config}/winreg
    std::string path;    // folder/HKEY_CURRENT_USER.reg, perhaps a symlink
};

HiveFile current_user_hive_file();

// What tells one version of the file from the next.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};

    bool operator==(const FileIdentity& o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

// A failure, with the reason in words for the user.
struct FileError {
    LONG code = ERROR_SUCCESS;
    std::string reason;
};

LONG error_from_errno(int e);

// Through a symlink; a missing file is no error (`exists` false).
FileError identify_hive_file(const HiveFile& hive, FileIdentity& identity);

// Reads a regular file of at most the size cap, without waiting on a FIFO
// or a device. A missing file is no error: `identity.exists` is false.
FileError read_hive_file(const HiveFile& hive, std::vector<std::uint8_t>& bytes,
                         FileIdentity& identity);

// The file a write replaces: the hive, or the final target of its symlink.
std::string write_target(const HiveFile& hive);

// ERROR_ACCESS_DENIED when this process could not replace `target`: the
// file, its lock or its folder (or the nearest folder there is, for one
// still to be made) cannot be written. Creates and writes nothing.
FileError check_writable(const std::string& target);

// How long a writer waits for another one's lock before it gives up.
constexpr std::chrono::milliseconds kLockWaitLimit{5000};

// An advisory lock beside the written file, held by a writer for its whole
// read-modify-write. Readers never take it.
class HiveLock {
public:
    HiveLock() = default;
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    ~HiveLock();

    // Creates the hive's folder (0700) when missing, then waits for the lock
    // at most `limit`: ERROR_SHARING_VIOLATION after that.
    FileError acquire(const HiveFile& hive, const std::string& target,
                      std::chrono::milliseconds limit = kLockWaitLimit);

private:
    int fd_ = -1;
};

}  // namespace orva::reg

#include "hive_file.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>

#include "registry_fault_hook.h"

namespace orva::reg {

namespace {

std::atomic<BeforeRenameHook> before_rename_hook{nullptr};

std::string home_folder()
{
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

LONG error_from_errno(int e)
{
    switch (e) {
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_CANTWRITE;
    }
}

// Creates each missing folder on the way with mode 0700.
LONG make_folders(const std::string& path)
{
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return error_from_errno(errno);
        if (slash == std::string::npos) break;
    }
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return ERROR_CANTWRITE;
    return ERROR_SUCCESS;
}

bool write_all(int fd, const std::string& data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += std::size_t(n);
    }
    return true;
}

// Temporary files left by a writer that died before its rename. Only the
// lock holder writes one, so under the lock every one found is stale.
void remove_stale_temporaries(const HiveFile& hive)
{
    DIR* dir = opendir(hive.folder.c_str());
    if (!dir) return;
    const std::string file_name = hive.path.substr(hive.folder.size() + 1);
    const std::string prefix = file_name + ".";
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
            name != file_name + ".lock")
            unlinkat(dirfd(dir), name.c_str(), 0);
    }
    closedir(dir);
}

}  // namespace

void set_before_rename_hook(BeforeRenameHook hook) { before_rename_hook.store(hook); }

HiveFile current_user_hive_file()
{
    // A relative XDG_CONFIG_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string config = (xdg && xdg[0] == '/') ? std::string(xdg) : home_folder() + "/.config";
    while (config.size() > 1 && config.back() == '/') config.pop_back();
    HiveFile hive;
    hive.folder = config + "/winreg";
    hive.path = hive.folder + "/HKEY_CURRENT_USER.reg";
    hive.lock_path = hive.path + ".lock";
    return hive;
}

HiveLock::~HiveLock()
{
    if (fd_ >= 0) close(fd_);  // releases the lock
}

LONG HiveLock::acquire(const HiveFile& hive)
{
    if (const LONG r = make_folders(hive.folder); r != ERROR_SUCCESS) return r;
    fd_ = open(hive.lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return error_from_errno(errno);
    while (flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) return ERROR_CANTWRITE;
    }
    return ERROR_SUCCESS;
}

LONG read_hive_file(const HiveFile& hive, std::vector<std::uint8_t>& bytes, bool& exists)
{
    bytes.clear();
    exists = false;
    const int fd = open(hive.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ERROR_SUCCESS;
        return errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_CANTREAD;
    }
    exists = true;
    std::uint8_t buffer[65536];
    while (true) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            close(fd);
            return ERROR_CANTREAD;
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    close(fd);
    return ERROR_SUCCESS;
}

LONG replace_hive_file(const HiveFile& hive, const std::string& contents)
{
    remove_stale_temporaries(hive);
    std::string temp = hive.path + ".XXXXXX";
    const int fd = mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) return error_from_errno(errno);
    const bool written = write_all(fd, contents) && fsync(fd) == 0;
    const int saved = errno;
    if (close(fd) != 0 || !written) {
        unlink(temp.c_str());
        return error_from_errno(written ? errno : saved);
    }
    if (const BeforeRenameHook hook = before_rename_hook.load()) hook();
    if (rename(temp.c_str(), hive.path.c_str()) != 0) {
        const int e = errno;
        unlink(temp.c_str());
        return error_from_errno(e);
    }
    // The rename itself is durable once the folder is flushed.
    if (const int dir = open(hive.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return ERROR_SUCCESS;
}

}  // namespace orva::reg

/*
 * Locates the current user's settings file, reads it whole, and serialises writers with a flock on
 * a file beside it. Identifying and reading both fill a FileIdentity from stat data, by which a
 * caller can tell whether the file on disk is still the one it knew. A writer resolves symlinks
 * with write_target, then acquires a HiveLock for that target and holds it until its replacement
 * is done. Failures come back as a FileError with a registry code and a sentence; code
 * ERROR_SUCCESS means none.
 */
#include "hive_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "reg_reader.h"

namespace orva::reg {

namespace {

// An empty HOME counts as unset. The password entry of the real user id comes next, and the root
// folder last.
std::string home_folder()
{
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

FileError errno_error(int e, const std::string& what)
{
    return {error_from_errno(e), what + ": " + std::strerror(e)};
}

// Creates each missing folder on the way with mode 0700.
FileError make_folders(const std::string& path)
{
    // For /a/b/c this makes /a, /a/b and then /a/b/c. The search starts at 1 to skip the root, and
    // at the end slash is npos, so substr yields the whole path.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return errno_error(errno, "cannot create the folder " + part);
        if (slash == std::string::npos) break;
    }
    // EEXIST also comes back for a plain file of that name, so the result is checked to be a
    // folder.
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return {ERROR_CANTWRITE, path + " is not a folder"};
    return {};
}

FileIdentity identity_of(const struct stat& st)
{
    return {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
}

FileError check_kind(const HiveFile& hive, const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return {ERROR_BADDB, hive.path + " is not a regular file (a folder, FIFO or device)"};
    if (std::uint64_t(st.st_size) > kMaxHiveFileBytes)
        return {ERROR_BADDB, hive.path + " is larger than 64 MB"};
    return {};
}

// "/a/b" gives "/a", "/b" gives "/", and a bare "b" gives ".".
std::string folder_of(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// flock has no time-out. The wait runs in a thread of its own, which a
// time-out leaves behind: when the lock comes, it lets it go at once. A
// blocked flock is woken by the release itself, so waiters take turns
// fairly, as polling could not. 0, ETIMEDOUT or the error.
int lock_within(int fd, std::chrono::milliseconds limit)
{
    // A free lock is taken here without starting a thread.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EWOULDBLOCK) return errno;
    // Shared ownership, because the waiter can outlive this call. The mutex guards the flags and
    // the error.
    struct Wait {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false, abandoned = false;
        int error = 0;
    };
    const auto wait = std::make_shared<Wait>();
    // The same open file, so the lock taken through it is the caller's.
    const int own = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0) return errno;
    std::thread waiter;
    try {
        waiter = std::thread([wait, own] {
            int error = 0;
            while (flock(own, LOCK_EX) != 0)
                if (errno != EINTR) {
                    error = errno;
                    break;
                }
            // The mutex settles the race with the time-out: either finished is set first and the
            // caller keeps the lock, or abandoned is set first and the lock is dropped here. The
            // unlock must be explicit, since closing this duplicate alone would keep the lock
            // while the caller's descriptor is open.
            std::lock_guard<std::mutex> guard(wait->mutex);
            if (wait->abandoned && error == 0) flock(own, LOCK_UN);
            close(own);
            wait->finished = true;
            wait->error = error;
            wait->done.notify_all();
        });
    } catch (const std::system_error&) {
        close(own);
        return EAGAIN;
    }
    waiter.detach();
    std::unique_lock<std::mutex> guard(wait->mutex);
    if (!wait->done.wait_for(guard, limit, [&] { return wait->finished; })) {
        wait->abandoned = true;
        return ETIMEDOUT;
    }
    return wait->error;
}

}  // namespace

// Meant for writing: an unlisted error such as EIO becomes ERROR_CANTWRITE. For a failed open or
// read, read_hive_file chooses its own codes.
LONG error_from_errno(int e)
{
    switch (e) {
    case EACCES:
    case EPERM:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_CANTWRITE;
    }
}

HiveFile current_user_hive_file()
{
    // A relative XDG_CONFIG_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    std::string config = (xdg && xdg[0] == '/') ? std::string(xdg) : home_folder() + "/.config";
    while (config.size() > 1 && config.back() == '/') config.pop_back();
    HiveFile hive;
    hive.folder = config + "/winreg";
    hive.path = hive.folder + "/HKEY_CURRENT_USER.reg";
    return hive;
}

FileError identify_hive_file(const HiveFile& hive, FileIdentity& identity)
{
    // Reset first, so that a missing file or a failure does not leave the caller's earlier
    // identity standing.
    identity = {};
    struct stat st;
    if (stat(hive.path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return errno_error(errno, "cannot look at " + hive.path);
    }
    identity = identity_of(st);
    return {};
}

FileError read_hive_file(const HiveFile& hive, std::vector<std::uint8_t>& bytes,
                         FileIdentity& identity)
{
    bytes.clear();
    identity = {};
    struct stat st;
    if (stat(hive.path.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};
        return errno_error(errno, "cannot look at " + hive.path);
    }
    if (FileError e = check_kind(hive, st); e.code) return e;
    // Non-blocking, so that a FIFO put in its place meanwhile cannot hang us.
    const int fd = open(hive.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        return {LONG(errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_CANTREAD),
                "cannot open " + hive.path + ": " + std::strerror(errno)};
    }
    FileError result;
    // The path may have changed since the stat above, so kind and size are checked again on the
    // open file, which also supplies the identity.
    if (fstat(fd, &st) != 0) {
        result = {ERROR_CANTREAD, "cannot look at " + hive.path};
    } else if (result = check_kind(hive, st); !result.code) {
        bytes.resize(std::size_t(st.st_size));
        std::size_t done = 0;
        // The size from fstat is only a first guess; the loop ends when read returns 0. For 100
        // bytes the first read fills the buffer, it grows to 65636, the next read returns 0, and
        // the final resize trims it to 100.
        while (true) {
            if (done == bytes.size()) bytes.resize(done + 65536);  // it grew meanwhile
            const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result = {ERROR_CANTREAD, "cannot read " + hive.path + ": " + std::strerror(errno)};
                break;
            }
            if (n == 0) break;
            done += std::size_t(n);
            // The cap is tested again here because the file can grow while it is being read.
            if (done > kMaxHiveFileBytes) {
                result = {ERROR_BADDB, hive.path + " is larger than 64 MB"};
                break;
            }
        }
        bytes.resize(done);
        identity = identity_of(st);
    }
    close(fd);
    // Partial contents are not handed out along with an error.
    if (result.code) bytes.clear();
    return result;
}

std::string write_target(const HiveFile& hive)
{
    std::string path = hive.path;
    // Follows a chain of links, even to a target that does not exist yet.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string link(std::size_t(PATH_MAX), '\0');
        const ssize_t n = readlink(path.c_str(), link.data(), link.size());
        if (n <= 0) return path;
        link.resize(std::size_t(n));
        // A relative link counts from the folder that holds it: /a/x.reg linking to ../b/y.reg
        // gives /a/../b/y.reg.
        path = link.front() == '/' ? link : folder_of(path) + "/" + link;
    }
    return path;
}

FileError check_writable(const std::string& target)
{
    const auto refused = [](int e) { return e == EACCES || e == EPERM || e == EROFS; };
    std::string folder = folder_of(target);
    // A folder still to be made is made in the nearest one there is.
    struct stat st;
    // With only /home/u present, a target in /home/u/.config/winreg climbs to /home/u. Reaching
    // the root ends the climb.
    while (stat(folder.c_str(), &st) != 0 && errno == ENOENT && folder != "/")
        folder = folder_of(folder);
    // AT_EACCESS asks with the effective ids, as opening a file does. Only refusals count here and
    // below: a file or lock that does not exist yet is no obstacle.
    if (faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0 && refused(errno))
        return errno_error(errno, "the folder " + folder + " cannot be written");
    for (const std::string& file : {target, target + ".lock"})
        if (faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) != 0 && refused(errno))
            return errno_error(errno, file + " cannot be written");
    return {};
}

HiveLock::~HiveLock()
{
    if (fd_ >= 0) close(fd_);  // releases the lock
}

// One call per object, since fd_ is overwritten without closing an earlier descriptor. After a
// failed wait fd_ stays open until the destructor closes it.
FileError HiveLock::acquire(const HiveFile& hive, const std::string& target,
                            std::chrono::milliseconds limit)
{
    if (FileError e = make_folders(hive.folder); e.code) return e;
    // The lock needs a file of its own: replacing the hive renames a new inode over the old one,
    // and a lock on the old inode would no longer keep out a writer that opens the new one.
    const std::string lock_path = target + ".lock";
    fd_ = open(lock_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ < 0) return errno_error(errno, "cannot open the lock file " + lock_path);
    switch (const int e = lock_within(fd_, limit)) {
    case 0: return {};
    case ETIMEDOUT:
        return {ERROR_SHARING_VIOLATION, "another program is saving settings: " + lock_path +
                                             " stayed locked for " + std::to_string(limit.count()) +
                                             " ms"};
    default: return errno_error(e, "cannot lock " + lock_path);
    }
}

}  // namespace orva::reg

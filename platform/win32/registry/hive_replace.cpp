/*
 * Puts new contents in place of the hive through a temporary in the same folder, which keeps the
 * rename within one file system. replace_hive_file removes leftovers, writes and flushes the
 * temporary, renames it over the target and flushes the folder, calling an optional hook between
 * steps. The caller must hold the writers' lock, or the clean-up could delete another writer's
 * live temporary. temporary_name and is_temporary_name must be changed together, because the
 * clean-up deletes what the latter accepts.
 */
#include "hive_replace.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <atomic>

#include "registry_fault_hook.h"

namespace orva::reg {

namespace {

// Atomic, so that the hook can be set while another thread is replacing a file.
std::atomic<ReplaceStepHook> step_hook{nullptr};

void reached(ReplaceStep step)
{
    if (const ReplaceStepHook hook = step_hook.load()) hook(step);
}

constexpr const char* kTemporaryMark = ".tmp-";

bool write_all(int fd, const std::string& data)
{
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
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

// The value only has to make a name clash unlikely; if getrandom falls short, the clock serves
// instead.
std::uint64_t random_part()
{
    std::uint64_t r = 0;
    if (getrandom(&r, sizeof r, 0) != sizeof r) {
        timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        r = std::uint64_t(t.tv_nsec) * 0x9E3779B97F4A7C15ull ^ std::uint64_t(t.tv_sec);
    }
    return r;
}

// Temporaries of writers that died before their rename. Only the lock
// holder writes one, so under the lock each of this exact form is stale.
void remove_stale_temporaries(const std::string& folder, const std::string& file_name)
{
    // Best effort: a folder that cannot be opened or a failed unlink is passed over, as the new
    // temporary has its own name.
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir))
        if (is_temporary_name(file_name, entry->d_name)) unlinkat(dirfd(dir), entry->d_name, 0);
    closedir(dir);
}

FileError failure(int e, const std::string& what)
{
    return {error_from_errno(e), what + ": " + std::strerror(e)};
}

}  // namespace

void set_replace_step_hook(ReplaceStepHook hook) { step_hook.store(hook); }

// For "a.reg", pid 42 and random 255 this gives ".a.reg.tmp-42-00000000000000ff". The padding to
// 16 digits is what is_temporary_name relies on.
std::string temporary_name(const std::string& file_name, long pid, std::uint64_t random)
{
    char tail[48];
    std::snprintf(tail, sizeof tail, "%ld-%016llx", pid, static_cast<unsigned long long>(random));
    return "." + file_name + kTemporaryMark + tail;
}

bool is_temporary_name(const std::string& file_name, const std::string& candidate)
{
    const std::string prefix = "." + file_name + kTemporaryMark;
    if (!candidate.starts_with(prefix)) return false;
    const std::string_view tail = std::string_view(candidate).substr(prefix.size());
    const std::size_t dash = tail.find('-');
    // The tail is 1 to 19 digits, then 17 characters: the dash and 16 hex digits.
    // "42-00000000000000ff" has its dash at 2 and a length of 19.
    if (dash == 0 || dash == std::string_view::npos || dash > 19 || tail.size() != dash + 17)
        return false;
    for (std::size_t i = 0; i < tail.size(); ++i) {
        const char c = tail[i];
        const bool ok = i < dash    ? (c >= '0' && c <= '9')
                        : i == dash ? true
                                    : ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'));
        if (!ok) return false;
    }
    return true;
}

FileError replace_hive_file(const std::string& target, const std::string& contents,
                            FileIdentity& written)
{
    // The target must contain a slash.
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == 0 ? "/" : target.substr(0, slash);
    const std::string file_name = target.substr(slash + 1);
    remove_stale_temporaries(folder, file_name);

    const std::string temp = folder + "/" + temporary_name(file_name, getpid(), random_part());
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return failure(errno, "cannot create a file in " + folder);
    reached(ReplaceStep::TemporaryCreated);
    FileError result;
    struct stat st {};
    // The umask can narrow the mode given to open, so fchmod sets it exactly.
    if (fchmod(fd, 0600) != 0 || !write_all(fd, contents)) {
        result = failure(errno, "cannot write " + temp);
    } else {
        reached(ReplaceStep::TemporaryWritten);
        // The data must be on disk before the rename, or a crash could leave the hive's name on an
        // incomplete file.
        if (fsync(fd) != 0)
            result = failure(errno, "cannot flush " + temp);
        else if (fstat(fd, &st) != 0)
            result = failure(errno, "cannot look at " + temp);
        else
            reached(ReplaceStep::TemporaryFlushed);
    }
    // close can report a late write error; an earlier failure keeps its own reason.
    if (close(fd) != 0 && !result.code) result = failure(errno, "cannot write " + temp);
    if (result.code) {
        unlink(temp.c_str());
        return result;
    }
    reached(ReplaceStep::BeforeRename);
    if (rename(temp.c_str(), target.c_str()) != 0) {
        result = failure(errno, "cannot replace " + target);
        unlink(temp.c_str());
        return result;
    }
    reached(ReplaceStep::AfterRename);
    // Renaming keeps inode, size and modification time, so the temporary's fstat data describes
    // the new hive. From here on a failure is reported, but the new file stays in place.
    written = {true, st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    // The rename itself is durable only once the folder is flushed.
    const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return failure(errno, "cannot open the folder " + folder);
    if (fsync(dir) != 0) result = failure(errno, "cannot flush the folder " + folder);
    close(dir);
    return result;
}

}  // namespace orva::reg

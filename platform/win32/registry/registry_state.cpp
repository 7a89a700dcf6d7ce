#include "registry_state.h"

#include <cstdio>
#include <ctime>

#include "hive_replace.h"
#include "reg_reader.h"
#include "reg_writer.h"
#include "registry_error.h"

namespace orva::reg {

namespace {

constexpr std::u16string_view kRootName = u"HKEY_CURRENT_USER";

// Coarser than any file system's timestamps (FAT's 2 s), with a second of
// slack for the kernel's coarse clock.
constexpr std::time_t kTimestampSlackSeconds = 3;

struct State {
    std::mutex mutex;
    std::string path;  // the file the view is of
    bool loaded = false;
    FileIdentity base;                     // the file as the view last read or wrote it
    std::vector<std::uint8_t> base_bytes;  // and its bytes
    timespec confirmed{};  // when the file last held base_bytes, by this machine's clock
    Hive hive;
    std::vector<Change> pending;
    FileIdentity told;  // a file that cannot be read is told on stderr once
};

State& state()
{
    static State s;
    return s;
}

timespec wall_clock()
{
    timespec t{};
    clock_gettime(CLOCK_REALTIME, &t);
    return t;
}

// The identity alone can be trusted once the file's timestamp is well in
// the past of the moment its bytes were seen: any later write gets a later
// one. Until then a rewrite within the same tick looks the same.
bool identity_suffices(const State& s)
{
    return s.confirmed.tv_sec >= s.base.modified.tv_sec + kTimestampSlackSeconds;
}

void apply(Hive& hive, const Change& c)
{
    switch (c.kind) {
    case Change::CreateKey: hive.ensure_key(c.path); break;
    case Change::SetValue: hive.ensure_key(c.path).set_value(c.value); break;
    case Change::DeleteValue:
        if (Key* key = hive.find_key(c.path)) key->delete_value(c.value.name);
        break;
    }
}

LONG cannot_parse(State& s, const HiveFile& file, const FileIdentity& identity,
                  const ParseResult& parsed)
{
    std::string why = "cannot read the settings file " + file.path;
    if (parsed.error_line) why += ", line " + std::to_string(parsed.error_line);
    why += ": " + parsed.error + "; the file is left as it is";
    if (!(s.told == identity)) {
        s.told = identity;
        std::fprintf(stderr, "registry: %s\n", why.c_str());
    }
    return fail(ERROR_BADDB, why);
}

// Reads the file, noting the moment before the read, and makes the view the
// file as read with the pending changes laid over it, unless it already is.
LONG reload(State& s, const HiveFile& file)
{
    const timespec seen = wall_clock();
    std::vector<std::uint8_t> bytes;
    FileIdentity identity;
    if (const FileError e = read_hive_file(file, bytes, identity); e.code)
        return fail(e.code, "cannot read the settings: " + e.reason);
    if (!s.loaded || bytes != s.base_bytes) {
        s.loaded = false;
        Hive hive;
        if (identity.exists) {
            ParseResult parsed = parse_hive(bytes, kRootName);
            if (!parsed.ok) return cannot_parse(s, file, identity, parsed);
            hive = std::move(parsed.hive);
        }
        for (const Change& c : s.pending) apply(hive, c);
        s.hive = std::move(hive);
        s.base_bytes = std::move(bytes);
        s.loaded = true;
    }
    s.base = identity;
    s.confirmed = seen;
    return ERROR_SUCCESS;
}

LONG refresh(State& s, const HiveFile& file)
{
    if (s.path != file.path) {  // another XDG_CONFIG_HOME: another hive
        s.path = file.path;
        s.loaded = false;
        s.pending.clear();
        s.told = {};
    }
    FileIdentity now;
    if (const FileError e = identify_hive_file(file, now); e.code)
        return fail(e.code, "cannot read the settings: " + e.reason);
    if (s.loaded && now == s.base && identity_suffices(s)) return ERROR_SUCCESS;
    return reload(s, file);
}

// A failed write drops what it could not write: the view goes back to the
// file as it is.
LONG drop_pending(State& s, LONG code)
{
    s.pending.clear();
    s.loaded = false;
    return code;
}

LONG write_out(State& s, const HiveFile& file)
{
    if (s.pending.empty()) return ERROR_SUCCESS;
    const std::string target = write_target(file);
    HiveLock lock;
    if (const FileError e = lock.acquire(file, target); e.code)
        return drop_pending(s, fail(e.code, "cannot save the settings: " + e.reason));
    // Another process may have written since this one read, even with the
    // same inode, size and time: only the bytes tell.
    if (const LONG r = reload(s, file); r != ERROR_SUCCESS) return drop_pending(s, r);
    std::string contents = serialise_hive(s.hive, kRootName);
    // What the read path would refuse is not written; the changes stay, so
    // that the caller can delete something and write again.
    if (contents.size() > kMaxHiveFileBytes)
        return fail(ERROR_NOT_ENOUGH_QUOTA, "cannot save the settings: " + file.path +
                                                " would grow beyond 64 MB; nothing was written");
    FileIdentity written;
    const timespec seen = wall_clock();
    const FileError e = replace_hive_file(target, contents, written);
    if (e.code) return drop_pending(s, fail(e.code, "cannot save the settings: " + e.reason));
    s.pending.clear();
    s.base = written;
    s.base_bytes.assign(contents.begin(), contents.end());
    s.confirmed = seen;
    return ERROR_SUCCESS;
}

}  // namespace

StoreAccess::StoreAccess() : lock_(state().mutex), file_(current_user_hive_file()) {}

StoreAccess::~StoreAccess() = default;

LONG StoreAccess::view(const Hive*& hive)
{
    State& s = state();
    if (const LONG r = refresh(s, file_); r != ERROR_SUCCESS) return r;
    hive = &s.hive;
    return ERROR_SUCCESS;
}

LONG StoreAccess::change(Change change)
{
    State& s = state();
    if (const LONG r = refresh(s, file_); r != ERROR_SUCCESS) return r;
    // Told at the change itself, which most callers check, rather than at
    // the close, which most do not.
    if (s.pending.empty())
        if (const FileError e = check_writable(write_target(file_)); e.code)
            return fail(e.code, "cannot save the settings: " + e.reason);
    apply(s.hive, change);
    s.pending.push_back(std::move(change));
    return ERROR_SUCCESS;
}

LONG StoreAccess::create_key(const std::u16string& path, bool& created)
{
    created = false;
    const Hive* hive = nullptr;
    if (const LONG r = view(hive); r != ERROR_SUCCESS) return r;
    if (path.empty() || hive->find_key(path)) return ERROR_SUCCESS;
    created = true;
    if (const LONG r = change({Change::CreateKey, path, {}}); r != ERROR_SUCCESS) return r;
    const LONG r = flush();
    // A key that could not be written is not there: no later write may
    // carry it, nor fail for it.
    State& s = state();
    if (r != ERROR_SUCCESS && !s.pending.empty() && s.pending.back().kind == Change::CreateKey &&
        s.pending.back().path == path) {
        s.pending.pop_back();
        s.loaded = false;
    }
    return r;
}

LONG StoreAccess::flush() { return write_out(state(), file_); }

}  // namespace orva::reg

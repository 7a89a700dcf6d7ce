#include "registry_state.h"

#include <cstdio>

#include "hive_replace.h"
#include "reg_reader.h"
#include "reg_writer.h"
#include "registry_error.h"

namespace orva::reg {

namespace {

constexpr std::u16string_view kRootName = u"HKEY_CURRENT_USER";

struct State {
    std::mutex mutex;
    std::string path;  // the file the view is of
    bool loaded = false;
    FileIdentity base;  // the file as the view last read or wrote it
    Hive hive;
    std::vector<Change> pending;
    FileIdentity told;  // a file that cannot be read is told on stderr once
};

State& state()
{
    static State s;
    return s;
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

LONG reload(State& s, const HiveFile& file)
{
    s.loaded = false;
    std::vector<std::uint8_t> bytes;
    FileIdentity identity;
    if (const FileError e = read_hive_file(file, bytes, identity); e.code)
        return fail(e.code, "cannot read the settings: " + e.reason);
    Hive hive;
    if (identity.exists) {
        ParseResult parsed = parse_hive(bytes, kRootName);
        if (!parsed.ok) return cannot_parse(s, file, identity, parsed);
        hive = std::move(parsed.hive);
    }
    for (const Change& c : s.pending) apply(hive, c);
    s.hive = std::move(hive);
    s.base = identity;
    s.loaded = true;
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
    if (s.loaded && now == s.base) return ERROR_SUCCESS;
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
    // Another process may have written since this one read.
    FileIdentity now;
    if (const FileError e = identify_hive_file(file, now); e.code)
        return drop_pending(s, fail(e.code, "cannot save the settings: " + e.reason));
    if (!s.loaded || !(now == s.base))
        if (const LONG r = reload(s, file); r != ERROR_SUCCESS) return drop_pending(s, r);
    FileIdentity written;
    const FileError e = replace_hive_file(target, serialise_hive(s.hive, kRootName), written);
    if (e.code) return drop_pending(s, fail(e.code, "cannot save the settings: " + e.reason));
    s.pending.clear();
    s.base = written;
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
    return flush();
}

LONG StoreAccess::flush() { return write_out(state(), file_); }

}  // namespace orva::reg

// The Win32 registry calls over the current user's hive file. Every change
// re-reads the file under the lock, so two processes keep each other's values.
#include "win32/types.h"
#include "win32/registry.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

#include "hive_file.h"
#include "reg_text.h"

namespace {

using orva::reg::Hive;
using orva::reg::HiveFile;
using orva::reg::Key;

constexpr std::u16string_view kRootName = u"HKEY_CURRENT_USER";

struct KeyObject {
    HiveFile file;
    std::u16string path;  // below the root
    REGSAM access = 0;
};

std::mutex handles_mutex;
std::unordered_set<KeyObject*> live_handles;

bool is_root(HKEY key) { return key == HKEY_CURRENT_USER; }

// A copy of what the handle names, or false for a handle we never gave out.
bool resolve(HKEY handle, KeyObject& out)
{
    if (is_root(handle)) {
        out = KeyObject{orva::reg::current_user_hive_file(), u"", KEY_ALL_ACCESS};
        return true;
    }
    std::lock_guard<std::mutex> lock(handles_mutex);
    const auto it = live_handles.find(reinterpret_cast<KeyObject*>(handle));
    if (it == live_handles.end()) return false;
    out = **it;
    return true;
}

std::u16string_view name_of(LPCWSTR name)
{
    return name ? std::u16string_view(name) : std::u16string_view{};
}

std::atomic<bool> corruption_reported{false};

void report_corrupt(const HiveFile& file, const orva::reg::ParseResult& parsed)
{
    if (corruption_reported.exchange(true)) return;
    if (parsed.error_line)
        std::fprintf(stderr, "registry: cannot read %s, line %zu: %s; the file is left as it is\n",
                     file.path.c_str(), parsed.error_line, parsed.error.c_str());
    else
        std::fprintf(stderr, "registry: cannot read %s: %s; the file is left as it is\n",
                     file.path.c_str(), parsed.error.c_str());
}

LONG load(const HiveFile& file, Hive& hive)
{
    std::vector<std::uint8_t> bytes;
    bool exists = false;
    if (const LONG r = orva::reg::read_hive_file(file, bytes, exists); r != ERROR_SUCCESS) return r;
    if (!exists) {
        hive = Hive{};
        return ERROR_SUCCESS;
    }
    orva::reg::ParseResult parsed = orva::reg::parse_hive(bytes, kRootName);
    if (!parsed.ok) {
        report_corrupt(file, parsed);
        return ERROR_BADDB;
    }
    hive = std::move(parsed.hive);
    return ERROR_SUCCESS;
}

// Read-modify-write under the lock. `change` reports whether it changed
// anything; an unchanged hive is not written.
LONG modify(const HiveFile& file, const std::function<LONG(Hive&, bool&)>& change)
{
    orva::reg::HiveLock lock;
    if (const LONG r = lock.acquire(file); r != ERROR_SUCCESS) return r;
    Hive hive;
    if (const LONG r = load(file, hive); r != ERROR_SUCCESS) return r;
    bool changed = false;
    if (const LONG r = change(hive, changed); r != ERROR_SUCCESS || !changed) return r;
    return orva::reg::replace_hive_file(file, orva::reg::serialise_hive(hive, kRootName));
}

std::u16string join_path(std::u16string_view parent, std::u16string_view child)
{
    if (parent.empty()) return std::u16string(child);
    if (child.empty()) return std::u16string(parent);
    std::u16string path(parent);
    path.push_back(u'\\');
    path.append(child);
    return path;
}

}  // namespace

extern "C" {

LONG WINAPI RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR /*lpClass*/,
                            DWORD dwOptions, REGSAM samDesired,
                            const SECURITY_ATTRIBUTES* /*lpSecurityAttributes*/, PHKEY phkResult,
                            LPDWORD lpdwDisposition)
{
    if (!phkResult || Reserved != 0 || dwOptions != REG_OPTION_NON_VOLATILE)
        return ERROR_INVALID_PARAMETER;
    KeyObject parent;
    if (!resolve(hKey, parent)) return ERROR_INVALID_HANDLE;
    const std::u16string_view sub = name_of(lpSubKey);
    if (!sub.empty() && !orva::reg::is_storable_key_path(sub)) return ERROR_INVALID_PARAMETER;

    KeyObject* key = new KeyObject{parent.file, join_path(parent.path, sub), samDesired};
    bool created = false;
    const LONG r = modify(key->file, [&](Hive& hive, bool& changed) {
        if (key->path.empty()) return LONG(ERROR_SUCCESS);  // the root always exists
        hive.ensure_key(key->path, &created);
        changed = created;
        return LONG(ERROR_SUCCESS);
    });
    if (r != ERROR_SUCCESS) {
        delete key;
        return r;
    }
    {
        std::lock_guard<std::mutex> lock(handles_mutex);
        live_handles.insert(key);
    }
    *phkResult = reinterpret_cast<HKEY>(key);
    if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

LONG WINAPI RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                             LPBYTE lpData, LPDWORD lpcbData)
{
    if (lpReserved || (lpData && !lpcbData)) return ERROR_INVALID_PARAMETER;
    KeyObject key;
    if (!resolve(hKey, key)) return ERROR_INVALID_HANDLE;
    if (!(key.access & KEY_QUERY_VALUE)) return ERROR_ACCESS_DENIED;

    // Each write replaces the file whole, so a read needs no lock.
    Hive hive;
    if (const LONG r = load(key.file, hive); r != ERROR_SUCCESS) return r;
    const Key* k = hive.find_key(key.path);
    const orva::reg::Value* value = k ? k->find_value(name_of(lpValueName)) : nullptr;
    if (!value) return ERROR_FILE_NOT_FOUND;

    const DWORD size = DWORD(value->data.size());
    if (lpType) *lpType = value->type;
    if (lpData) {
        if (*lpcbData < size) {
            *lpcbData = size;
            return ERROR_MORE_DATA;
        }
        if (size) std::memcpy(lpData, value->data.data(), size);
    }
    if (lpcbData) *lpcbData = size;
    return ERROR_SUCCESS;
}

LONG WINAPI RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType,
                           const BYTE* lpData, DWORD cbData)
{
    if (Reserved != 0 || (!lpData && cbData != 0)) return ERROR_INVALID_PARAMETER;
    const std::u16string_view name = name_of(lpValueName);
    if (!orva::reg::is_storable_value_name(name)) return ERROR_INVALID_PARAMETER;
    KeyObject key;
    if (!resolve(hKey, key)) return ERROR_INVALID_HANDLE;
    if (!(key.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;

    orva::reg::Value value{std::u16string(name), dwType, {}};
    if (cbData) value.data.assign(lpData, lpData + cbData);
    return modify(key.file, [&](Hive& hive, bool& changed) {
        // A key removed from the file behind our back comes back with the value.
        hive.ensure_key(key.path).set_value(std::move(value));
        changed = true;
        return LONG(ERROR_SUCCESS);
    });
}

LONG WINAPI RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName)
{
    KeyObject key;
    if (!resolve(hKey, key)) return ERROR_INVALID_HANDLE;
    if (!(key.access & KEY_SET_VALUE)) return ERROR_ACCESS_DENIED;
    return modify(key.file, [&](Hive& hive, bool& changed) {
        Key* k = hive.find_key(key.path);
        if (!k || !k->delete_value(name_of(lpValueName))) return LONG(ERROR_FILE_NOT_FOUND);
        changed = true;
        return LONG(ERROR_SUCCESS);
    });
}

LONG WINAPI RegCloseKey(HKEY hKey)
{
    if (is_root(hKey)) return ERROR_SUCCESS;
    KeyObject* key = reinterpret_cast<KeyObject*>(hKey);
    {
        std::lock_guard<std::mutex> lock(handles_mutex);
        if (live_handles.erase(key) == 0) return ERROR_INVALID_HANDLE;
    }
    delete key;
    return ERROR_SUCCESS;
}

}  // extern "C"

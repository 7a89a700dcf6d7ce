// The Win32 registry calls over the current user's hive file: thin checks
// of arguments and handles, then the process's view of the hive.
#include "win32/registry.h"
#include "win32/types.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_set>

#include "reg_hive.h"
#include "registry_error.h"
#include "registry_state.h"

namespace {

using orva::reg::Change;
using orva::reg::fail;
using orva::reg::StoreAccess;

struct KeyObject {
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
        out = KeyObject{u"", KEY_ALL_ACCESS};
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

std::u16string join_path(std::u16string_view parent, std::u16string_view child)
{
    if (parent.empty()) return std::u16string(child);
    if (child.empty()) return std::u16string(parent);
    std::u16string path(parent);
    path.push_back(u'\\');
    path.append(child);
    return path;
}

LONG bad_handle() { return fail(ERROR_INVALID_HANDLE, "not an open registry key"); }

}  // namespace

extern "C" {

LONG WINAPI RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR /*lpClass*/,
                            DWORD dwOptions, REGSAM samDesired,
                            const SECURITY_ATTRIBUTES* /*lpSecurityAttributes*/, PHKEY phkResult,
                            LPDWORD lpdwDisposition)
{
    if (!phkResult || Reserved != 0 || dwOptions != REG_OPTION_NON_VOLATILE)
        return fail(ERROR_INVALID_PARAMETER, "invalid argument to RegCreateKeyExW");
    KeyObject parent;
    if (!resolve(hKey, parent)) return bad_handle();
    const std::u16string_view sub = name_of(lpSubKey);
    const std::u16string path = join_path(parent.path, sub);
    if (!sub.empty() && !orva::reg::is_storable_key_path(path))
        return fail(ERROR_INVALID_PARAMETER,
                    "a key name that is empty, over 255 characters, or more than 512 levels deep");

    bool created = false;
    if (const LONG r = StoreAccess().create_key(path, created); r != ERROR_SUCCESS) return r;
    KeyObject* key = new KeyObject{path, samDesired};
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
    if (lpReserved || (lpData && !lpcbData))
        return fail(ERROR_INVALID_PARAMETER, "invalid argument to RegQueryValueExW");
    KeyObject key;
    if (!resolve(hKey, key)) return bad_handle();
    if (!(key.access & KEY_QUERY_VALUE))
        return fail(ERROR_ACCESS_DENIED, "the key was not opened for queries");

    StoreAccess store;
    const orva::reg::Hive* hive = nullptr;
    if (const LONG r = store.view(hive); r != ERROR_SUCCESS) return r;
    const orva::reg::Key* k = hive->find_key(key.path);
    const orva::reg::Value* value = k ? k->find_value(name_of(lpValueName)) : nullptr;
    if (!value) return fail(ERROR_FILE_NOT_FOUND, "no such value");

    const DWORD size = DWORD(value->data.size());
    if (lpType) *lpType = value->type;
    if (lpData) {
        if (*lpcbData < size) {
            *lpcbData = size;
            return fail(ERROR_MORE_DATA, "the value is larger than the buffer");
        }
        if (size) std::memcpy(lpData, value->data.data(), size);
    }
    if (lpcbData) *lpcbData = size;
    return ERROR_SUCCESS;
}

LONG WINAPI RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType,
                           const BYTE* lpData, DWORD cbData)
{
    if (Reserved != 0 || (!lpData && cbData != 0))
        return fail(ERROR_INVALID_PARAMETER, "invalid argument to RegSetValueExW");
    const std::u16string_view name = name_of(lpValueName);
    if (!orva::reg::is_storable_value_name(name))
        return fail(ERROR_INVALID_PARAMETER,
                    "a value name with a line break or NUL, or over 16,383 characters");
    KeyObject key;
    if (!resolve(hKey, key)) return bad_handle();
    if (!(key.access & KEY_SET_VALUE))
        return fail(ERROR_ACCESS_DENIED, "the key was not opened for setting values");

    orva::reg::Value value{std::u16string(name), dwType, {}};
    if (cbData) value.data.assign(lpData, lpData + cbData);
    return StoreAccess().change({Change::SetValue, key.path, std::move(value)});
}

LONG WINAPI RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName)
{
    KeyObject key;
    if (!resolve(hKey, key)) return bad_handle();
    if (!(key.access & KEY_SET_VALUE))
        return fail(ERROR_ACCESS_DENIED, "the key was not opened for setting values");
    StoreAccess store;
    const orva::reg::Hive* hive = nullptr;
    if (const LONG r = store.view(hive); r != ERROR_SUCCESS) return r;
    const orva::reg::Key* k = hive->find_key(key.path);
    if (!k || !k->find_value(name_of(lpValueName)))
        return fail(ERROR_FILE_NOT_FOUND, "no such value");
    return store.change(
        {Change::DeleteValue, key.path, {std::u16string(name_of(lpValueName)), 0, {}}});
}

LONG WINAPI RegFlushKey(HKEY hKey)
{
    KeyObject key;
    if (!resolve(hKey, key)) return bad_handle();
    return StoreAccess().flush();
}

LONG WINAPI RegCloseKey(HKEY hKey)
{
    KeyObject* key = is_root(hKey) ? nullptr : reinterpret_cast<KeyObject*>(hKey);
    if (key) {
        std::lock_guard<std::mutex> lock(handles_mutex);
        if (live_handles.erase(key) == 0) return bad_handle();
    }
    delete key;
    return StoreAccess().flush();
}

}  // extern "C"

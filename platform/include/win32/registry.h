// Registry: HKEY_CURRENT_USER is a .reg file per user under the XDG config folder.
#pragma once

#include "types.h"

typedef DWORD ACCESS_MASK;
typedef ACCESS_MASK REGSAM;

// Predefined root. Only the current user's hive exists on this platform.
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)((LONG)0x80000001))

// Value types.
#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_DWORD_LITTLE_ENDIAN 4
#define REG_DWORD_BIG_ENDIAN 5
#define REG_LINK 6
#define REG_MULTI_SZ 7
#define REG_RESOURCE_LIST 8
#define REG_FULL_RESOURCE_DESCRIPTOR 9
#define REG_RESOURCE_REQUIREMENTS_LIST 10
#define REG_QWORD 11
#define REG_QWORD_LITTLE_ENDIAN 11

// RegCreateKeyExW options and dispositions.
#define REG_OPTION_NON_VOLATILE 0x00000000L
#define REG_OPTION_VOLATILE 0x00000001L
#define REG_CREATED_NEW_KEY 0x00000001L
#define REG_OPENED_EXISTING_KEY 0x00000002L

// Access rights.
#ifndef STANDARD_RIGHTS_READ
#define STANDARD_RIGHTS_READ 0x00020000L
#endif
#ifndef STANDARD_RIGHTS_WRITE
#define STANDARD_RIGHTS_WRITE 0x00020000L
#endif
#ifndef STANDARD_RIGHTS_ALL
#define STANDARD_RIGHTS_ALL 0x001F0000L
#endif
#ifndef SYNCHRONIZE
#define SYNCHRONIZE 0x00100000L
#endif
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_CREATE_LINK 0x0020
#define KEY_WOW64_64KEY 0x0100
#define KEY_WOW64_32KEY 0x0200
#define KEY_READ \
    ((STANDARD_RIGHTS_READ | KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY) & ~SYNCHRONIZE)
#define KEY_WRITE ((STANDARD_RIGHTS_WRITE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY) & ~SYNCHRONIZE)
#define KEY_EXECUTE (KEY_READ & ~SYNCHRONIZE)
#define KEY_ALL_ACCESS                                                             \
    ((STANDARD_RIGHTS_ALL | KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_CREATE_SUB_KEY | \
      KEY_ENUMERATE_SUB_KEYS | KEY_NOTIFY | KEY_CREATE_LINK) &                     \
     ~SYNCHRONIZE)

extern "C" {

// Every call fails with ERROR_BADDB, leaving the file untouched, when the
// hive file cannot be parsed (or is not a regular file, or is over 64 MB).
// A failed call leaves its reason in words (naming the file, and the line
// of a file that cannot be read) for FormatMessageW to add to the code's
// text.

// Opens hKey\lpSubKey, creating it (and its parents) in the file at once
// when missing; that write fails as RegFlushKey does, and the key is then
// not there. Key names of over 255 characters, or a path of over 512
// levels, fail with ERROR_INVALID_PARAMETER.
LONG WINAPI RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD Reserved, LPWSTR lpClass,
                            DWORD dwOptions, REGSAM samDesired,
                            const SECURITY_ATTRIBUTES* lpSecurityAttributes, PHKEY phkResult,
                            LPDWORD lpdwDisposition);

// ERROR_MORE_DATA (with *lpcbData set to the size) when the buffer is too
// small; ERROR_FILE_NOT_FOUND when the value is missing.
LONG WINAPI RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                             LPBYTE lpData, LPDWORD lpcbData);

// Seen by every later call at once; written to disk when a key is closed or
// flushed. Value names of over 16,383 characters fail with
// ERROR_INVALID_PARAMETER. A change to a store that cannot be written (the
// file, its lock or its folder) fails at once with ERROR_ACCESS_DENIED.
LONG WINAPI RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD Reserved, DWORD dwType,
                           const BYTE* lpData, DWORD cbData);

LONG WINAPI RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName);

// Write the process's changes not yet written, as one atomic rewrite of the
// file that keeps what other processes wrote meanwhile: ERROR_ACCESS_DENIED,
// ERROR_DISK_FULL or ERROR_CANTWRITE when that fails, and
// ERROR_SHARING_VIOLATION when another process held the lock for 5 s; the
// changes are then dropped. ERROR_NOT_ENOUGH_QUOTA when the file would grow
// past 64 MB: nothing is written and the changes are kept, so the caller
// can delete something and flush again. RegCloseKey frees the handle even
// then.
LONG WINAPI RegFlushKey(HKEY hKey);
LONG WINAPI RegCloseKey(HKEY hKey);
}

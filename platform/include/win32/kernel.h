// Library loading: DLL names map to the shared libraries that stand in for them.
#pragma once

#include "types.h"

typedef INT_PTR(WINAPI* FARPROC)();

// "ddraw.dll" (any case) loads "libddraw.so" and takes one reference on it;
// null when nothing by that name is loaded or loadable.
HMODULE WINAPI LoadLibraryW(LPCWSTR fileName);
// The exported symbol's address, or null.
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
// Drops the reference taken by LoadLibraryW.
BOOL WINAPI FreeLibrary(HMODULE module);

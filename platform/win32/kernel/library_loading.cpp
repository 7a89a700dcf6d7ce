// LoadLibraryW / GetProcAddress / FreeLibrary over dlopen. Handles given out
// are counted here so that a stray handle never reaches dlsym or dlclose.
#include <dlfcn.h>

#include <map>
#include <mutex>

#include "dll_name.h"
#include "library_references.h"
#include "win32/kernel.h"

namespace {

std::mutex handlesMutex;
std::map<void*, unsigned long> liveHandles;  // dlopen handle -> references we hold

}  // namespace

HMODULE WINAPI LoadLibraryW(LPCWSTR fileName)
{
    const auto soName = orva::win32::shared_library_name_for(fileName);
    if (!soName) return nullptr;
    // Prefer the library already in the process, as the home loader does.
    void* handle = dlopen(soName->c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) handle = dlopen(soName->c_str(), RTLD_NOW);
    if (handle == nullptr) return nullptr;
    std::lock_guard lock(handlesMutex);
    ++liveHandles[handle];
    return reinterpret_cast<HMODULE>(handle);
}

FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName)
{
    void* handle = reinterpret_cast<void*>(module);
    if (handle == nullptr || procName == nullptr || IS_INTRESOURCE(procName)) return nullptr;
    std::lock_guard lock(handlesMutex);
    if (!liveHandles.contains(handle)) return nullptr;
    return reinterpret_cast<FARPROC>(dlsym(handle, procName));
}

BOOL WINAPI FreeLibrary(HMODULE module)
{
    void* handle = reinterpret_cast<void*>(module);
    {
        std::lock_guard lock(handlesMutex);
        auto it = liveHandles.find(handle);
        if (it == liveHandles.end()) return FALSE;
        if (--it->second == 0) liveHandles.erase(it);
    }
    return dlclose(handle) == 0 ? TRUE : FALSE;
}

unsigned long orva::win32::library_references_held()
{
    std::lock_guard lock(handlesMutex);
    unsigned long held = 0;
    for (const auto& [handle, references] : liveHandles) held += references;
    return held;
}

// The fixture libraries the build puts beside this test.
#pragma once

#include <dlfcn.h>

#include <string>

inline const std::string kVersionedSo = "liborva_fixture_versioned.so";
inline const std::string kPlainSo = "liborva_fixture_plain.so";
inline const std::string kLoadedCopy = std::string(FIXTURE_LOADED_DIR) + "/" + kVersionedSo;

// Whether the loader has the library in the process (takes no reference).
inline bool IsLoaded(const std::string& soName)
{
    void* handle = dlopen(soName.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr) return false;
    dlclose(handle);
    return true;
}

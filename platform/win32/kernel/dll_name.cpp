/*
 * Maps a DLL's name to a shared library's, lowercasing ASCII letters: "Foo.DLL" becomes
 * "libfoo.so". A name it cannot map gives nullopt.
 */
#include "dll_name.h"

namespace orva::win32 {

namespace {

bool is_name_character(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '+' || c == '-' ||
           c == '.';
}

}  // namespace

std::optional<std::string> shared_library_name_for(LPCWSTR dllName)
{
    if (dllName == nullptr) return std::nullopt;
    std::string base;
    for (const WCHAR* p = dllName; *p != 0; ++p) {
        if (*p >= 0x80) return std::nullopt;
        char c = static_cast<char>(*p);
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        // Slashes, backslashes and colons are not name characters, so a path is refused, not
        // shortened to its last part.
        if (!is_name_character(c)) return std::nullopt;
        base.push_back(c);
        if (base.size() > 200) return std::nullopt;
    }
    // As at home: no extension means ".dll", and a trailing dot means none.
    if (base.size() > 4 && base.ends_with(".dll"))
        base.resize(base.size() - 4);
    else if (!base.empty() && base.back() == '.')
        base.pop_back();
    // A dot still left refuses "a.b.dll", and also a bare ".dll", which is too short to be
    // stripped above.
    if (base.empty() || base.find('.') != std::string::npos) return std::nullopt;
    return "lib" + base + ".so";
}

}  // namespace orva::win32

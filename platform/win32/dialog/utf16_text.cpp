/*
 * Converts text through GLib, copying each result into a standard string and freeing GLib's
 * buffer. Null input and text GLib cannot convert, such as an unpaired surrogate, both give an
 * empty string.
 */
#include "utf16_text.h"

#include <glib.h>

namespace orva::dialog {

std::string to_utf8(LPCWSTR text)
{
    if (text == nullptr) return {};
    gchar* utf8 =
        g_utf16_to_utf8(reinterpret_cast<const gunichar2*>(text), -1, nullptr, nullptr, nullptr);
    if (utf8 == nullptr) return {};
    std::string out(utf8);
    g_free(utf8);
    return out;
}

std::u16string to_utf16(const char* text)
{
    if (text == nullptr) return {};
    glong length = 0;
    gunichar2* utf16 = g_utf8_to_utf16(text, -1, nullptr, &length, nullptr);
    if (utf16 == nullptr) return {};
    std::u16string out(reinterpret_cast<const char16_t*>(utf16), size_t(length));
    g_free(utf16);
    return out;
}

}  // namespace orva::dialog

// FormatMessageW over the system's message table, and LocalFree for the
// blocks it allocates.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "error_detail.h"
#include "system_messages.h"
#include "win32/error.h"

namespace {

constexpr DWORD kSupportedFlags =
    FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_FROM_SYSTEM;

// Sets the thread's last error and returns 0, the failure value of FormatMessageW.
DWORD failed(DWORD code)
{
    SetLastError(code);
    return 0;
}

// The table holds English texts only; a neutral language asks for the
// user's or the system's, which here are English too.
bool has_text_in(DWORD languageId)
{
    const WORD primary = PRIMARYLANGID(languageId);
    return primary == LANG_NEUTRAL || primary == LANG_ENGLISH;
}

// Only %1 to %9 count as inserts. Reading c[1] stays inside the text, since at worst it is the
// terminator.
bool has_inserts(const WCHAR* text)
{
    for (const WCHAR* c = text; *c != 0; ++c)
        if (c[0] == u'%' && c[1] >= u'1' && c[1] <= u'9') return true;
    return false;
}

std::u16string message_for(DWORD code, const WCHAR* text)
{
    std::u16string message = text;
    // Words noted under a different code come back empty, and the system text then stands alone.
    // Otherwise they follow its line break as a line of their own.
    if (const std::u16string_view detail = orva::win32::error_detail_for(code); !detail.empty()) {
        message += detail;
        message += u"\r\n";
    }
    return message;
}

}  // namespace

DWORD WINAPI FormatMessageW(DWORD flags, LPCVOID, DWORD messageId, DWORD languageId, LPWSTR buffer,
                            DWORD size, va_list*)
{
    const bool allocate = (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0;
    // With the allocate flag, buffer is really the address of a pointer. It is cleared before the
    // checks, so that a later failure leaves null there.
    if (allocate && buffer != nullptr) *reinterpret_cast<LPWSTR*>(buffer) = nullptr;
    if ((flags & ~kSupportedFlags) != 0 || (flags & FORMAT_MESSAGE_FROM_SYSTEM) == 0 ||
        buffer == nullptr)
        return failed(ERROR_INVALID_PARAMETER);
    if (!has_text_in(languageId)) return failed(ERROR_RESOURCE_LANG_NOT_FOUND);
    const WCHAR* text = orva::win32::system_message_text(messageId);
    if (text == nullptr) return failed(ERROR_MR_MID_NOT_FOUND);
    // No argument is ever read: a text that needs them needs the flag.
    if ((flags & FORMAT_MESSAGE_IGNORE_INSERTS) == 0 && has_inserts(text))
        return failed(ERROR_INVALID_PARAMETER);

    const std::u16string message = message_for(messageId, text);
    const DWORD length = static_cast<DWORD>(message.size());
    if (allocate) {
        // At least `size` characters, more if the text needs it: 19 characters with size 0 get 20,
        // with size 64 they get 64. The zeroes from calloc supply the terminator.
        const size_t chars = std::max<size_t>(size_t(length) + 1, size);
        auto* block = static_cast<WCHAR*>(std::calloc(chars, sizeof(WCHAR)));
        if (block == nullptr) return failed(ERROR_NOT_ENOUGH_MEMORY);
        std::copy(message.begin(), message.end(), block);
        *reinterpret_cast<LPWSTR*>(buffer) = block;
        return length;
    }
    // The returned length leaves out the terminator, but the buffer must hold it.
    if (size < length + 1) return failed(ERROR_INSUFFICIENT_BUFFER);
    std::copy(message.begin(), message.end(), buffer);
    buffer[length] = 0;
    return length;
}

HLOCAL WINAPI LocalFree(HLOCAL block)
{
    // Matches the calloc in FormatMessageW; freeing null does nothing.
    std::free(block);
    return nullptr;
}

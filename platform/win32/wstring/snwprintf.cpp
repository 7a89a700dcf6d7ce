// _snwprintf with the conversions the programs use: %d, %s (WCHAR text), %%.
// Anything else after a % is copied as it stands and consumes no argument.
#include <climits>
#include <string>

#include "win32/wstring.h"

namespace {

void append_decimal(std::u16string& out, int value)
{
    // Work in the unsigned domain so INT_MIN needs no special case.
    unsigned int magnitude =
        value < 0 ? 0u - static_cast<unsigned int>(value) : static_cast<unsigned int>(value);
    char16_t digits[16];
    int n = 0;
    do {
        digits[n++] = static_cast<char16_t>(u'0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0u);
    if (value < 0) out.push_back(u'-');
    while (n > 0) out.push_back(digits[--n]);
}

std::u16string format_wide(const WCHAR* format, va_list args)
{
    std::u16string out;
    for (const WCHAR* p = format; *p != 0; ++p) {
        if (*p != u'%') {
            out.push_back(*p);
            continue;
        }
        switch (p[1]) {
        case u'd':
            append_decimal(out, va_arg(args, int));
            ++p;
            break;
        case u's': {
            const WCHAR* text = va_arg(args, const WCHAR*);
            out += text != nullptr ? text : u"(null)";
            ++p;
            break;
        }
        case u'%':
            out.push_back(u'%');
            ++p;
            break;
        default:
            out.push_back(u'%');  // a lone % at the end, or an unknown conversion
            break;
        }
    }
    return out;
}

}  // namespace

int _vsnwprintf(WCHAR* buffer, size_t count, const WCHAR* format, va_list args)
{
    if (format == nullptr || (buffer == nullptr && count != 0)) return -1;
    const std::u16string text = format_wide(format, args);
    if (text.size() < count) {
        text.copy(buffer, text.size());
        buffer[text.size()] = 0;
        return static_cast<int>(text.size());
    }
    if (count != 0) text.copy(buffer, count);
    if (text.size() == count && count <= static_cast<size_t>(INT_MAX))
        return static_cast<int>(count);
    return -1;
}

int _snwprintf(WCHAR* buffer, size_t count, const WCHAR* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = _vsnwprintf(buffer, count, format, args);
    va_end(args);
    return result;
}

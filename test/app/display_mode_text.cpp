#include "display_mode_text.h"

#include <wx/translation.h>

#include <climits>
#include <cstdint>

wxString FormatDisplayMode(int width, int height, int bpp, int refreshRate)
{
    wxString text;
    text << width << wxGetTranslation("x") << height << wxGetTranslation("x") << bpp
         << wxGetTranslation(",") << refreshRate << wxGetTranslation("Hz");
    return text;
}

namespace {

bool IsCSpace(wxUniChar c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// strtol's reading of a decimal number, clamped to int as a 32-bit long
// would clamp it; digits beyond the range are still consumed.
int ReadDecimal(const wxString& token)
{
    auto it = token.begin();
    const auto end = token.end();
    while (it != end && IsCSpace(*it)) ++it;
    bool negative = false;
    if (it != end && (*it == '+' || *it == '-')) {
        negative = *it == '-';
        ++it;
    }
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    std::int64_t magnitude = 0;
    for (; it != end && *it >= '0' && *it <= '9'; ++it) {
        magnitude = magnitude * 10 + static_cast<int>((*it).GetValue() - '0');
        if (magnitude > limit) magnitude = limit;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

// Takes the value in front of the first `separator` and drops it together
// with exactly one following character.
int TakeValue(wxString& rest, const wxString& separator)
{
    const int at = rest.Find(separator);
    const wxString token = at == wxNOT_FOUND ? rest : rest.Left(static_cast<size_t>(at));
    const size_t next = token.length() + 1;
    rest = next < rest.length() ? rest.Mid(next) : wxString();
    return ReadDecimal(token);
}

}  // namespace

void ParseModeString(wxString text, int& width, int& height, int& bpp, int& refreshRate)
{
    width = TakeValue(text, wxGetTranslation("x"));
    height = TakeValue(text, wxGetTranslation("x"));
    bpp = TakeValue(text, wxGetTranslation(","));
    refreshRate = TakeValue(text, wxGetTranslation("H"));
}

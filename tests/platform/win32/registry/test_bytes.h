// Byte helpers shared by the registry tests.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orva::reg::testing {

inline std::vector<std::uint8_t> bytes_of(std::string_view s) { return {s.begin(), s.end()}; }

inline std::vector<std::uint8_t> utf16le(std::u16string_view s)
{
    std::vector<std::uint8_t> out;
    for (char16_t c : s) {
        out.push_back(std::uint8_t(c));
        out.push_back(std::uint8_t(c >> 8));
    }
    return out;
}

// A file as the editor writes it: the byte-order mark, then UTF-16LE.
inline std::vector<std::uint8_t> utf16_file(std::u16string_view text)
{
    std::vector<std::uint8_t> out = {0xFF, 0xFE};
    const auto body = utf16le(text);
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// REG_SZ data: the characters and one terminating null.
inline std::vector<std::uint8_t> reg_sz(std::u16string_view s)
{
    std::vector<std::uint8_t> out = utf16le(s);
    out.insert(out.end(), {0, 0});
    return out;
}

// The text of a UTF-16LE file after its byte-order mark; "" when it has none.
inline std::u16string text_of_utf16_file(std::string_view bytes)
{
    if (bytes.size() < 2 || std::uint8_t(bytes[0]) != 0xFF || std::uint8_t(bytes[1]) != 0xFE)
        return u"";
    std::u16string text;
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        text.push_back(char16_t(std::uint8_t(bytes[i]) | (std::uint8_t(bytes[i + 1]) << 8)));
    return text;
}

}  // namespace orva::reg::testing

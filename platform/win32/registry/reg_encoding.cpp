/*
 * Turns the bytes of a registry text file into UTF-16 and back. decode_file_text chooses by the
 * leading bytes: little-endian UTF-16 is checked strictly and its errors get a line number,
 * big-endian is refused, and the rest goes to decode_narrow. That tries strict UTF-8 first and
 * falls back to Windows-1252, which has a character for each byte value, so narrow text is not
 * refused. encode_utf16le_file writes the marked little-endian form that the decoder recognises.
 */
#include "reg_encoding.h"

namespace orva::reg {

namespace {

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Where the first invalid unit is, or the size when there is none.
std::size_t first_invalid_utf16(std::u16string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (is_high_surrogate(s[i])) {
            if (i + 1 >= s.size() || !is_low_surrogate(s[i + 1])) return i;
            // Steps over the low half of a valid pair, which would otherwise be reported as a lone
            // surrogate on the next turn.
            ++i;
        } else if (is_low_surrogate(s[i])) {
            return i;
        }
    }
    return s.size();
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool decode_utf8(std::span<const std::uint8_t> in, std::u16string& out)
{
    // Enough for the worst case: a sequence of one to three bytes gives one unit, and one of four
    // gives two.
    out.reserve(out.size() + in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const std::uint8_t b = in[i];
        if (b < 0x80) {  // the common case, alone
            out.push_back(b);
            ++i;
            continue;
        }
        std::uint32_t cp;
        std::size_t extra;
        // C0 and C1 could only begin overlong forms, and 80 to BF are continuation bytes, so they
        // fall through to the refusal.
        if (b >= 0xC2 && b <= 0xDF) {
            cp = b & 0x1F;
            extra = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            cp = b & 0x0F;
            extra = 2;
        } else if (b >= 0xF0 && b <= 0xF4) {
            cp = b & 0x07;
            extra = 3;
        } else {
            return false;
        }
        // Compares with the bytes left after the lead, which cannot wrap because i is below the
        // size. E2 82 at the end leaves one where two are needed.
        if (extra > in.size() - 1 - i) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const std::uint8_t c = in[i + k];
            if ((c & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Two-byte forms need no overlong test, as a lead of C2 or more already gives at least
        // 0x80.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        if (cp >= 0x10000) {
            // U+1F600 becomes 0xF600, whose upper bits 0x3D give D83D and lower ten bits 0x200
            // give DE00.
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += extra + 1;
    }
    return true;
}

// 0x80 to 0x9F; the five bytes the code page leaves undefined map to the
// control character of the same number, as the home platform does.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Outside 0x80 to 0x9F a byte's value is its code point, so only that range goes through the
// table.
std::u16string decode_windows1252(std::span<const std::uint8_t> in)
{
    std::u16string out;
    out.reserve(in.size());
    for (std::uint8_t b : in)
        out.push_back(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b));
    return out;
}

}  // namespace

bool is_valid_utf16(std::u16string_view s) { return first_invalid_utf16(s) == s.size(); }

std::size_t line_at(std::u16string_view text, std::size_t offset)
{
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == u'\n')
            ++line;
        else if (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))
            ++line;
    }
    return line;
}

std::u16string decode_narrow(std::span<const std::uint8_t> bytes)
{
    std::u16string text;
    if (decode_utf8(bytes, text)) return text;
    // decode_utf8 may have filled part of text before it failed, so the fallback builds a string
    // of its own.
    return decode_windows1252(bytes);
}

DecodedText decode_file_text(std::span<const std::uint8_t> bytes)
{
    DecodedText result;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        result.marked = true;
        // The division drops an odd last byte: 7 bytes give 2 units. The whole units are still
        // decoded, because line_at needs them to place the error.
        const std::size_t units = (bytes.size() - 2) / 2;
        result.text.resize(units);
        for (std::size_t i = 0; i < units; ++i)
            result.text[i] = char16_t(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
        if (bytes.size() % 2 != 0) {
            result.error = "the UTF-16 text ends in half a character (an odd number of bytes)";
            result.error_line = line_at(result.text, units);
            return result;
        }
        if (const std::size_t bad = first_invalid_utf16(result.text); bad != units) {
            result.error = "invalid UTF-16 (a lone surrogate)";
            result.error_line = line_at(result.text, bad);
            return result;
        }
        result.ok = true;
        return result;
    }
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        result.error = "big-endian UTF-16 is not a form the registry editor writes";
        result.error_line = 1;
        return result;
    }
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
        // The mark is only removed; the rest is still tried as UTF-8 and then as Windows-1252.
        result.marked = true;
        bytes = bytes.subspan(3);
    }
    result.narrow = true;
    result.text = decode_narrow(bytes);
    result.ok = true;
    return result;
}

std::string encode_utf16le_file(std::u16string_view text)
{
    // Two bytes of mark, then two per unit with the low one first: "A" gives FF FE 41 00. Units
    // are copied unchecked, lone surrogates included.
    std::string out;
    out.resize(2 + 2 * text.size());
    out[0] = char(0xFF);
    out[1] = char(0xFE);
    for (std::size_t i = 0; i < text.size(); ++i) {
        out[2 + 2 * i] = char(text[i] & 0xFF);
        out[3 + 2 * i] = char(text[i] >> 8);
    }
    return out;
}

}  // namespace orva::reg

// The character forms of .reg files: UTF-16LE with a byte-order mark (what
// the editor writes), and the narrow forms it reads (UTF-8, Windows-1252).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace orva::reg {

struct DecodedText {
    bool ok = false;
    bool narrow = false;  // the file had no UTF-16 byte-order mark
    bool marked = false;  // it began with a byte-order mark
    std::u16string text;
    std::size_t error_line = 0;  // 1-based, counted in the text read so far
    std::string error;
};

// UTF-16LE after its byte-order mark; otherwise UTF-8 (with or without its
// mark) when the bytes are valid UTF-8, else Windows-1252.
DecodedText decode_file_text(std::span<const std::uint8_t> bytes);

// Narrow text as the same rule reads it: UTF-8 when valid, else Windows-1252.
std::u16string decode_narrow(std::span<const std::uint8_t> bytes);

// The byte-order mark, then each unit little-endian.
std::string encode_utf16le_file(std::u16string_view text);

bool is_valid_utf16(std::u16string_view s);

// The 1-based line that `offset` lies on; CR, LF and CRLF each end a line.
std::size_t line_at(std::u16string_view text, std::size_t offset);

}  // namespace orva::reg

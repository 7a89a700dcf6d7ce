#include "reg_reader.h"

#include <algorithm>

#include "reg_encoding.h"

namespace orva::reg {

namespace {

constexpr std::u16string_view kHeader5 = u"Windows Registry Editor Version 5.00";
constexpr std::u16string_view kHeader4 = u"REGEDIT4";

bool is_space(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view trim(std::u16string_view s)
{
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
}

// Nothing but white space or a ';' comment.
bool is_rest_empty(std::u16string_view s)
{
    s = trim(s);
    return s.empty() || s.front() == u';';
}

// Cuts a ';' comment off text that holds no quoted part.
std::u16string_view strip_comment(std::u16string_view s)
{
    const std::size_t semi = s.find(u';');
    return trim(semi == std::u16string_view::npos ? s : s.substr(0, semi));
}

bool starts_with_keyword(std::u16string_view s, std::u16string_view keyword)
{
    return s.size() >= keyword.size() && same_name(s.substr(0, keyword.size()), keyword);
}

int hex_digit(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// 1 to `max_digits` hex digits, nothing else.
bool parse_hex_number(std::u16string_view s, std::size_t max_digits, std::uint32_t& out)
{
    if (s.empty() || s.size() > max_digits) return false;
    std::uint32_t v = 0;
    for (char16_t c : s) {
        const int d = hex_digit(c);
        if (d < 0) return false;
        v = (v << 4) | std::uint32_t(d);
    }
    out = v;
    return true;
}

// Comma-separated bytes of two (or one) hex digits; a trailing comma is
// allowed, as the editor leaves one before a continuation.
bool parse_hex_bytes(std::u16string_view s, std::vector<std::uint8_t>& out)
{
    s = trim(s);
    while (!s.empty()) {
        const std::size_t comma = s.find(u',');
        std::uint32_t byte;
        if (!parse_hex_number(trim(s.substr(0, comma)), 2, byte)) return false;
        out.push_back(std::uint8_t(byte));
        if (comma == std::u16string_view::npos) break;
        s = trim(s.substr(comma + 1));
    }
    return true;
}

void append_utf16le(std::vector<std::uint8_t>& out, std::u16string_view s)
{
    for (char16_t c : s) {
        out.push_back(std::uint8_t(c));
        out.push_back(std::uint8_t(c >> 8));
    }
}

class Parser {
public:
    Parser(const DecodedText& decoded, std::u16string_view root)
        : text_(decoded.text), narrow_(decoded.narrow), marked_(decoded.marked), root_(root)
    {
    }

    ParseResult run()
    {
        ParseResult result;
        std::u16string_view line;
        bool header_seen = false;
        while (next_line(line)) {
            const std::u16string_view t = trim(line);
            if (!header_seen) {
                if (t.empty()) continue;
                if (t == kHeader5) {
                    header_seen = true;
                } else if (t == kHeader4) {
                    header_seen = true;
                    // Text typed data is narrow in this form.
                    ansi_strings_ = narrow_;
                } else {
                    return fail(result,
                                "the first line is neither \"Windows Registry Editor "
                                "Version 5.00\" nor \"REGEDIT4\"");
                }
                continue;
            }
            // ';' starts a comment line, and so does '#', as Wine's editor reads it.
            if (t.empty() || t.front() == u';' || t.front() == u'#') continue;
            const bool ok = t.front() == u'[' ? parse_key_line(t, result.hive)
                            : (t.front() == u'"' || t.front() == u'@') ? parse_value_line(t)
                                                                       : error("unexpected line");
            if (!ok) return fail(result, error_);
        }
        // No bytes, or blank lines only, is an empty hive; a byte-order mark
        // alone is what is left of a file cut short.
        if (!header_seen && marked_) {
            line_number_ = std::max<std::size_t>(line_number_, 1);
            return fail(result, "the file has a byte-order mark and nothing else");
        }
        result.ok = true;
        return result;
    }

private:
    bool next_line(std::u16string_view& line)
    {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find_first_of(u"\r\n", pos_);
        if (end == std::u16string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        pos_ = end;
        if (pos_ < text_.size() && text_[pos_] == u'\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n' && (end == pos_ || text_[end] == u'\r'))
            ++pos_;
        ++line_number_;
        return true;
    }

    ParseResult fail(ParseResult& result, const std::string& why)
    {
        result.ok = false;
        result.hive = Hive{};
        result.error = why;
        result.error_line = line_number_;
        return std::move(result);
    }

    bool error(const char* why)
    {
        error_ = why;
        return false;
    }

    bool parse_key_line(std::u16string_view t, Hive& hive)
    {
        // A key name may hold ']' and a comment may follow the line: the
        // name ends at the first ']' after which only a comment can follow.
        std::size_t close = t.find(u']');
        while (close != std::u16string_view::npos && !is_rest_empty(t.substr(close + 1)))
            close = t.find(u']', close + 1);
        if (close == std::u16string_view::npos) return error("key line without a closing bracket");
        std::u16string_view inner = t.substr(1, close - 1);
        const bool removal = !inner.empty() && inner.front() == u'-';
        if (removal) inner.remove_prefix(1);
        const std::size_t slash = inner.find(u'\\');
        if (!same_name(inner.substr(0, slash), root_)) return error("key outside this hive's root");
        const std::u16string_view path =
            slash == std::u16string_view::npos ? std::u16string_view{} : inner.substr(slash + 1);
        if (slash != std::u16string_view::npos && !is_storable_key_path(path))
            return error(
                "malformed key path: an empty name, a name over 255 characters, "
                "or more than 512 levels");
        if (removal) {
            if (path.empty()) return error("the root key cannot be removed");
            hive.remove_key(path);
            key_ = nullptr;  // values after a removal have no key, and are dropped
            in_removed_key_ = true;
            return true;
        }
        key_ = &hive.ensure_key(path);
        in_removed_key_ = false;
        return true;
    }

    bool parse_value_line(std::u16string_view t)
    {
        Value value;
        if (t.front() == u'@') {
            t.remove_prefix(1);
        } else {
            if (!parse_quoted(t, value.name)) return false;
            if (!is_storable_value_name(value.name))
                return error("malformed value name, or one over 16,383 characters");
        }
        t = trim(t);
        if (t.empty() || t.front() != u'=') return error("value without '='");
        t = trim(t.substr(1));
        if (!key_ && !in_removed_key_) return error("value outside any key");

        if (!t.empty() && t.front() == u'-') {
            if (!is_rest_empty(t.substr(1))) return error("text after a value removal");
            if (key_) key_->delete_value(value.name);
            return true;
        }
        if (!t.empty() && t.front() == u'"') {
            std::u16string text;
            if (!parse_quoted(t, text)) return false;
            if (!is_rest_empty(t)) return error("text after a quoted value");
            value.type = 1;  // REG_SZ, stored with its terminating null
            append_utf16le(value.data, text);
            value.data.push_back(0);
            value.data.push_back(0);
        } else if (starts_with_keyword(t, u"dword:")) {
            std::uint32_t n;
            if (!parse_hex_number(strip_comment(t.substr(6)), 8, n))
                return error("malformed dword (1 to 8 hex digits)");
            value.type = 4;  // REG_DWORD
            value.data = {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16),
                          std::uint8_t(n >> 24)};
        } else if (starts_with_keyword(t, u"hex")) {
            if (!parse_hex_value(t, value)) return false;
        } else {
            return error("unknown value form");
        }
        if (key_) key_->set_value(std::move(value));
        return true;
    }

    // A quoted string with \\ and \" escapes, starting at s[0] == '"'. On
    // success `s` is left after the closing quote.
    bool parse_quoted(std::u16string_view& s, std::u16string& out)
    {
        std::size_t i = 1;
        while (i < s.size()) {
            const char16_t c = s[i];
            if (c == u'"') {
                s.remove_prefix(i + 1);
                return true;
            }
            if (c == u'\\') {
                if (i + 1 >= s.size() || (s[i + 1] != u'\\' && s[i + 1] != u'"'))
                    return error("unknown escape in a quoted string (only \\\\ and \\\")");
                out.push_back(s[i + 1]);
                i += 2;
                continue;
            }
            out.push_back(c);
            ++i;
        }
        return error("unterminated quoted string");
    }

    // hex:xx,... or hex(N):xx,...; a line ending in '\' continues on the next.
    bool parse_hex_value(std::u16string_view t, Value& value)
    {
        t.remove_prefix(3);
        value.type = 3;  // REG_BINARY
        if (!t.empty() && t.front() == u'(') {
            const std::size_t close = t.find(u')');
            if (close == std::u16string_view::npos ||
                !parse_hex_number(t.substr(1, close - 1), 8, value.type))
                return error("malformed hex type");
            t.remove_prefix(close + 1);
        }
        if (t.empty() || t.front() != u':') return error("hex value without ':'");
        t.remove_prefix(1);

        std::u16string joined;
        std::u16string_view part = strip_comment(t);
        while (!part.empty() && part.back() == u'\\') {
            joined.append(part.substr(0, part.size() - 1));
            std::u16string_view next;
            if (!next_line(next)) return error("continued hex value at the end of the file");
            part = strip_comment(next);
        }
        joined.append(part);
        if (!parse_hex_bytes(joined, value.data))
            return error("malformed hex bytes (two hex digits each, separated by commas)");
        if (ansi_strings_ && (value.type == 1 || value.type == 2 || value.type == 7)) {
            const std::u16string wide = decode_narrow(value.data);
            value.data.clear();
            append_utf16le(value.data, wide);
        }
        return true;
    }

    std::u16string_view text_;
    bool narrow_;
    bool marked_;
    std::u16string_view root_;
    bool ansi_strings_ = false;
    std::size_t pos_ = 0;
    std::size_t line_number_ = 0;
    Key* key_ = nullptr;
    bool in_removed_key_ = false;
    std::string error_;
};

}  // namespace

ParseResult parse_hive(std::span<const std::uint8_t> bytes, std::u16string_view root)
{
    ParseResult result;
    if (bytes.size() > kMaxHiveFileBytes) {
        result.error = "the file is larger than 64 MB";
        return result;
    }
    DecodedText decoded = decode_file_text(bytes);
    if (!decoded.ok) {
        result.error = decoded.error;
        result.error_line = decoded.error_line;
        return result;
    }
    if (const std::size_t nul = decoded.text.find(u'\0'); nul != std::u16string::npos) {
        result.error = "NUL character in a line";
        result.error_line = line_at(decoded.text, nul);
        return result;
    }
    return Parser(decoded, root).run();
}

}  // namespace orva::reg

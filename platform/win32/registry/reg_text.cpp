#include "reg_text.h"

#include <algorithm>

namespace orva::reg {

namespace {

constexpr std::u16string_view kHeader = u"Windows Registry Editor Version 5.00";

// Simple case folding over the scripts that have one-to-one upper and lower
// case letters; fixed so that every process agrees on which names are equal.
char16_t fold(char16_t c)
{
    if (c >= u'a' && c <= u'z') return c - 0x20;
    if (c < 0x80) return c;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    if (c == 0xFF) return 0x178;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs: even upper, odd lower (with a shifted run).
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
            return (c % 2 == 0) ? c - 1 : c;
        if (c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
        return (c % 2 == 1) ? c - 1 : c;
    }
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
    if (c >= 0x430 && c <= 0x44F) return c - 0x20;
    if (c >= 0x450 && c <= 0x45F) return c - 0x50;
    if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
    return c;
}

bool is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

bool is_valid_utf16(std::u16string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (is_high_surrogate(s[i])) {
            if (i + 1 >= s.size() || !is_low_surrogate(s[i + 1])) return false;
            ++i;
        } else if (is_low_surrogate(s[i])) {
            return false;
        }
    }
    return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool decode_utf8(std::span<const std::uint8_t> in, std::u16string& out)
{
    std::size_t i = 0;
    while (i < in.size()) {
        const std::uint8_t b = in[i];
        std::uint32_t cp;
        std::size_t extra;
        if (b < 0x80) {
            cp = b;
            extra = 0;
        } else if (b >= 0xC2 && b <= 0xDF) {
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
        if (extra > in.size() - 1 - i) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const std::uint8_t c = in[i + k];
            if ((c & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        if (cp >= 0x10000) {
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

// The caller has checked that `s` is valid UTF-16.
void append_utf8(std::string& out, std::u16string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        std::uint32_t cp = s[i];
        if (is_high_surrogate(s[i]) && i + 1 < s.size()) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (cp >> 18)));
            out.push_back(char(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
}

bool decode_text(std::span<const std::uint8_t> bytes, std::u16string& text, std::string& error)
{
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        if (bytes.size() % 2 != 0) {
            error = "UTF-16 file with an odd number of bytes";
            return false;
        }
        for (std::size_t i = 2; i < bytes.size(); i += 2)
            text.push_back(char16_t(bytes[i] | (bytes[i + 1] << 8)));
        if (!is_valid_utf16(text)) {
            error = "invalid UTF-16";
            return false;
        }
        return true;
    }
    if (bytes.size() >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF) {
        error = "big-endian UTF-16 is not read";
        return false;
    }
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        bytes = bytes.subspan(3);
    if (!decode_utf8(bytes, text)) {
        error = "invalid UTF-8";
        return false;
    }
    return true;
}

bool is_space(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view trim(std::u16string_view s)
{
    while (!s.empty() && is_space(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_space(s.back())) s.remove_suffix(1);
    return s;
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

// A quoted string with \\ and \" escapes, starting at s[0] == '"'. On success
// `s` is left after the closing quote.
bool parse_quoted(std::u16string_view& s, std::u16string& out, std::string& error)
{
    std::size_t i = 1;
    while (i < s.size()) {
        const char16_t c = s[i];
        if (c == u'"') {
            s.remove_prefix(i + 1);
            return true;
        }
        if (c == u'\\') {
            if (i + 1 >= s.size() || (s[i + 1] != u'\\' && s[i + 1] != u'"')) {
                error = "unknown escape in a quoted string";
                return false;
            }
            out.push_back(s[i + 1]);
            i += 2;
            continue;
        }
        out.push_back(c);
        ++i;
    }
    error = "unterminated quoted string";
    return false;
}

bool parse_hex_bytes(std::u16string_view s, std::vector<std::uint8_t>& out)
{
    s = trim(s);
    if (s.empty()) return true;
    while (true) {
        const std::size_t comma = s.find(u',');
        const std::u16string_view token = trim(s.substr(0, comma));
        std::uint32_t byte;
        if (!parse_hex_number(token, 2, byte)) return false;
        out.push_back(std::uint8_t(byte));
        if (comma == std::u16string_view::npos) return true;
        s.remove_prefix(comma + 1);
    }
}

std::u16string_view::size_type split_root(std::u16string_view inner)
{
    return inner.find(u'\\');
}

class Parser {
public:
    Parser(std::u16string_view text, std::u16string_view root) : text_(text), root_(root) {}

    ParseResult run()
    {
        ParseResult result;
        bool header_seen = false;
        Key* key = nullptr;
        std::u16string_view line;
        while (next_line(line)) {
            const std::u16string_view t = trim(line);
            if (t.empty()) continue;
            if (!header_seen) {
                if (t != kHeader) return fail(result, "missing the header line");
                header_seen = true;
                continue;
            }
            if (t.front() == u';') continue;
            if (t.front() == u'[') {
                if (!parse_key_line(t, result.hive, key)) return fail(result, error_);
                continue;
            }
            if (t.front() == u'"' || t.front() == u'@') {
                if (!key) return fail(result, "value outside any key");
                if (!parse_value_line(t, *key)) return fail(result, error_);
                continue;
            }
            return fail(result, "unexpected line");
        }
        result.ok = true;
        result.error_line = 0;
        return result;
    }

private:
    bool next_line(std::u16string_view& line)
    {
        if (pos_ >= text_.size()) return false;
        std::size_t end = text_.find(u'\n', pos_);
        if (end == std::u16string_view::npos) end = text_.size();
        line = text_.substr(pos_, end - pos_);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        pos_ = end + 1;
        ++line_number_;
        return true;
    }

    ParseResult& fail(ParseResult& result, const std::string& why)
    {
        result.ok = false;
        result.hive = Hive{};
        result.error = why;
        result.error_line = line_number_;
        return result;
    }

    bool parse_key_line(std::u16string_view t, Hive& hive, Key*& key)
    {
        if (t.back() != u']') return error("key line without a closing bracket");
        std::u16string_view inner = t.substr(1, t.size() - 2);
        if (!inner.empty() && inner.front() == u'-') return error("key deletion is not stored");
        const auto slash = split_root(inner);
        const std::u16string_view root = inner.substr(0, slash);
        if (!same_name(root, root_)) return error("key outside this hive's root");
        const std::u16string_view path =
            slash == std::u16string_view::npos ? std::u16string_view{} : inner.substr(slash + 1);
        if (slash != std::u16string_view::npos && !is_storable_key_path(path))
            return error("malformed key path");
        key = &hive.ensure_key(path);
        return true;
    }

    bool parse_value_line(std::u16string_view t, Key& key)
    {
        Value value;
        if (t.front() == u'@') {
            t.remove_prefix(1);
        } else {
            if (!parse_quoted(t, value.name, error_)) return false;
            if (!is_storable_value_name(value.name)) return error("malformed value name");
        }
        t = trim(t);
        if (t.empty() || t.front() != u'=') return error("value without '='");
        t = trim(t.substr(1));

        if (!t.empty() && t.front() == u'"') {
            std::u16string text;
            if (!parse_quoted(t, text, error_)) return false;
            if (!trim(t).empty()) return error("text after a quoted value");
            value.type = 1;  // REG_SZ, stored with its terminating null
            for (char16_t c : text) {
                value.data.push_back(std::uint8_t(c));
                value.data.push_back(std::uint8_t(c >> 8));
            }
            value.data.push_back(0);
            value.data.push_back(0);
        } else if (t.starts_with(u"dword:")) {
            std::uint32_t n;
            if (!parse_hex_number(trim(t.substr(6)), 8, n)) return error("malformed dword");
            value.type = 4;  // REG_DWORD
            value.data = {std::uint8_t(n), std::uint8_t(n >> 8), std::uint8_t(n >> 16),
                          std::uint8_t(n >> 24)};
        } else if (t.starts_with(u"hex")) {
            if (!parse_hex_value(t, value)) return false;
        } else if (t == u"-") {
            return error("value deletion is not stored");
        } else {
            return error("unknown value form");
        }
        key.set_value(std::move(value));
        return true;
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
        std::u16string_view part = trim(t);
        while (!part.empty() && part.back() == u'\\') {
            joined.append(part.substr(0, part.size() - 1));
            std::u16string_view next;
            if (!next_line(next)) return error("continued hex value at the end of the file");
            part = trim(next);
        }
        joined.append(part);
        if (!parse_hex_bytes(joined, value.data)) return error("malformed hex bytes");
        return true;
    }

    bool error(const char* why)
    {
        error_ = why;
        return false;
    }

    std::u16string_view text_;
    std::u16string_view root_;
    std::size_t pos_ = 0;
    std::size_t line_number_ = 0;
    std::string error_;
};

void append_quoted(std::string& out, std::u16string_view s)
{
    std::u16string escaped;
    for (char16_t c : s) {
        if (c == u'\\' || c == u'"') escaped.push_back(u'\\');
        escaped.push_back(c);
    }
    out.push_back('"');
    append_utf8(out, escaped);
    out.push_back('"');
}

// The text form fits a REG_SZ whose data is exactly its characters and one
// terminating null, and whose characters the line format can carry.
bool has_text_form(const Value& v, std::u16string& text)
{
    if (v.type != 1 || v.data.size() < 2 || v.data.size() % 2 != 0) return false;
    const std::size_t units = v.data.size() / 2;
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t c = char16_t(v.data[2 * i] | (v.data[2 * i + 1] << 8));
        if (i + 1 == units) return c == 0 && is_valid_utf16(text);
        if (c == 0 || c == u'\r' || c == u'\n') return false;
        text.push_back(c);
    }
    return false;
}

const char kHexDigits[] = "0123456789abcdef";

void append_hex32(std::string& out, std::uint32_t n, bool fixed_width)
{
    bool started = fixed_width;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const unsigned d = (n >> shift) & 0xF;
        if (d != 0 || shift == 0) started = true;
        if (started) out.push_back(kHexDigits[d]);
    }
}

void append_value(std::string& out, const Value& v)
{
    const std::size_t line_start = out.size();
    if (v.name.empty())
        out.push_back('@');
    else
        append_quoted(out, v.name);
    out.push_back('=');

    std::u16string text;
    if (has_text_form(v, text)) {
        append_quoted(out, text);
    } else if (v.type == 4 && v.data.size() == 4) {
        out += "dword:";
        append_hex32(out, std::uint32_t(v.data[0]) | std::uint32_t(v.data[1]) << 8 |
                              std::uint32_t(v.data[2]) << 16 | std::uint32_t(v.data[3]) << 24,
                     true);
    } else {
        out += "hex";
        if (v.type != 3) {
            out.push_back('(');
            append_hex32(out, v.type, false);
            out.push_back(')');
        }
        out.push_back(':');
        // Wrapped as the home platform's editor does: lines under 80 columns,
        // continued with "\" and indented by two spaces.
        std::size_t column = out.size() - line_start;
        for (std::size_t i = 0; i < v.data.size(); ++i) {
            const bool last = i + 1 == v.data.size();
            if (column + (last ? 2 : 3) > 78) {
                out += "\\\n  ";
                column = 2;
            }
            out.push_back(kHexDigits[v.data[i] >> 4]);
            out.push_back(kHexDigits[v.data[i] & 0xF]);
            if (!last) out.push_back(',');
            column += last ? 2 : 3;
        }
    }
    out.push_back('\n');
}

}  // namespace

bool same_name(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

bool is_storable_value_name(std::u16string_view name)
{
    for (char16_t c : name)
        if (c == 0 || c == u'\r' || c == u'\n') return false;
    return is_valid_utf16(name);
}

bool is_storable_key_path(std::u16string_view path)
{
    if (path.empty() || !is_storable_value_name(path)) return false;
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = path.find(u'\\', start);
        const std::size_t end = slash == std::u16string_view::npos ? path.size() : slash;
        if (end == start) return false;
        if (slash == std::u16string_view::npos) return true;
        start = slash + 1;
    }
}

Value* Key::find_value(std::u16string_view name)
{
    for (Value& v : values)
        if (same_name(v.name, name)) return &v;
    return nullptr;
}

const Value* Key::find_value(std::u16string_view name) const
{
    return const_cast<Key*>(this)->find_value(name);
}

void Key::set_value(Value value)
{
    if (Value* old = find_value(value.name)) {
        // Keep the stored spelling, as the home platform does.
        old->type = value.type;
        old->data = std::move(value.data);
        return;
    }
    values.push_back(std::move(value));
}

bool Key::delete_value(std::u16string_view name)
{
    const auto it = std::find_if(values.begin(), values.end(),
                                 [&](const Value& v) { return same_name(v.name, name); });
    if (it == values.end()) return false;
    values.erase(it);
    return true;
}

Key* Hive::find_key(std::u16string_view path)
{
    for (Key& k : keys)
        if (same_name(k.path, path)) return &k;
    return nullptr;
}

const Key* Hive::find_key(std::u16string_view path) const
{
    return const_cast<Hive*>(this)->find_key(path);
}

Key& Hive::ensure_key(std::u16string_view path, bool* created)
{
    if (created) *created = false;
    if (Key* k = find_key(path)) return *k;
    if (created) *created = true;
    // Parents first, so the file lists a key after the keys above it.
    std::size_t slash = path.find(u'\\');
    while (slash != std::u16string_view::npos) {
        const std::u16string_view parent = path.substr(0, slash);
        if (!find_key(parent)) keys.push_back(Key{std::u16string(parent), {}});
        slash = path.find(u'\\', slash + 1);
    }
    keys.push_back(Key{std::u16string(path), {}});
    return keys.back();
}

ParseResult parse_hive(std::span<const std::uint8_t> bytes, std::u16string_view root)
{
    std::u16string text;
    std::string error;
    if (!decode_text(bytes, text, error)) {
        ParseResult result;
        result.error = error;
        return result;
    }
    if (text.find(u'\0') != std::u16string::npos) {
        ParseResult result;
        result.error = "NUL character in the file";
        return result;
    }
    return Parser(text, root).run();
}

std::string serialise_hive(const Hive& hive, std::u16string_view root)
{
    std::string out;
    append_utf8(out, kHeader);
    out += "\n\n";
    for (const Key& key : hive.keys) {
        out.push_back('[');
        append_utf8(out, root);
        if (!key.path.empty()) {
            out.push_back('\\');
            append_utf8(out, key.path);
        }
        out += "]\n";
        for (const Value& v : key.values) append_value(out, v);
        out.push_back('\n');
    }
    return out;
}

}  // namespace orva::reg

#include "reg_writer.h"

#include "reg_encoding.h"

namespace orva::reg {

namespace {

constexpr std::u16string_view kEnd = u"\r\n";

void append_quoted(std::u16string& out, std::u16string_view s)
{
    out.push_back(u'"');
    for (char16_t c : s) {
        if (c == u'\\' || c == u'"') out.push_back(u'\\');
        out.push_back(c);
    }
    out.push_back(u'"');
}

// The quoted form fits a REG_SZ whose data is exactly its characters and
// one terminating null, and whose characters a line can carry.
bool has_text_form(const Value& v, std::u16string& text)
{
    if (v.type != 1 || v.data.size() < 2 || v.data.size() % 2 != 0) return false;
    const std::size_t units = v.data.size() / 2;
    for (std::size_t i = 0; i + 1 < units; ++i) {
        const char16_t c = char16_t(v.data[2 * i] | (v.data[2 * i + 1] << 8));
        if (c == 0 || c == u'\r' || c == u'\n') return false;
        text.push_back(c);
    }
    return v.data[v.data.size() - 2] == 0 && v.data.back() == 0 && is_valid_utf16(text);
}

const char16_t kHexDigits[] = u"0123456789abcdef";

void append_hex32(std::u16string& out, std::uint32_t n, bool fixed_width)
{
    bool started = fixed_width;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const unsigned d = (n >> shift) & 0xF;
        if (d != 0 || shift == 0) started = true;
        if (started) out.push_back(kHexDigits[d]);
    }
}

void append_value(std::u16string& out, const Value& v)
{
    const std::size_t line_start = out.size();
    if (v.name.empty())
        out.push_back(u'@');
    else
        append_quoted(out, v.name);
    out.push_back(u'=');

    std::u16string text;
    if (has_text_form(v, text)) {
        append_quoted(out, text);
    } else if (v.type == 4 && v.data.size() == 4) {
        out += u"dword:";
        append_hex32(out,
                     std::uint32_t(v.data[0]) | std::uint32_t(v.data[1]) << 8 |
                         std::uint32_t(v.data[2]) << 16 | std::uint32_t(v.data[3]) << 24,
                     true);
    } else {
        out += u"hex";
        if (v.type != 3) {
            out.push_back(u'(');
            append_hex32(out, v.type, false);
            out.push_back(u')');
        }
        out.push_back(u':');
        // Wrapped as the editor does: lines under 80 columns, continued
        // with "\" and indented by two spaces.
        std::size_t column = out.size() - line_start;
        for (std::size_t i = 0; i < v.data.size(); ++i) {
            const bool last = i + 1 == v.data.size();
            if (column + (last ? 2 : 3) > 78) {
                out += u"\\\r\n  ";
                column = 2;
            }
            out.push_back(kHexDigits[v.data[i] >> 4]);
            out.push_back(kHexDigits[v.data[i] & 0xF]);
            if (!last) out.push_back(u',');
            column += last ? 2 : 3;
        }
    }
    out += kEnd;
}

// `path` holds the key's full name; it is restored before returning.
void append_key(std::u16string& out, const Key& key, std::u16string& path, bool is_root)
{
    if (!is_root || key.value_count() != 0) {
        out.push_back(u'[');
        out += path;
        out += u']';
        out += kEnd;
        key.each_value([&](const Value& v) { append_value(out, v); });
        out += kEnd;
    }
    for (const auto& [folded_name, child] : key.children()) {
        const std::size_t size = path.size();
        path.push_back(u'\\');
        path += child->name();
        append_key(out, *child, path, false);
        path.resize(size);
    }
}

}  // namespace

std::string serialise_hive(const Hive& hive, std::u16string_view root)
{
    std::u16string text = u"Windows Registry Editor Version 5.00\r\n\r\n";
    std::u16string path(root);
    append_key(text, hive.root(), path, true);
    return encode_utf16le_file(text);
}

}  // namespace orva::reg

// The .reg codec on plain data: exact text forms, reading what the home
// platform's editor writes, and rejecting what it cannot be sure of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reg_text.h"

using namespace orva::reg;

namespace {

// Tests the text form of a hive in both directions: serialise_hive writes a hive as a file,
// parse_hive reads one back, and the round trip must return the same name, type and bytes.
// one_value_file and parse wrap the two ends and use this one root name for both. Refused text is
// checked for an error, its line and a hive without keys. The last tests check the order of new
// keys and which names can be stored.
constexpr std::u16string_view kRoot = u"HKEY_CURRENT_USER";

std::vector<std::uint8_t> bytes_of(std::string_view s) { return {s.begin(), s.end()}; }

std::vector<std::uint8_t> utf16le(std::u16string_view s)
{
    std::vector<std::uint8_t> out;
    for (char16_t c : s) {
        out.push_back(std::uint8_t(c));
        out.push_back(std::uint8_t(c >> 8));
    }
    return out;
}

// REG_SZ data: the characters and one terminating null.
std::vector<std::uint8_t> reg_sz(std::u16string_view s)
{
    std::vector<std::uint8_t> out = utf16le(s);
    out.insert(out.end(), {0, 0});
    return out;
}

ParseResult parse(std::string_view text) { return parse_hive(bytes_of(text), kRoot); }

// Puts the value under a single key K, so the whole text around its line is known and can be
// compared exactly.
std::string one_value_file(const Value& v)
{
    Hive hive;
    hive.ensure_key(u"K").set_value(v);
    return serialise_hive(hive, kRoot);
}

}  // namespace

// Each stored shape has exactly one line form, and the form gives back the
// type and the bytes.
TEST(RegText, EveryTypeAndShapeHasItsLineAndRoundTrips)
{
    struct Case {
        Value value;
        std::string line;
    };
    // A short form is used only where it loses nothing. dword: needs exactly four bytes, low byte
    // first, so 78 56 34 12 becomes 12345678. Quotes need well-formed text with no line break and
    // exactly one null, at the end; NoNull, Inner, Odd, Newline and Lone each break one of these
    // rules and fall back to hex(1). Type 3 is plain hex:, and the other types put their number in
    // hexadecimal, so 11 is hex(b).
    const std::vector<Case> cases = {
        {{u"D", 4, {0x0c, 0, 0, 0}}, "\"D\"=dword:0000000c"},
        {{u"D", 4, {0x78, 0x56, 0x34, 0x12}}, "\"D\"=dword:12345678"},
        {{u"Short", 4, {1, 2}}, "\"Short\"=hex(4):01,02"},
        {{u"S", 1, reg_sz(u"C:\\a \"b\"")},
         "\"S\"=\"C:\\\\a \\\"b\\\"\""},
        {{u"Empty", 1, {0, 0}}, "\"Empty\"=\"\""},
        {{u"NoNull", 1, utf16le(u"ab")}, "\"NoNull\"=hex(1):61,00,62,00"},
        {{u"Inner", 1, utf16le(std::u16string(u"a\0b\0", 4))},
         "\"Inner\"=hex(1):61,00,00,00,62,00,00,00"},
        {{u"Odd", 1, {0x61, 0x00, 0x00}}, "\"Odd\"=hex(1):61,00,00"},
        {{u"Newline", 1, utf16le(std::u16string(u"a\nb\0", 4))},
         "\"Newline\"=hex(1):61,00,0a,00,62,00,00,00"},
        {{u"Lone", 1, utf16le(std::u16string(u"\xD800\0", 2))}, "\"Lone\"=hex(1):00,d8,00,00"},
        {{u"Uni", 1, reg_sz(u"\u00e9\U0001F600")},
         "\"Uni\"=\"\xc3\xa9\xf0\x9f\x98\x80\""},
        {{u"X", 2, reg_sz(u"%A%")}, "\"X\"=hex(2):25,00,41,00,25,00,00,00"},
        {{u"B", 3, {0xde, 0xad}}, "\"B\"=hex:de,ad"},
        {{u"B0", 3, {}}, "\"B0\"=hex:"},
        {{u"N", 0, {}}, "\"N\"=hex(0):"},
        {{u"BE", 5, {0, 0, 0, 1}}, "\"BE\"=hex(5):00,00,00,01"},
        {{u"M", 7, utf16le(std::u16string(u"a\0\0", 3))}, "\"M\"=hex(7):61,00,00,00,00,00"},
        {{u"Q", 11, {1, 2, 3, 4, 5, 6, 7, 8}}, "\"Q\"=hex(b):01,02,03,04,05,06,07,08"},
        {{u"Odd type", 0x12345678, {0xff}}, "\"Odd type\"=hex(12345678):ff"},
        {{u"", 4, {1, 0, 0, 0}}, "@=dword:00000001"},
        {{u"caf\u00e9 \"q\"", 3, {1}}, "\"caf\xc3\xa9 \\\"q\\\"\"=hex:01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string text = one_value_file(c.value);
        EXPECT_EQ(text, "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\K]\n" + c.line +
                            "\n\n");
        const ParseResult back = parse(text);
        ASSERT_TRUE(back.ok) << back.error;
        const Value* v = back.hive.find_key(u"K")->find_value(c.value.name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->name, c.value.name);
        EXPECT_EQ(v->type, c.value.type);
        EXPECT_EQ(v->data, c.value.data);
    }
}

TEST(RegText, LongHexIsWrappedAsTheEditorDoesAndReadBack)
{
    Value big{u"Big", 3, {}};
    // The cast wraps after 255, so the bytes run from 00 to ff and then from 00 to 2b.
    for (int i = 0; i < 300; ++i) big.data.push_back(std::uint8_t(i));
    const std::string text = one_value_file(big);
    std::size_t start = 0, lines = 0;
    // Walks line by line; end is the line feed, so end - start leaves it out of the 80. The loop
    // counts on a line feed closing the last line.
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
        start = end + 1;
        ++lines;
    }
    // 300 bytes at two digits and a comma each are about 900 characters, which at 80 a line cannot
    // fit in ten lines.
    EXPECT_GT(lines, 10u);
    // The break falls after a comma: a backslash ends the line and two blanks open the next.
    EXPECT_NE(text.find(",\\\n  "), std::string::npos);
    const ParseResult back = parse(text);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.hive.find_key(u"K")->find_value(u"Big")->data, big.data);
}

// What the home platform's editor exports: UTF-16LE with a byte-order mark,
// CRLF line ends, parent keys listed, hex continued over lines.
TEST(RegText, ReadsTheEditorsUtf16Export)
{
    const std::u16string text =
        u"Windows Registry Editor Version 5.00\r\n"
        u"\r\n"
        u"[HKEY_CURRENT_USER\\Software\\ORVA]\r\n"
        u"\r\n"
        u"[HKEY_CURRENT_USER\\Software\\ORVA\\Global]\r\n"
        u"\"ScalingMode\"=dword:00000002\r\n"
        u"\"ShaderFile\"=\"C:\\\\Shaders\\\\cr\u00e8me.glsl\"\r\n"
        u"\"Wide\"=hex(b):00,01,02,03,04,05,06,07\r\n"
        u"\"Long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n"
        u"  16,17,18,19\r\n"
        u"@=\"default\"\r\n"
        u"\r\n";
    std::vector<std::uint8_t> file = {0xFF, 0xFE};
    const std::vector<std::uint8_t> body = utf16le(text);
    file.insert(file.end(), body.begin(), body.end());

    const ParseResult r = parse_hive(file, kRoot);
    ASSERT_TRUE(r.ok) << r.error_line << ": " << r.error;
    ASSERT_EQ(r.hive.keys.size(), 3u);  // Software, then ORVA, then Global
    EXPECT_EQ(r.hive.keys[0].path, u"Software");
    const Key* key = r.hive.find_key(u"software\\orva\\GLOBAL");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->path, u"Software\\ORVA\\Global");
    EXPECT_EQ(key->find_value(u"scalingmode")->data, (std::vector<std::uint8_t>{2, 0, 0, 0}));
    EXPECT_EQ(key->find_value(u"ShaderFile")->data,
              reg_sz(u"C:\\Shaders\\cr\u00e8me.glsl"));
    EXPECT_EQ(key->find_value(u"Wide")->type, 11u);
    EXPECT_EQ(key->find_value(u"Long")->data.size(), 26u);
    EXPECT_EQ(key->find_value(u"Long")->data.back(), 0x19);
    EXPECT_EQ(key->find_value(u"")->type, 1u);
}

TEST(RegText, NamesMatchWithoutCaseAndKeepTheirFirstSpelling)
{
    const ParseResult r = parse(
        "Windows Registry Editor Version 5.00\n\n"
        "; a comment\n"
        "[HKEY_CURRENT_USER\\Software\\Caf\xc3\xa9]\n"
        "\"Name\"=dword:00000001\n"
        "[hkey_current_user\\SOFTWARE\\CAF\xc3\x89]\n"
        "\"NAME\"=dword:00000002\n");
    ASSERT_TRUE(r.ok) << r.error;
    // Software and its subkey: the second section differs only in case and goes into the key
    // already there.
    ASSERT_EQ(r.hive.keys.size(), 2u);
    const Key& k = r.hive.keys[1];
    EXPECT_EQ(k.path, u"Software\\Caf\u00e9");
    ASSERT_EQ(k.values.size(), 1u);
    EXPECT_EQ(k.values[0].name, u"Name");
    EXPECT_EQ(k.values[0].data[0], 2);
    EXPECT_TRUE(same_name(u"\u0410bc\u00ff", u"\u0430BC\u0178"));
    EXPECT_FALSE(same_name(u"ab", u"abc"));
}

TEST(RegText, EmptyFileIsAnEmptyHive)
{
    // keys does not list the root, so an empty hive has an empty list. Empty input and bare line
    // ends need no header.
    for (std::string_view text : {"", "\n\n", "\xef\xbb\xbfWindows Registry Editor Version 5.00\r\n"}) {
        const ParseResult r = parse(text);
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(r.hive.keys.empty());
    }
}

// Anything the codec cannot be sure of is an error, so the file is never
// rewritten from a partial reading.
TEST(RegText, RejectsWhatItCannotReadExactly)
{
    // line counts from 1. The entries with 0 are wrong in their bytes, not in their syntax: an
    // invalid, overlong or surrogate UTF-8 sequence, or a null; they name no line.
    struct Case {
        std::string text;
        std::size_t line;
    };
    const std::string h = "Windows Registry Editor Version 5.00\n\n";
    const std::string k = "[HKEY_CURRENT_USER\\K]\n";
    // The deletion forms, [-key] and "v"=-, are refused here like broken syntax, and so is the
    // REGEDIT4 header.
    const std::vector<Case> cases = {
        {"REGEDIT4\n\n[HKEY_CURRENT_USER\\K]\n", 1},
        {"[HKEY_CURRENT_USER\\K]\n", 1},
        {h + "\"v\"=dword:1\n", 3},
        {h + "[HKEY_LOCAL_MACHINE\\K]\n", 3},
        {h + "[HKEY_CURRENT_USER\\K\n", 3},
        {h + "[HKEY_CURRENT_USER\\a\\\\b]\n", 3},
        {h + "[-HKEY_CURRENT_USER\\K]\n", 3},
        {h + k + "\"v\"=-\n", 4},
        {h + k + "\"v\"=dword:123456789\n", 4},
        {h + k + "\"v\"=dword:\n", 4},
        {h + k + "\"v\"=dword:0000000g\n", 4},
        {h + k + "\"v\"=hex:1,2,,3\n", 4},
        {h + k + "\"v\"=hex:100\n", 4},
        {h + k + "\"v\"=hex(1:00\n", 4},
        {h + k + "\"v\"=hex(123456789):00\n", 4},
        {h + k + "\"v\"=hex:00,\\\n", 4},
        {h + k + "\"v\"=\"unterminated\n", 4},
        {h + k + "\"v\"=\"a\\nb\"\n", 4},
        {h + k + "\"v\"=\"a\" x\n", 4},
        {h + k + "\"v\"=str(2):\"x\"\n", 4},
        {h + k + "\"v\"dword:00000000\n", 4},
        {h + k + "v=dword:00000000\n", 4},
        {h + k + "\"v\"=dword:00000000\n\xff\n", 0},
        {h + k + "\"v\"=\"\xc0\xaf\"\n", 0},
        {h + k + "\"v\"=\"\xed\xa0\x80\"\n", 0},
        {h + k + std::string("\"v\"=\"a\0b\"\n", 10), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ParseResult r = parse(c.text);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.error_line, c.line);
        // No key is left even where K was read before the error.
        EXPECT_TRUE(r.hive.keys.empty());
    }
    // An odd byte count, the big-endian mark, and a low surrogate without its partner.
    for (std::vector<std::uint8_t> bad : {std::vector<std::uint8_t>{0xFF, 0xFE, 0x41},
                                          std::vector<std::uint8_t>{0xFE, 0xFF, 0, 0x41},
                                          std::vector<std::uint8_t>{0xFF, 0xFE, 0x00, 0xDC}}) {
        EXPECT_FALSE(parse_hive(bad, kRoot).ok);
    }
}

// One call makes three keys, each parent ahead of its child, so going through keys in order meets
// the parent first. The second call finds ORVA under another spelling and leaves the list as it
// was.
TEST(RegText, NewKeysComeAfterTheirParents)
{
    Hive hive;
    bool created = false;
    hive.ensure_key(u"Software\\ORVA\\Global", &created);
    EXPECT_TRUE(created);
    hive.ensure_key(u"SOFTWARE\\orva", &created);
    EXPECT_FALSE(created);
    ASSERT_EQ(hive.keys.size(), 3u);
    EXPECT_EQ(hive.keys[0].path, u"Software");
    EXPECT_EQ(hive.keys[1].path, u"Software\\ORVA");
    EXPECT_EQ(hive.keys[2].path, u"Software\\ORVA\\Global");
}

// A line break or a null cannot stand in a quoted name, and a lone surrogate has no UTF-8 form, so
// these are refused; quotes and backslashes can be written escaped. The empty name is the default
// value, written @.
TEST(RegText, StorableNames)
{
    EXPECT_TRUE(is_storable_value_name(u""));
    EXPECT_TRUE(is_storable_value_name(u"a\\b ]\"["));
    EXPECT_FALSE(is_storable_value_name(u"a\nb"));
    EXPECT_FALSE(is_storable_value_name(u"a\rb"));
    EXPECT_FALSE(is_storable_value_name(std::u16string(u"a\0b", 3)));
    EXPECT_FALSE(is_storable_value_name(u"\xDC00"));
    EXPECT_TRUE(is_storable_key_path(u"Software\\ORVA"));
    for (std::u16string_view bad : {u"", u"\\a", u"a\\", u"a\\\\b"})
        EXPECT_FALSE(is_storable_key_path(bad));
}

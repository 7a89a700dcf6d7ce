// The reader on fixture files in the exact byte forms the registry editor
// writes and accepts, compared value by value; and what it refuses, each
// with the line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reg_reader.h"
#include "test_bytes.h"

using namespace orva::reg;
using namespace orva::reg::testing;

namespace {

// Feeds parse_hive with whole files held in memory and compares the resulting hive, or the error
// and its line. Fixtures are narrow text or UTF-16, and they share this one root name, which key
// lines must begin with and which is left out of the paths given to find_key. Successful readings
// are checked down to the type and bytes of values. A refused file must leave no more than the
// root key in its hive, so nothing read before the error is kept.
constexpr std::u16string_view kRoot = u"HKEY_CURRENT_USER";

ParseResult parse(std::string_view text) { return parse_hive(bytes_of(text), kRoot); }

using Bytes = std::vector<std::uint8_t>;

// Counts the key itself and, by recursion, its subkeys, so a hive with nothing in it counts 1 for
// its root.
std::size_t key_count(const Key& key)
{
    std::size_t n = 1;
    for (const auto& [name, child] : key.children()) n += key_count(*child);
    return n;
}

}  // namespace

// What the editor exports: UTF-16LE with a byte-order mark, CRLF line ends,
// parent keys listed, hex continued over lines.
TEST(RegReader, ReadsTheEditorsUtf16Export)
{
    const Bytes file = utf16_file(
        u"Windows Registry Editor Version 5.00\r\n"
        u"\r\n"
        u"[HKEY_CURRENT_USER\\Software\\ORVA]\r\n"
        u"\r\n"
        u"[HKEY_CURRENT_USER\\Software\\ORVA\\Global]\r\n"
        u"\"ScalingMode\"=dword:00000002\r\n"
        u"\"ShaderFile\"=\"C:\\\\Shaders\\\\cr\u00e8me \u6f22.glsl\"\r\n"
        u"\"Wide\"=hex(b):00,01,02,03,04,05,06,07\r\n"
        u"\"Path\"=hex(2):25,00,41,00,25,00,00,00\r\n"
        u"\"Long\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\r\n"
        u"  16,17,18,19\r\n"
        u"@=\"default\"\r\n"
        u"\r\n");
    const ParseResult r = parse_hive(file, kRoot);
    ASSERT_TRUE(r.ok) << r.error_line << ": " << r.error;
    // Software has no line of its own in the fixture; it is counted because the reader makes
    // missing parents.
    EXPECT_EQ(key_count(r.hive.root()), 4u);  // the root, Software, ORVA, Global
    const Key* key = r.hive.find_key(u"software\\orva\\GLOBAL");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->name(), u"Global");
    EXPECT_EQ(key->value_count(), 6u);
    EXPECT_EQ(key->find_value(u"scalingmode")->data, (Bytes{2, 0, 0, 0}));
    EXPECT_EQ(key->find_value(u"ShaderFile")->data, reg_sz(u"C:\\Shaders\\cr\u00e8me \u6f22.glsl"));
    EXPECT_EQ(key->find_value(u"Wide")->type, 11u);
    EXPECT_EQ(key->find_value(u"Path")->data, reg_sz(u"%A%"));  // UTF-16 as it stands
    // The first line gives 00 to 15 in hexadecimal, 22 bytes, and the continuation four more,
    // ending in 19.
    EXPECT_EQ(key->find_value(u"Long")->data.size(), 26u);
    EXPECT_EQ(key->find_value(u"Long")->data.back(), 0x19);
    EXPECT_EQ(key->find_value(u"")->type, 1u);
}

// REGEDIT4 is narrow text, read as UTF-8 when it is valid UTF-8 and as
// Windows-1252 otherwise; its hex(2) and hex(7) text is narrow too.
TEST(RegReader, ReadsRegedit4InEitherNarrowForm)
{
    // text goes in front of the REGEDIT4 line, so it holds a byte-order mark or nothing; word goes
    // into the key name, the string, and the bytes of Expand and Raw.
    struct Case {
        std::string text;  // with {} where the word goes
        std::string word;  // "café" in the file's own bytes
    };
    const Case cases[] = {
        {"", "caf\xe9"},                  // Windows-1252
        {"", "caf\xc3\xa9"},              // UTF-8
        {"\xef\xbb\xbf", "caf\xc3\xa9"},  // UTF-8 with its mark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        std::string hex;
        // The unsigned type matters: a signed 0xe9 would widen to a negative int and print as
        // ffffffe9, which does not fit. Two digits, a comma and the null fill the four characters
        // exactly.
        for (unsigned char b : c.word) {
            char two[4];
            std::snprintf(two, sizeof two, "%02x,", b);
            hex += two;
        }
        const bool utf8 = c.word.size() == 5;
        // The byte 0x80 is the euro sign in Windows-1252 and invalid on its own in UTF-8, so it is
        // added only to the four-byte word. hex ends in a comma, and the 00 after it closes the
        // list with the null: 63,61,66,e9,00.
        const ParseResult r = parse(c.text + "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\" +
                                    c.word + "]\r\n\"Name\"=\"" + c.word + (utf8 ? "" : " \x80") +
                                    "\"\r\n" + "\"Expand\"=hex(2):" + hex +
                                    "00\r\n"
                                    "\"Multi\"=hex(7):61,00,62,00,00\r\n"
                                    "\"Raw\"=hex:" +
                                    hex + "00\r\n\r\n");
        ASSERT_TRUE(r.ok) << r.error_line << ": " << r.error;
        const Key* key = r.hive.find_key(u"Software\\caf\u00e9");
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->find_value(u"Name")->data,
                  reg_sz(utf8 ? u"caf\u00e9" : u"caf\u00e9 \u20ac"));
        EXPECT_EQ(key->find_value(u"Expand")->data, reg_sz(u"caf\u00e9"));
        // Five narrow bytes become five UTF-16 characters, ten bytes; the explicit length keeps
        // the nulls inside the literal.
        EXPECT_EQ(key->find_value(u"Multi")->data, utf16le(std::u16string(u"a\0b\0\0", 5)));
        EXPECT_EQ(key->find_value(u"Raw")->data.size(), c.word.size() + 1);  // binary stays bytes
    }
}

// Deletions in file order, comments, every line end, continuations with
// leading white space, type keywords in any case, unknown types kept.
TEST(RegReader, ReadsEveryFormTheEditorAccepts)
{
    // The closing bracket is neither simply the first nor the last on the line: B]C keeps an inner
    // one, while the line for A has another in its comment. A value line after a [-key] line has
    // no key to go to and is skipped without an error.
    const std::string text =
        "Windows Registry Editor Version 5.00\r"
        "; comment on its own line\n"
        "[HKEY_CURRENT_USER\\A\\Gone\\Deep]\r\n"
        "\"v\"=dword:1\r"
        "[HKEY_CURRENT_USER\\B]C]\n"
        "\"InB\"=dword:1\n"
        "[HKEY_CURRENT_USER\\A]   ; after a key, ] in the comment\n"
        "\"Kept\"=dword:0000002a ; after a dword\n"
        "\"Semi\"=\"a;b\" ; after text\n"
        "\"Dropped\"=hex:01\n"
        "\"Dropped\"=-\n"
        "\"Missing\"=-\n"
        "\"Up\"=DWORD:00000005\n"
        "\"Bin\"=HEX:01,02,\\\n"
        "\t\t   03,\\  ; a comment on a continued line\n"
        "      04\n"
        "\"Odd\"=hex(12345678):aa,bb\n"
        "\"Spaced\" = dword:00000007\n"
        "[-HKEY_CURRENT_USER\\A\\Gone]\n"
        "\"IgnoredUnderARemovedKey\"=dword:1\n"
        "[-HKEY_CURRENT_USER\\Never\\There]\n"
        "[HKEY_CURRENT_USER\\A\\Gone]\n"
        "\"Back\"=dword:1\n";
    const ParseResult r = parse(text);
    ASSERT_TRUE(r.ok) << r.error_line << ": " << r.error;
    const Key* a = r.hive.find_key(u"A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->find_value(u"Kept")->data, (Bytes{42, 0, 0, 0}));
    EXPECT_EQ(a->find_value(u"Semi")->data, reg_sz(u"a;b"));
    EXPECT_EQ(a->find_value(u"Dropped"), nullptr);
    EXPECT_EQ(a->find_value(u"Up")->data, (Bytes{5, 0, 0, 0}));
    EXPECT_EQ(a->find_value(u"Bin")->data, (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(a->find_value(u"Odd")->type, 0x12345678u);
    EXPECT_EQ(a->find_value(u"Odd")->data, (Bytes{0xaa, 0xbb}));
    EXPECT_EQ(a->find_value(u"Spaced")->data, (Bytes{7, 0, 0, 0}));
    // Kept, Semi, Up, Bin, Odd and Spaced; Dropped was removed again and Missing was never there.
    EXPECT_EQ(a->value_count(), 6u);
    // Removed with its subkey, then made again empty of what it had.
    EXPECT_EQ(r.hive.find_key(u"A\\Gone\\Deep"), nullptr);
    ASSERT_NE(r.hive.find_key(u"A\\Gone"), nullptr);
    EXPECT_EQ(r.hive.find_key(u"A\\Gone")->value_count(), 1u);
    // Removing a key that does not exist is accepted and makes neither it nor its parent.
    EXPECT_EQ(r.hive.find_key(u"Never"), nullptr);
    ASSERT_NE(r.hive.find_key(u"B]C"), nullptr);
    EXPECT_NE(r.hive.find_key(u"B]C")->find_value(u"InB"), nullptr);
}

// Wine's registry editor, which keeps these files on Linux, takes a line
// starting with '#' for a comment, as it does one starting with ';'.
TEST(RegReader, HashLinesAreCommentsAsSemicolonLinesAre)
{
    // White space may come before the mark, and a # inside quotes is plain text. If the commented
    // key line were read, Hash would land under Elsewhere instead of Global.
    const std::u16string text =
        u"Windows Registry Editor Version 5.00\r\n"
        u"#arch=win32\r\n"
        u"\r\n"
        u"[HKEY_CURRENT_USER\\Software\\ORVA\\Global]\r\n"
        u"# \"ScalingMode\"=dword:00000009\r\n"
        u"\"ScalingMode\"=dword:00000002\r\n"
        u"  #[HKEY_CURRENT_USER\\Elsewhere]\r\n"
        u"\t# a comment \"with quotes and ] and =\r\n"
        u"\"Hash\"=\"#not a comment\"\r\n"
        u"#\r\n";
    const ParseResult r = parse_hive(utf16_file(text), kRoot);
    ASSERT_TRUE(r.ok) << r.error_line << ": " << r.error;
    const Key* key = r.hive.find_key(u"Software\\ORVA\\Global");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->value_count(), 2u);
    EXPECT_EQ(key->find_value(u"ScalingMode")->data, (Bytes{2, 0, 0, 0}));
    EXPECT_EQ(key->find_value(u"Hash")->data, reg_sz(u"#not a comment"));
    EXPECT_EQ(r.hive.find_key(u"Elsewhere"), nullptr);
}

// What the store wrote before it wrote the editor's form: UTF-8 without a
// mark, LF line ends. Settings already saved load unchanged.
TEST(RegReader, ReadsTheStoresEarlierUtf8Form)
{
    const ParseResult r = parse(
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Software]\n\n"
        "[HKEY_CURRENT_USER\\Software\\ORVA]\n\n"
        "[HKEY_CURRENT_USER\\Software\\ORVA\\Global]\n"
        "\"ScalingMode\"=\"1\"\n"
        "\"ShaderFile\"=\"C:\\\\caf\xc3\xa9.glsl\"\n"
        "\"Expand\"=hex(2):25,00,41,00,25,00,00,00\n\n");
    ASSERT_TRUE(r.ok) << r.error;
    const Key* key = r.hive.find_key(u"Software\\ORVA\\Global");
    ASSERT_NE(key, nullptr);
    // A quoted digit stays text: the character 1 and the null, two bytes each, not a number.
    EXPECT_EQ(key->find_value(u"ScalingMode")->data, (Bytes{'1', 0, 0, 0}));
    EXPECT_EQ(key->find_value(u"ShaderFile")->data, reg_sz(u"C:\\caf\u00e9.glsl"));
    EXPECT_EQ(key->find_value(u"Expand")->data, reg_sz(u"%A%"));  // not widened again
}

// The second section differs only in case, so it reopens the first key instead of making another,
// and its value replaces the data while the stored spelling stays.
TEST(RegReader, NamesMatchWithoutCaseAndKeepTheirFirstSpelling)
{
    const ParseResult r = parse(
        "Windows Registry Editor Version 5.00\n\n"
        "[HKEY_CURRENT_USER\\Software\\Caf\xc3\xa9]\n"
        "\"Name\"=dword:00000001\n"
        "[hkey_current_user\\SOFTWARE\\CAF\xc3\x89]\n"
        "\"NAME\"=dword:00000002\n");
    ASSERT_TRUE(r.ok) << r.error;
    const Key* k = r.hive.find_key(u"software\\caf\u00c9");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->name(), u"Caf\u00e9");
    ASSERT_EQ(k->value_count(), 1u);
    EXPECT_EQ(k->find_value(u"name")->name, u"Name");
    EXPECT_EQ(k->find_value(u"name")->data[0], 2);
}

TEST(RegReader, NoBytesOrBlankLinesAreAnEmptyHive)
{
    // The header is required only once there is something to read: empty input and bare line ends
    // pass without it, and a header alone gives the same empty hive.
    for (std::string_view text :
         {"", "\n\n", "\r\r", "\xef\xbb\xbfWindows Registry Editor Version 5.00\r\n"}) {
        const ParseResult r = parse(text);
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(key_count(r.hive.root()), 1u);
        EXPECT_EQ(r.hive.root().value_count(), 0u);
    }
}

// Anything the reader cannot be sure of is an error naming the line, so the
// file is never rewritten from a partial reading.
TEST(RegReader, RefusesWhatItCannotReadExactlyWithTheLine)
{
    // line counts from 1; 0 stands for a refusal of the file as a whole.
    struct Case {
        Bytes file;
        std::size_t line;
    };
    const std::string h = "Windows Registry Editor Version 5.00\n\n";
    const std::string k = "[HKEY_CURRENT_USER\\K]\n";
    auto text = [](const std::string& s) { return bytes_of(s); };
    Bytes odd =
        utf16_file(u"Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\K]\r\n");
    odd.push_back('x');
    const Bytes truncated(odd.begin(), odd.end() - 7);
    Bytes lone = utf16_file(u"Windows Registry Editor Version 5.00\r\n\r\n\"a\"=\"\xD800\"\r\n");
    Bytes too_large(kMaxHiveFileBytes + 1, ' ');
    const std::vector<Case> cases = {
        {text("[HKEY_CURRENT_USER\\K]\n"), 1},
        {text("REGEDIT5\n"), 1},
        {text(h + "\"v\"=dword:1\n"), 3},
        {text(h + "[HKEY_LOCAL_MACHINE\\K]\n"), 3},
        {text(h + "[HKEY_CURRENT_USER\\K\n"), 3},
        {text(h + "[HKEY_CURRENT_USER\\a\\\\b]\n"), 3},
        {text(h + "[-HKEY_CURRENT_USER]\n"), 3},
        {text(h + "[HKEY_CURRENT_USER\\" + std::string(256, 'n') + "]\n"), 3},
        {text(h + "[HKEY_CURRENT_USER" +
              [] {
                  std::string s;
                  for (int i = 0; i < 513; ++i) s += "\\k";
                  return s;
              }() +
              "]\n"),
         3},
        {text(h + k + "\"" + std::string(16384, 'v') + "\"=dword:1\n"), 4},
        {text(h + k + "\"v\"=- x\n"), 4},
        {text(h + k + "\"v\"=dword:123456789\n"), 4},
        {text(h + k + "\"v\"=dword:\n"), 4},
        {text(h + k + "\"v\"=dword:0000000g\n"), 4},
        {text(h + k + "\"v\"=hex:1,2,,3\n"), 4},
        {text(h + k + "\"v\"=hex:100\n"), 4},
        {text(h + k + "\"v\"=hex:0,\\\n  abc\n"), 5},  // where the hex ends
        {text(h + k + "\"v\"=hex(1:00\n"), 4},
        {text(h + k + "\"v\"=hex(123456789):00\n"), 4},
        {text(h + k + "\"v\"=hex:00,\\\n"), 4},
        {text(h + k + "\"v\"=\"unterminated\n"), 4},
        {text(h + k + "\"v\"=\"a\\nb\"\n"), 4},
        {text(h + k + "\"v\"=\"a\" x\n"), 4},
        {text(h + k + "\"v\"=str(2):\"x\"\n"), 4},
        {text(h + k + "\"v\"dword:00000000\n"), 4},
        {text(h + k + "v=dword:00000000\n"), 4},
        {text(h + k + "\"v\"=dword:00000000\n\xff\n"), 5},
        {text(h + k + std::string("\"v\"=\"a\0b\"\n", 10)), 4},
        {odd, 4},
        {truncated, 3},
        {lone, 3},
        {{0xFF, 0xFE}, 1},
        {{0xEF, 0xBB, 0xBF}, 1},
        {{0xFE, 0xFF, 0, 0x41}, 1},
        {too_large, 0},
    };
    for (const Case& c : cases) {
        // Only the first 120 bytes go into the trace, which keeps the oversized file out of the
        // output; min keeps short files in range.
        SCOPED_TRACE(std::string(c.file.begin(),
                                 c.file.begin() + std::min<std::size_t>(c.file.size(), 120)));
        const ParseResult r = parse_hive(c.file, kRoot);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.error_line, c.line) << r.error;
        // Just the root: even for an error after a good key line, such as those under K, no key is
        // kept.
        EXPECT_EQ(key_count(r.hive.root()), 1u);
    }
}

// The writer on plain data: the exact line form of every stored shape, in
// the editor's own file form, and each read back to the same bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reg_reader.h"
#include "reg_writer.h"
#include "test_bytes.h"

using namespace orva::reg;
using namespace orva::reg::testing;

namespace {

// Given to the writer and the reader alike, so the prefix written in each key line is the one the
// reader is told to expect.
constexpr std::u16string_view kRoot = u"HKEY_CURRENT_USER";

// Builds a hive whose only key is K and whose only value is v, so the whole text can be compared
// with one key line and one value line.
std::string one_value_file(const Value& v)
{
    Hive hive;
    hive.ensure_key(u"K").set_value(v);
    return serialise_hive(hive, kRoot);
}

// Hands the string over as a pointer and a length, so the zero bytes that fill UTF-16 text do not
// end it early.
ParseResult parse_bytes(const std::string& file)
{
    return parse_hive({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}, kRoot);
}

}  // namespace

// Each stored shape has exactly one line form, and the form gives back the
// type and the bytes.
TEST(RegWriter, EveryTypeAndShapeHasItsLineAndRoundTrips)
{
    struct Case {
        Value value;
        std::u16string line;
    };
    // A dword is stored low byte first, so 78 56 34 12 becomes dword:12345678, and two bytes of
    // the same type fall back to hex(4). Text gets the quoted form when it ends in its single null
    // and holds no inner null, line feed, lone surrogate or odd byte; the cases with one of these
    // expect hex(1). Other types give their number in hex, so 11 is hex(b).
    const std::vector<Case> cases = {
        {{u"D", 4, {0x0c, 0, 0, 0}}, u"\"D\"=dword:0000000c"},
        {{u"D", 4, {0x78, 0x56, 0x34, 0x12}}, u"\"D\"=dword:12345678"},
        {{u"Short", 4, {1, 2}}, u"\"Short\"=hex(4):01,02"},
        {{u"S", 1, reg_sz(u"C:\\a \"b\"")}, u"\"S\"=\"C:\\\\a \\\"b\\\"\""},
        {{u"Empty", 1, {0, 0}}, u"\"Empty\"=\"\""},
        {{u"NoNull", 1, utf16le(u"ab")}, u"\"NoNull\"=hex(1):61,00,62,00"},
        {{u"Inner", 1, utf16le(std::u16string(u"a\0b\0", 4))},
         u"\"Inner\"=hex(1):61,00,00,00,62,00,00,00"},
        {{u"Odd", 1, {0x61, 0x00, 0x00}}, u"\"Odd\"=hex(1):61,00,00"},
        {{u"Newline", 1, utf16le(std::u16string(u"a\nb\0", 4))},
         u"\"Newline\"=hex(1):61,00,0a,00,62,00,00,00"},
        {{u"Lone", 1, utf16le(std::u16string(u"\xD800\0", 2))}, u"\"Lone\"=hex(1):00,d8,00,00"},
        {{u"Uni", 1, reg_sz(u"\u00e9\U0001F600")}, u"\"Uni\"=\"\u00e9\U0001F600\""},
        {{u"X", 2, reg_sz(u"%A%")}, u"\"X\"=hex(2):25,00,41,00,25,00,00,00"},
        {{u"B", 3, {0xde, 0xad}}, u"\"B\"=hex:de,ad"},
        {{u"B0", 3, {}}, u"\"B0\"=hex:"},
        {{u"N", 0, {}}, u"\"N\"=hex(0):"},
        {{u"BE", 5, {0, 0, 0, 1}}, u"\"BE\"=hex(5):00,00,00,01"},
        {{u"M", 7, utf16le(std::u16string(u"a\0\0", 3))}, u"\"M\"=hex(7):61,00,00,00,00,00"},
        {{u"Q", 11, {1, 2, 3, 4, 5, 6, 7, 8}}, u"\"Q\"=hex(b):01,02,03,04,05,06,07,08"},
        {{u"Odd type", 0x12345678, {0xff}}, u"\"Odd type\"=hex(12345678):ff"},
        {{u"", 4, {1, 0, 0, 0}}, u"@=dword:00000001"},
        {{u"caf\u00e9 \"q\"", 3, {1}}, u"\"caf\u00e9 \\\"q\\\"\"=hex:01"},
    };
    for (const Case& c : cases) {
        // Each UTF-16 unit is cut to one char, which is enough for a label in a failure message.
        SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
        const std::string file = one_value_file(c.value);
        // The root has no values, so only K is listed.
        EXPECT_EQ(text_of_utf16_file(file),
                  u"Windows Registry Editor Version 5.00\r\n\r\n"
                  u"[HKEY_CURRENT_USER\\K]\r\n" +
                      c.line + u"\r\n\r\n");
        const ParseResult back = parse_bytes(file);
        ASSERT_TRUE(back.ok) << back.error;
        const Value* v = back.hive.find_key(u"K")->find_value(c.value.name);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->name, c.value.name);
        // Comparing the type and the raw bytes shows that a fallback form is not mended on
        // reading: Short must come back as type 4 with two bytes, not padded to four.
        EXPECT_EQ(v->type, c.value.type);
        EXPECT_EQ(v->data, c.value.data);
    }
}

TEST(RegWriter, LongHexIsWrappedAsTheEditorDoesAndReadBack)
{
    // The byte values wrap after 255. Three characters a byte make about 900 characters, so lines
    // of at most 80 need at least 12 of them, above the 10 asked for below.
    Value big{u"Big", 3, {}};
    for (int i = 0; i < 300; ++i) big.data.push_back(std::uint8_t(i));
    const std::string file = one_value_file(big);
    const std::u16string text = text_of_utf16_file(file);
    std::size_t start = 0, lines = 0;
    while (start < text.size()) {
        // Walks the text from one CRLF to the next. The length compared leaves out the CRLF
        // itself, and the step of two skips it, so the loop ends exactly at the end of a text that
        // closes with a line end.
        const std::size_t end = text.find(u"\r\n", start);
        ASSERT_NE(end, std::u16string::npos) << "every line ends in CRLF";
        EXPECT_LE(end - start, 80u);
        start = end + 2;
        ++lines;
    }
    EXPECT_GT(lines, 10u);
    // A wrapped line breaks after a comma, with a backslash, the line end and two spaces of
    // indent.
    EXPECT_NE(text.find(u",\\\r\n  "), std::u16string::npos);
    const ParseResult back = parse_bytes(file);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.hive.find_key(u"K")->find_value(u"Big")->data, big.data);
}

// Keys in tree order, subkeys sorted without regard to case, each listed
// (empty ones too), whatever order they were made in; values in the order
// they were first set.
TEST(RegWriter, KeysComeInAStableTreeOrder)
{
    Hive hive;
    hive.ensure_key(u"b\\Z");
    // B finds the key already made as b, whose first spelling stays. In the same way b\A below
    // finds B\a, so a single key gets both values and keeps the name a.
    hive.ensure_key(u"B\\a").set_value({u"second", 4, {2, 0, 0, 0}});
    hive.ensure_key(u"b\\A").set_value({u"First", 4, {1, 0, 0, 0}});
    hive.ensure_key(u"a b");
    // A value on the root makes the writer list the root as a key of its own, which the files with
    // only K do not show.
    hive.root().set_value({u"AtRoot", 3, {}});
    const std::u16string text = text_of_utf16_file(serialise_hive(hive, kRoot));
    EXPECT_EQ(text,
              u"Windows Registry Editor Version 5.00\r\n\r\n"
              u"[HKEY_CURRENT_USER]\r\n\"AtRoot\"=hex:\r\n\r\n"
              u"[HKEY_CURRENT_USER\\a b]\r\n\r\n"
              u"[HKEY_CURRENT_USER\\b]\r\n\r\n"
              u"[HKEY_CURRENT_USER\\b\\a]\r\n\"second\"=dword:00000002\r\n"
              u"\"First\"=dword:00000001\r\n\r\n"
              u"[HKEY_CURRENT_USER\\b\\Z]\r\n\r\n");
}

/*
 * Checks the two directions between a display mode's four numbers and its list text. One table
 * fixes the exact text built, a round trip feeds built texts back through the parser, and a last
 * table fixes what the parser makes of incomplete, odd or out-of-range input. Parse and the
 * comparable, printable Mode let each case be one expectation.
 */
#include "display_mode_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

struct Mode {
    int width, height, bpp, refreshRate;
    bool operator==(const Mode&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so a failed comparison shows "640,480,8,60"
// instead of raw bytes.
void PrintTo(const Mode& m, std::ostream* os)
{
    *os << m.width << "," << m.height << "," << m.bpp << "," << m.refreshRate;
}

Mode Parse(const wxString& text)
{
    Mode mode{-7, -7, -7, -7};  // every output must be overwritten
    ParseModeString(text, mode.width, mode.height, mode.bpp, mode.refreshRate);
    return mode;
}

// A field of a DDSURFACEDESC is unsigned; the program hands it on as int.
int FromDword(std::uint32_t value) { return static_cast<int>(value); }

TEST(DisplayModeText, BuildsTheListText)
{
    struct Case {
        Mode mode;
        const char* text;
    };
    // Values from 2^31 up wrap to negative ints and are printed signed: 3000000000 - 4294967296 =
    // -1294967296.
    const Case cases[] = {
        {{640, 480, 8, 60}, "640x480x8,60Hz"},
        {{1024, 768, 32, 0}, "1024x768x32,0Hz"},
        {{1, 2, 3, 4}, "1x2x3,4Hz"},
        {{FromDword(0x80000000u), 480, 8, 60}, "-2147483648x480x8,60Hz"},
        {{640, FromDword(0xFFFFFFFFu), 8, FromDword(3000000000u)}, "640x-1x8,-1294967296Hz"},
        {{INT_MAX, 0, 0, 0}, "2147483647x0x0,0Hz"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDisplayMode(c.mode.width, c.mode.height, c.mode.bpp, c.mode.refreshRate),
                  c.text)
            << c.text;
}

TEST(DisplayModeText, EveryBuiltTextParsesBack)
{
    // INT_MIN and INT_MAX are the ends of what int holds, so sign and digits must survive both
    // ways.
    const Mode modes[] = {
        {640, 480, 8, 60},         {1024, 768, 32, 0},
        {320, 200, 16, 70},        {0, 0, 0, 0},
        {INT_MAX, INT_MIN, -1, 1}, {FromDword(0x80000000u), FromDword(0xFFFFFFFFu), 24, 144},
        {7680, 4320, 32, 240},
    };
    for (const auto& mode : modes) {
        const wxString text =
            FormatDisplayMode(mode.width, mode.height, mode.bpp, mode.refreshRate);
        EXPECT_EQ(Parse(text), mode) << text;
    }
}

TEST(DisplayModeText, ParsesPartialAndUnusualTexts)
{
    struct Case {
        const char* text;
        Mode expected;
    };
    // A field's number ends at its first non-digit and the field at its separator: "12a34x5" gives
    // 12, then 5. An empty field gives 0 but keeps its place, so "640xx8" puts 8 in bpp, and
    // missing fields are 0.
    const Case cases[] = {
        {"640x480x8,60Hz", {640, 480, 8, 60}},
        {"", {0, 0, 0, 0}},
        {"800x600", {800, 600, 0, 0}},
        {"640x480x8", {640, 480, 8, 0}},
        {"640x480x8,", {640, 480, 8, 0}},
        {"640x480x8,60", {640, 480, 8, 60}},
        {"1024x768x32,0Hz", {1024, 768, 32, 0}},
        {"640", {640, 0, 0, 0}},
        {"x", {0, 0, 0, 0}},
        {"640xx8", {640, 0, 8, 0}},
        {"abc", {0, 0, 0, 0}},
        {"12a34x5", {12, 5, 0, 0}},
        {"640x480x8,60Hz,extra", {640, 480, 8, 60}},
        // white space and signs, as strtol reads them
        {" +640x\t-480x\n\v\f\r8, 60Hz", {640, -480, 8, 60}},
        {"+-5x- 5x+x-", {0, 0, 0, 0}},
        {"-0x+0x00012,007Hz", {0, 0, 12, 7}},
        // only ASCII digits and C white space count
        {"\xEF\xBC\x96\xEF\xBC\x94x\xC2\xA0"
         "480",
         {0, 0, 0, 0}},
        // 2^31 and above saturate like a 32-bit strtol
        {"2147483647x2147483648x-2147483648,-2147483649Hz", {INT_MAX, INT_MAX, INT_MIN, INT_MIN}},
        {"99999999999999999999999x-99999999999999999999999x4294967296,1Hz",
         {INT_MAX, INT_MIN, INT_MAX, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(wxString::FromUTF8(c.text)), c.expected) << '"' << c.text << '"';
}

}  // namespace

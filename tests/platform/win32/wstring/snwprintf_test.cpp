/*
 * Checks what _snwprintf returns and what it leaves in the buffer. One parameterised test formats
 * the same text with different counts and compares the buffer including the terminator and the
 * characters after it. The remaining tests use a buffer with ample room to check single
 * conversions, and then calls with a null buffer or format.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "win32/wstring.h"

namespace {

// Fills the buffers beforehand, so that a character the call did not write can be recognised.
constexpr WCHAR kUntouched = u'#';

struct Case {
    const char* what;
    size_t count;
    int expectedResult;
    // Compared by length, not up to a terminator, so it also fixes where the terminator stands and
    // which characters stay untouched.
    std::u16string expectedBuffer;  // the first `count` characters afterwards
};

// "%dx coverage, %dx color" as the capability lists use it, with 8 and 16:
// "8x coverage, 16x color" is 22 characters.
class CoverageText : public testing::TestWithParam<Case> {};

TEST_P(CoverageText, TruncatesLikeTheHomePlatform)
{
    const Case& c = GetParam();
    // Must stay larger than the largest count, now 30, because the test also reads buffer[count].
    WCHAR buffer[40];
    std::fill(std::begin(buffer), std::end(buffer), kUntouched);
    const int result = _snwprintf(buffer, c.count, u"%dx coverage, %dx color", 8, 16);
    EXPECT_EQ(result, c.expectedResult);
    EXPECT_EQ(std::u16string(buffer, c.count), c.expectedBuffer);
    EXPECT_EQ(buffer[c.count], kUntouched) << "wrote past count";
}

// A count of 23 holds the 22 characters and the terminator; 22 still returns 22 but leaves no
// terminator; 21 stores 21 characters and returns -1. The counts also form the test names, so each
// must be different.
INSTANTIATE_TEST_SUITE_P(
    Counts, CoverageText,
    testing::Values(
        Case{"room to spare", 30, 22, std::u16string(u"8x coverage, 16x color\0########", 30)},
        Case{"room for the terminator", 23, 22, std::u16string(u"8x coverage, 16x color\0", 23)},
        Case{"exactly full: no terminator", 22, 22, u"8x coverage, 16x color"},
        Case{"one short", 21, -1, u"8x coverage, 16x colo"}, Case{"one character", 1, -1, u"8"},
        Case{"nothing", 0, -1, u""}),
    [](const auto& info) { return "count" + std::to_string(info.param.count); });

TEST(SnwprintfConversions, FormatsNumbers)
{
    const struct {
        const WCHAR* format;
        int value;
        std::u16string expected;
    } rows[] = {
        {u"%dx", 4, u"4x"},
        {u"%d", 0, u"0"},
        {u"%d", -17, u"-17"},
        {u"%d", INT_MAX, u"2147483647"},
        {u"%d", INT_MIN, u"-2147483648"},
        {u"100%% %d", 5, u"100% 5"},
        {u"%q%d%", 3, u"%q3%"},  // unknown and dangling conversions stay as text
    };
    for (const auto& row : rows) {
        WCHAR buffer[64];
        EXPECT_EQ(_snwprintf(buffer, 64, row.format, row.value),
                  static_cast<int>(row.expected.size()));
        EXPECT_EQ(std::u16string(buffer), row.expected);
    }
}

TEST(SnwprintfConversions, FormatsWideText)
{
    // Lengths are counted in UTF-16 units: the emoji takes two, so the third row returns 4.
    const struct {
        const WCHAR* format;
        const WCHAR* text;
        std::u16string expected;
    } rows[] = {
        {u"[%s]", u"Not supported", u"[Not supported]"},
        {u"[%s]", u"", u"[]"},
        {u"\u00e9%s\u4e2d", u"\U0001F600", u"\u00e9\U0001F600\u4e2d"},
        {u"%s", nullptr, u"(null)"},
    };
    for (const auto& row : rows) {
        WCHAR buffer[64];
        EXPECT_EQ(_snwprintf(buffer, 64, row.format, row.text),
                  static_cast<int>(row.expected.size()));
        EXPECT_EQ(std::u16string(buffer), row.expected);
    }
}

TEST(SnwprintfConversions, RejectsMissingBufferOrFormat)
{
    WCHAR buffer[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    EXPECT_EQ(_snwprintf(nullptr, 4, u"%d", 1), -1);
    EXPECT_EQ(_snwprintf(buffer, 4, nullptr), -1);
    EXPECT_EQ(buffer[0], kUntouched);
    // With a count of 0 nothing can be stored, so a null buffer is accepted here, unlike above.
    EXPECT_EQ(_snwprintf(nullptr, 0, u""), 0);
}

}  // namespace

/*
 * Checks that SetRect and OffsetRect store and shift coordinates unchanged and refuse a null
 * rectangle.
 */
#include <gtest/gtest.h>

#include <climits>

#include "win32/user.h"

namespace {

bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

TEST(Rectangles, SetAndOffset)
{
    RECT r{9, 9, 9, 9};
    EXPECT_TRUE(SetRect(&r, 0, 0, 640, 480));
    // The extra parentheses keep the commas inside the braces from splitting the macro argument.
    EXPECT_TRUE((r == RECT{0, 0, 640, 480}));
    EXPECT_TRUE(OffsetRect(&r, 200, -150));
    EXPECT_TRUE((r == RECT{200, -150, 840, 330}));
    EXPECT_TRUE(SetRect(&r, 5, 6, 1, 2)) << "stored as given, not normalised";
    EXPECT_TRUE((r == RECT{5, 6, 1, 2}));
    EXPECT_TRUE(SetRect(&r, INT_MAX - 1, 0, INT_MAX, 1));
    // INT_MAX - 1 plus 2 is one past INT_MAX, which wraps to INT_MIN.
    EXPECT_TRUE(OffsetRect(&r, 2, 0)) << "wraps like 32-bit arithmetic";
    EXPECT_EQ(r.left, INT_MIN);
    EXPECT_FALSE(SetRect(nullptr, 0, 0, 1, 1));
    EXPECT_FALSE(OffsetRect(nullptr, 1, 1));
}

}  // namespace

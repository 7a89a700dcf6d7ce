// The display-mode list for desktops of several sizes.
#include "display_modes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using orva_ddraw::DisplayMode;
using orva_ddraw::list_display_modes;

// Compares whole entries with DisplayMode's own ==, so a right size at the wrong depth or rate is
// not a match.
bool listed(const std::vector<DisplayMode>& modes, DisplayMode m)
{
    return std::find(modes.begin(), modes.end(), m) != modes.end();
}

TEST(DisplayModeList, ClassicSizesThatFitPlusTheDesktop)
{
    // Every size comes in three depths. 1280x1024 gives 14 sizes x 3 = 42; 320x240 gives 9, from
    // 320x200, 320x240 and the 640x480 that does not fit. At 50 Hz the count 60 is 20
    // size-and-rate pairs x 3, since the desktop's own rate adds a pair to those at 60 Hz.
    struct Case {
        std::uint32_t w, h, rate;
        std::size_t count;  // entries in all
        DisplayMode present, absent;
    } cases[] = {
        {1280, 1024, 60, 42, {1280, 1024, 32, 60}, {1280, 1024, 32, 0}},
        {1280, 1024, 60, 42, {1280, 960, 16, 60}, {1366, 768, 16, 60}},
        {1920, 1080, 50, 60, {1920, 1080, 16, 50}, {1920, 1080, 16, 75}},
        {1920, 1080, 50, 60, {1680, 1050, 8, 60}, {1920, 1200, 8, 60}},
        {2560, 1440, 60, 66, {1920, 1080, 32, 60}, {2560, 1600, 32, 60}},
        {800, 600, 60, 24, {768, 576, 8, 60}, {1024, 768, 8, 60}},
        {1024, 600, 60, 27, {800, 600, 32, 60}, {1024, 768, 32, 60}},
        {320, 240, 60, 9, {640, 480, 8, 60}, {400, 300, 8, 60}},  // 640x480 always
    };
    for (const Case& c : cases) {
        auto modes = list_display_modes(c.w, c.h, c.rate);
        EXPECT_EQ(modes.size(), c.count) << c.w << "x" << c.h;
        EXPECT_TRUE(listed(modes, c.present)) << c.w << "x" << c.h;
        EXPECT_FALSE(listed(modes, c.absent)) << c.w << "x" << c.h;
        EXPECT_TRUE(listed(modes, {640, 480, 8, 60}));
        // The order is width, height, depth, then rate; a lookup that takes the first match
        // depends on it.
        EXPECT_TRUE(std::is_sorted(modes.begin(), modes.end(), [](auto& a, auto& b) {
            return std::tie(a.width, a.height, a.bpp, a.refreshRate) <
                   std::tie(b.width, b.height, b.bpp, b.refreshRate);
        }));
    }
}

TEST(DisplayModeList, FindByRate)
{
    auto modes = list_display_modes(1280, 1024, 75);
    // Rate 0 accepts any rate. The desktop is listed at 60 and 75 Hz, and the lower one is
    // expected back, not the desktop's own.
    const DisplayMode* any = orva_ddraw::find_display_mode(modes, 1280, 1024, 8, 0);
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->refreshRate, 60u);
    EXPECT_NE(orva_ddraw::find_display_mode(modes, 1280, 1024, 8, 75), nullptr);
    EXPECT_EQ(orva_ddraw::find_display_mode(modes, 1280, 1024, 8, 70), nullptr);
    EXPECT_EQ(orva_ddraw::find_display_mode(modes, 1280, 1024, 24, 0), nullptr);
    // With rates dropped, the desktop's 60 and 75 Hz entries become one per depth: 45 entries
    // shrink to 42.
    EXPECT_EQ(orva_ddraw::without_refresh_rates(modes).size(), 42u);
}

}  // namespace

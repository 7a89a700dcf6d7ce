// EnumDisplaySettingsW on the X server this test runs on; the expected
// width, height and bits per pixel come as arguments.
#include <gtest/gtest.h>

#include <windows.h>

#include <gtk/gtk.h>

#include <cstdlib>

namespace {

// Asks EnumDisplaySettingsW for the running server's mode and compares it with numbers from the
// command line. main parses them into these shared variables, which must be set before
// RUN_ALL_TESTS because the test body reads them.
int expectedWidth, expectedHeight, expectedBits;

TEST(DisplaySettingsTest, CurrentModeOfThePrimaryMonitor)
{
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    for (LPCWSTR name : {static_cast<LPCWSTR>(nullptr), static_cast<LPCWSTR>(u"\\\\.\\DISPLAY1")}) {
        for (DWORD modeNum : {ENUM_CURRENT_SETTINGS, ENUM_REGISTRY_SETTINGS, DWORD(0)}) {
            DEVMODEW mode{};
            mode.dmSize = sizeof mode;
            ASSERT_TRUE(EnumDisplaySettingsW(name, modeNum, &mode));
            EXPECT_EQ(mode.dmPelsWidth, DWORD(expectedWidth));
            EXPECT_EQ(mode.dmPelsHeight, DWORD(expectedHeight));
            EXPECT_EQ(mode.dmBitsPerPel, DWORD(expectedBits));
            // A frequency of 0 or 1 stands for the hardware's default rate, so a real rate must be
            // larger.
            EXPECT_GT(mode.dmDisplayFrequency, 1u);
        }
    }
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    EXPECT_FALSE(EnumDisplaySettingsW(u"\\\\.\\DISPLAY2", ENUM_CURRENT_SETTINGS, &mode));
    EXPECT_FALSE(EnumDisplaySettingsW(nullptr, 1, &mode)) << "only the current mode is listed";
    EXPECT_FALSE(EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, nullptr));
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken its own flags out of argv, so the program name and three
    // numbers remain.
    if (argc != 4) return 2;
    expectedWidth = std::atoi(argv[1]);
    expectedHeight = std::atoi(argv[2]);
    expectedBits = std::atoi(argv[3]);
    return RUN_ALL_TESTS();
}

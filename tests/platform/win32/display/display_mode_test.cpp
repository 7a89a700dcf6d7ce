// The current mode as a DEVMODEW: depth mapping, refresh, device names and
// the caller's record size.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "display_mode.h"

using namespace orva::display;

namespace {

// Feeds fixed inputs to the helpers that build a display mode record and checks each result. The
// first test runs tables through bits_per_pixel, refresh_hz and monitor_index. The second lets
// fill_dev_mode write one MonitorMode into buffers that claim different sizes, and checks both the
// fields and the bytes beyond the claimed size.
TEST(DisplayModeTest, DepthRefreshAndDeviceNames)
{
    struct Depth {
        int visual;
        DWORD bits;
    } depths[] = {{24, 32}, {32, 32}, {30, 32}, {16, 16}, {15, 16}, {8, 8}, {0, 32}};
    for (const Depth& d : depths) EXPECT_EQ(bits_per_pixel(d.visual), d.bits) << d.visual;

    // Millihertz round to the nearest hertz, so 74973 gives 75; zero and negative rates fall back
    // to 60.
    struct Refresh {
        int milliHz;
        DWORD hz;
    } rates[] = {{60000, 60}, {59940, 60}, {74973, 75}, {144000, 144}, {0, 60}, {-5, 60}};
    for (const Refresh& r : rates) EXPECT_EQ(refresh_hz(r.milliHz), r.hz) << r.milliHz;

    // Display numbers count from 1 and indexes from 0, so DISPLAY1 gives 0. Letter case is
    // ignored, and a null name takes the fallback index, here 2.
    struct Name {
        LPCWSTR name;
        std::optional<int> monitor;
    } names[] = {{nullptr, 2},
                 {u"\\\\.\\DISPLAY1", 0},
                 {u"\\\\.\\display3", 2},
                 {u"\\\\.\\DISPLAY", std::nullopt},
                 {u"\\\\.\\DISPLAY0", std::nullopt},
                 {u"\\\\.\\DISPLAY1x", std::nullopt},
                 {u"DISPLAY1", std::nullopt},
                 {u"\\\\.\\DISPLAY99999999999", std::nullopt}};
    for (const Name& n : names) EXPECT_EQ(monitor_index(n.name, 2), n.monitor);
}

TEST(DisplayModeTest, FillsOnlyWhatTheCallersRecordHolds)
{
    const MonitorMode mode{0, 0, 0, 1280, 1024, 24, 0};
    // The record must reach through dmDisplayFrequency, which ends where dmICMMethod starts; one
    // byte less is refused.
    struct Case {
        size_t size;
        bool filled;
    } cases[] = {{sizeof(DEVMODEW), true},
                 {offsetof(DEVMODEW, dmICMMethod), true},
                 {offsetof(DEVMODEW, dmICMMethod) - 1, false},
                 {offsetof(DEVMODEW, dmDisplayFlags), false},
                 {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // The 16 spare bytes catch a write past the whole structure.
        unsigned char bytes[sizeof(DEVMODEW) + 16];
        std::memset(bytes, 0xAB, sizeof bytes);
        auto* devMode = reinterpret_cast<DEVMODEW*>(bytes);
        devMode->dmSize = WORD(c.size);
        devMode->dmDriverExtra = 7;
        ASSERT_EQ(fill_dev_mode(mode, devMode), c.filled);
        // The test itself sets dmSize and dmDriverExtra, so the scan starts after them even when
        // the claimed size is 0.
        for (size_t i = std::max<size_t>(c.size, offsetof(DEVMODEW, dmDriverExtra) + 2);
             i < sizeof bytes; ++i)
            ASSERT_EQ(bytes[i], 0xAB) << "byte " << i << " beyond dmSize was written";
        if (!c.filled) continue;
        EXPECT_EQ(devMode->dmSize, c.size);
        EXPECT_EQ(devMode->dmDriverExtra, 0);
        EXPECT_EQ(devMode->dmPelsWidth, 1280u);
        EXPECT_EQ(devMode->dmPelsHeight, 1024u);
        EXPECT_EQ(devMode->dmBitsPerPel, 32u);
        EXPECT_EQ(devMode->dmDisplayFrequency, 60u);
        DWORD fields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
        EXPECT_EQ(devMode->dmFields & fields, fields);
        EXPECT_EQ(std::u16string(devMode->dmDeviceName), u"\\\\.\\DISPLAY1");
    }
    EXPECT_FALSE(fill_dev_mode(mode, nullptr));
}

}  // namespace

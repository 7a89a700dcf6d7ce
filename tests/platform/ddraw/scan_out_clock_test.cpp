// The emulated display's timing: refresh numbers from time, the scan line
// and blank, the flip interval a Flip's flags ask for, and the one flip that
// waits for its refresh.
#include "scan_out_clock.h"

#include <gtest/gtest.h>

namespace {

using orva_ddraw::FlipQueue;
using orva_ddraw::ScanOutClock;

TEST(ScanOutClock, CountsRefreshesAtTheRateWithoutDrift)
{
    for (std::uint32_t rate : {60u, 75u, 85u, 144u}) {
        SCOPED_TRACE(rate);
        const ScanOutClock clock(rate, 1000);
        EXPECT_EQ(clock.refreshAt(1000), 0u);
        EXPECT_EQ(clock.refreshAt(999), 0u) << "before the start";
        // An hour on, still exact.
        const std::uint64_t hour = std::uint64_t(rate) * 3600;
        EXPECT_EQ(clock.refreshAt(1000 + 3600LL * 1000000), hour);
        for (std::uint64_t n : {std::uint64_t(1), std::uint64_t(59), hour}) {
            EXPECT_EQ(clock.refreshAt(clock.startOf(n)), n);
            EXPECT_EQ(clock.refreshAt(clock.startOf(n) - 1), n - 1);
        }
    }
    EXPECT_EQ(ScanOutClock(0, 0).rate(), 60u) << "no rate given";
}

TEST(ScanOutClock, ARateChangeKeepsTheCountGoing)
{
    ScanOutClock clock(60, 0);
    const std::int64_t second = 1000000;
    clock.setRate(120, second);
    EXPECT_EQ(clock.refreshAt(second), 60u);
    EXPECT_EQ(clock.refreshAt(2 * second), 180u);
}

// A display's frames, a little off the mode's own phase and period: each
// frame begins the refresh nearest it, the count never goes back, and a
// frame after a pause counts the refreshes it missed.
TEST(ScanOutClock, LocksToTheFramesOfADisplay)
{
    ScanOutClock clock(60, 0);
    const std::int64_t frame = 16683;  // 59.94 Hz
    std::int64_t at = 5000;            // a third of a refresh off
    struct Step {
        std::int64_t gap;  // since the frame before
        std::uint64_t refresh;
    };
    const Step steps[] = {
        {0, 0},         {frame, 1}, {frame, 2}, {frame - 2000, 3}, {frame + 3000, 4},
        {4 * frame, 8}, {frame, 9}};
    for (const Step& step : steps) {
        at += step.gap;
        SCOPED_TRACE(at);
        EXPECT_EQ(clock.lockTo(at, 0), step.refresh);
        EXPECT_EQ(clock.startOf(step.refresh), at);
        EXPECT_EQ(clock.refreshAt(at), step.refresh);
        EXPECT_EQ(clock.refreshAt(clock.startOf(step.refresh + 1)), step.refresh + 1);
    }
    // A frame early by more than half a refresh does not take the count back.
    EXPECT_EQ(clock.lockTo(at + 1000, 9), 9u);
    EXPECT_EQ(clock.lockTo(at + frame, 12), 12u) << "refreshes already scanned out";
}

TEST(ScanOutClock, AFrameClockRunsAtTheModeRateWithinAFewPercent)
{
    struct Case {
        std::int64_t interval;
        std::uint32_t rate;
        bool runs;
    };
    const Case cases[] = {{16667, 60, true},  {16683, 60, true},  {16250, 60, true},
                          {16000, 60, false}, {13333, 60, false}, {16667, 75, false},
                          {13333, 75, true},  {33333, 60, false}, {0, 60, false},
                          {-16667, 60, false}};
    for (const Case& c : cases)
        EXPECT_EQ(orva_ddraw::runs_at_rate(c.interval, c.rate), c.runs)
            << c.interval << " us at " << c.rate << " Hz";
}

TEST(ScanOutClock, EachRefreshBeginsWithItsBlankThenScansTheLines)
{
    const ScanOutClock clock(60, 0);
    bool inBlank = false;
    const std::uint32_t atStart = clock.scanLine(clock.startOf(10), 480, &inBlank);
    EXPECT_TRUE(inBlank);
    EXPECT_GE(atStart, 480u);
    const std::int64_t blankEnd = clock.blankEndOf(10, 480);
    EXPECT_EQ(clock.scanLine(blankEnd, 480, &inBlank), 0u);
    EXPECT_FALSE(inBlank);
    EXPECT_TRUE((clock.scanLine(blankEnd - 1, 480, &inBlank), inBlank));
    EXPECT_EQ(clock.scanLine(clock.startOf(11) - 1, 480, &inBlank), 479u);
    EXPECT_FALSE(inBlank);
}

TEST(FlipInterval, ComesFromTheFlags)
{
    struct Case {
        std::uint32_t flags;
        unsigned interval;
    };
    const Case cases[] = {{0, 1},          {0x00000001, 1}, {0x01000000, 1}, {0x02000000, 2},
                          {0x03000000, 3}, {0x04000000, 4}, {0x00000008, 0}, {0x02000008, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(orva_ddraw::flip_interval(c.flags), c.interval) << std::hex << c.flags;
}

TEST(FlipQueue, AFlipShowsAfterItsIntervalAndHoldsTheNextOneBack)
{
    FlipQueue flips;
    EXPECT_FALSE(flips.pending(0));
    EXPECT_EQ(flips.schedule(5, 1), 6u);
    EXPECT_TRUE(flips.pending(5));
    EXPECT_FALSE(flips.takeDue(5));
    EXPECT_FALSE(flips.pending(6));
    EXPECT_TRUE(flips.takeDue(6));
    EXPECT_FALSE(flips.takeDue(6)) << "taken once";

    EXPECT_EQ(flips.schedule(6, 3), 9u);
    EXPECT_TRUE(flips.pending(8));
    EXPECT_TRUE(flips.takeDue(20)) << "refreshes passed unseen still show it";
}

}  // namespace

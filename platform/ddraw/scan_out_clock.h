// The timing of an emulated display: refreshes at the mode's rate, counted
// from when the clock started, and the flip that waits for one of them.
// Pure logic: time comes in as microseconds of a monotonic clock, or, when
// a test drives the clock, as refreshes it has let pass.
#pragma once

#include <cstdint>
#include <optional>

namespace orva_ddraw {

class ScanOutClock {
public:
    // rate in Hz; 0 is taken as 60.
    ScanOutClock(std::uint32_t rate, std::int64_t nowMicros);

    std::uint32_t rate() const { return rate_; }
    // Restarts the count at the new rate, refresh numbers going on.
    void setRate(std::uint32_t rate, std::int64_t nowMicros);
    // Refresh `refresh` begins at nowMicros (a change of time source).
    void restartAt(std::uint64_t refresh, std::int64_t nowMicros);
    // Phase lock to a display's frames: the refresh whose start is nearest
    // frameMicros begins there, but never one before notBefore (refresh
    // numbers never go back). Frames missed in a pause count as refreshes.
    // Returns the refresh that begins at the frame.
    std::uint64_t lockTo(std::int64_t frameMicros, std::uint64_t notBefore);

    // The refresh in progress: 0 at the start, one more at each vertical blank.
    std::uint64_t refreshAt(std::int64_t nowMicros) const;
    // When refresh n begins (its vertical blank).
    std::int64_t startOf(std::uint64_t refresh) const;

    // The line being scanned out of `lines` visible ones, counting the blank
    // as the lines past the last visible one; inBlank tells which.
    std::uint32_t scanLine(std::int64_t nowMicros, std::uint32_t lines, bool* inBlank) const;
    // When the blank of refresh n ends and its first visible line begins.
    std::int64_t blankEndOf(std::uint64_t refresh, std::uint32_t lines) const;

private:
    std::uint32_t rate_;
    std::int64_t epoch_;  // start of refresh `base_`
    std::uint64_t base_ = 0;
};

// Whether frames intervalMicros apart come at `rate` Hz, within a few
// percent (a 59.94 Hz display serves a 60 Hz mode).
bool runs_at_rate(std::int64_t intervalMicros, std::uint32_t rate);

// The flip interval a Flip call asks for: 0 for at once (DDFLIP_NOVSYNC),
// else the refreshes to wait, 1 unless the interval bits say more.
unsigned flip_interval(std::uint32_t flags);

// One flip waiting for the refresh at which it shows. A flip shows at the
// refresh after the one in progress when it was asked (or later with an
// interval), and stays for at least that refresh, so the next flip counts
// from the refresh at which the pending one shows.
class FlipQueue {
public:
    // Whether a flip asked before refresh `now` has yet to show.
    bool pending(std::uint64_t now) const { return showsAt_ && *showsAt_ > now; }
    // The refresh at which the pending flip shows; none when there is none.
    std::optional<std::uint64_t> showsAt() const { return showsAt_; }
    // A flip asked during refresh `now`, `interval` refreshes on (1 at least).
    // Returns the refresh at which it shows.
    std::uint64_t schedule(std::uint64_t now, unsigned interval);
    // Takes the flip that shows at or before `now`; false when none is due.
    bool takeDue(std::uint64_t now);
    void clear() { showsAt_.reset(); }

private:
    std::optional<std::uint64_t> showsAt_;
};

}  // namespace orva_ddraw

#include "scan_out_clock.h"

#include <ddraw.h>

namespace orva_ddraw {

namespace {

constexpr std::int64_t kMicros = 1000000;
// The vertical blank takes this share (in lines per hundred visible ones),
// as on a VGA timing: 480 visible lines of 525.
constexpr std::uint32_t kBlankPerHundred = 9;
constexpr std::int64_t kRateTolerancePercent = 3;

}  // namespace

ScanOutClock::ScanOutClock(std::uint32_t rate, std::int64_t nowMicros)
    : rate_(rate ? rate : 60), epoch_(nowMicros)
{
}

void ScanOutClock::setRate(std::uint32_t rate, std::int64_t nowMicros)
{
    const std::uint64_t now = refreshAt(nowMicros);
    epoch_ = startOf(now);
    base_ = now;
    rate_ = rate ? rate : 60;
}

void ScanOutClock::restartAt(std::uint64_t refresh, std::int64_t nowMicros)
{
    epoch_ = nowMicros;
    base_ = refresh;
}

std::uint64_t ScanOutClock::lockTo(std::int64_t frameMicros, std::uint64_t notBefore)
{
    const std::int64_t half = kMicros / (2 * std::int64_t(rate_));
    std::uint64_t refresh = refreshAt(frameMicros + half);
    if (refresh < notBefore) refresh = notBefore;
    restartAt(refresh, frameMicros);
    return refresh;
}

bool runs_at_rate(std::int64_t intervalMicros, std::uint32_t rate)
{
    if (intervalMicros <= 0) return false;
    const std::int64_t period = kMicros / std::int64_t(rate ? rate : 60);
    const std::int64_t off =
        intervalMicros > period ? intervalMicros - period : period - intervalMicros;
    return off * 100 <= period * kRateTolerancePercent;
}

std::uint64_t ScanOutClock::refreshAt(std::int64_t nowMicros) const
{
    if (nowMicros <= epoch_) return base_;
    // Exact in whole microseconds times the rate: no drift over a long run.
    const auto elapsed = std::uint64_t(nowMicros - epoch_);
    return base_ + elapsed * rate_ / kMicros;
}

std::int64_t ScanOutClock::startOf(std::uint64_t refresh) const
{
    if (refresh <= base_) return epoch_;
    const std::uint64_t n = refresh - base_;
    // Rounded up, so that refreshAt(startOf(n)) == n.
    return epoch_ + std::int64_t((n * kMicros + rate_ - 1) / rate_);
}

std::uint32_t ScanOutClock::scanLine(std::int64_t nowMicros, std::uint32_t lines,
                                     bool* inBlank) const
{
    const std::uint32_t total = lines + (lines * kBlankPerHundred + 99) / 100;
    const std::uint64_t refresh = refreshAt(nowMicros);
    const std::int64_t start = startOf(refresh);
    const std::int64_t length = startOf(refresh + 1) - start;
    const std::int64_t into = nowMicros > start ? nowMicros - start : 0;
    // The refresh begins with its blank, then scans the visible lines.
    const std::uint32_t blank = total - lines;
    auto position = std::uint32_t(std::uint64_t(into) * total / std::uint64_t(length ? length : 1));
    if (position >= total) position = total - 1;
    const bool blanking = position < blank;
    if (inBlank) *inBlank = blanking;
    return blanking ? lines + position : position - blank;
}

std::int64_t ScanOutClock::blankEndOf(std::uint64_t refresh, std::uint32_t lines) const
{
    const std::uint32_t total = lines + (lines * kBlankPerHundred + 99) / 100;
    const std::int64_t start = startOf(refresh);
    const std::int64_t length = startOf(refresh + 1) - start;
    // Rounded up, so that scanLine there is past the blank.
    return start + (length * (total - lines) + total - 1) / total;
}

unsigned flip_interval(std::uint32_t flags)
{
    if (flags & DDFLIP_NOVSYNC) return 0;
    // The interval is a count in the mask's bits: DDFLIP_INTERVAL2 is 2.
    const unsigned interval = (flags & DDFLIP_INTERVALMASK) / DDFLIP_INTERVAL1;
    return interval ? interval : 1;
}

std::uint64_t FlipQueue::schedule(std::uint64_t now, unsigned interval)
{
    showsAt_ = now + (interval ? interval : 1);
    return *showsAt_;
}

bool FlipQueue::takeDue(std::uint64_t now)
{
    if (!showsAt_ || *showsAt_ > now) return false;
    showsAt_.reset();
    return true;
}

}  // namespace orva_ddraw

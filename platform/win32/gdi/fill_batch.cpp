#include "fill_batch.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace orva::gdi {

namespace {

template <typename Pixel>
void store_run(std::uint8_t* first, std::int32_t count, std::uint32_t pixel)
{
    auto* out = reinterpret_cast<Pixel*>(first);
    std::fill(out, out + count, static_cast<Pixel>(pixel));
}

// Aligned 16-byte stores around the caches, plain copies at the edges.
void stream_row(std::uint8_t* out, const std::uint8_t* row, std::size_t bytes)
{
    std::size_t head = (16 - reinterpret_cast<std::uintptr_t>(out) % 16) % 16;
    if (head > bytes) head = bytes;
    std::memcpy(out, row, head);
    std::size_t i = head;
    for (; i + 16 <= bytes; i += 16)
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)));
    std::memcpy(out + i, row + i, bytes - i);
}

}  // namespace

void FillBatch::reset(std::int32_t width, std::int32_t height, std::size_t stride,
                      std::uint32_t bytesPerPixel)
{
    width_ = width;
    height_ = height;
    stride_ = stride;
    bytesPerPixel_ = bytesPerPixel;
    fills_.clear();
    fills_.reserve(std::size_t(std::min(2 * width + 64, 8 * width)));
    rows_.assign(kMostBands * stride, 0);
    edges_[0] = 0;
    edges_[1] = height;
    edgeCount_ = 2;
    runCount_ = 0;
    lastRun_ = 0;
}

bool FillBatch::addEdge(std::int32_t row)
{
    std::int32_t* end = edges_.data() + edgeCount_;
    std::int32_t* at = std::lower_bound(edges_.data(), end, row);
    if (at != end && *at == row) return true;
    if (edgeCount_ == kMaxEdges) return false;
    std::move_backward(at, end, end + 1);
    *at = row;
    ++edgeCount_;
    return true;
}

// Coverage is followed for the common case: fills that share their rows
// and go left to right. Anything else is only recorded.
bool FillBatch::extendCoverage(const PendingFill& fill)
{
    Run* run = nullptr;
    if (lastRun_ < runCount_ && runs_[lastRun_].top == fill.top &&
        runs_[lastRun_].bottom == fill.bottom) {
        run = &runs_[lastRun_];
    } else {
        for (std::size_t i = 0; i < runCount_; ++i)
            if (runs_[i].top == fill.top && runs_[i].bottom == fill.bottom) {
                run = &runs_[i];
                lastRun_ = i;
                break;
            }
    }
    if (run == nullptr) {
        if (runCount_ == kMaxRuns) return false;
        lastRun_ = runCount_;
        run = &runs_[runCount_++];
        *run = {fill.top, fill.bottom, 0};
    }
    if (fill.left > run->coveredTo || fill.right <= run->coveredTo) return false;
    run->coveredTo = fill.right;
    return run->coveredTo == width_ && runsCoverAllRows();
}

bool FillBatch::runsCoverAllRows() const
{
    std::int32_t reached = 0;
    for (bool grew = true; grew && reached < height_;) {
        grew = false;
        for (std::size_t i = 0; i < runCount_; ++i) {
            const Run& run = runs_[i];
            if (run.coveredTo == width_ && run.top <= reached && run.bottom > reached) {
                reached = run.bottom;
                grew = true;
            }
        }
    }
    return reached >= height_;
}

FillBatch::Append FillBatch::append(const PendingFill& fill)
{
    if (fills_.size() == kMaxFills) return Append::Full;
    // Runs of fills share their rows: their edges are in already.
    const bool sameRows =
        !fills_.empty() && fills_.back().top == fill.top && fills_.back().bottom == fill.bottom;
    if (!sameRows && (!addEdge(fill.top) || !addEdge(fill.bottom))) return Append::Full;
    fills_.push_back(fill);
    return extendCoverage(fill) ? Append::Covered : Append::Taken;
}

void FillBatch::paint(std::uint8_t* row, const PendingFill& fill) const
{
    std::uint8_t* first = row + std::size_t(fill.left) * bytesPerPixel_;
    const std::int32_t count = fill.right - fill.left;
    switch (bytesPerPixel_) {
    case 1: std::memset(first, int(fill.pixel), std::size_t(count)); break;
    case 2: store_run<std::uint16_t>(first, count, fill.pixel); break;
    case 4: store_run<std::uint32_t>(first, count, fill.pixel); break;
    case 3:
        for (std::int32_t x = 0; x < count; ++x, first += 3) {
            first[0] = std::uint8_t(fill.pixel);
            first[1] = std::uint8_t(fill.pixel >> 8);
            first[2] = std::uint8_t(fill.pixel >> 16);
        }
        break;
    }
}

void FillBatch::resolve(std::uint8_t* out, bool streaming)
{
    resolveRows(out, 0, height_, 0, streaming);
    clear();
}

void FillBatch::resolveRows(std::uint8_t* out, std::int32_t first, std::int32_t end,
                            std::size_t band, bool streaming)
{
    std::uint8_t* row = rows_.data() + band * stride_;
    for (std::size_t piece = 0; piece + 1 < edgeCount_; ++piece) {
        const std::int32_t top = edges_[piece], bottom = edges_[piece + 1];
        if (bottom <= first || top >= end) continue;
        std::memset(row, 0, stride_);
        for (const PendingFill& fill : fills_)
            if (fill.top <= top && fill.bottom >= bottom) paint(row, fill);
        for (std::int32_t y = std::max(top, first); y < std::min(bottom, end); ++y) {
            std::uint8_t* target = out + std::size_t(y) * stride_;
            if (streaming)
                stream_row(target, row, stride_);
            else
                std::memcpy(target, row, stride_);
        }
    }
    if (streaming) _mm_sfence();
}

void FillBatch::clear()
{
    fills_.clear();
    edgeCount_ = 2;
    edges_[1] = height_;
    runCount_ = 0;
}

}  // namespace orva::gdi

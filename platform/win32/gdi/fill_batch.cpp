#include "fill_batch.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstring>

namespace orva::gdi {

namespace {

// The fills one after another into the template row. Most are a column
// one pixel wide: a single store.
template <typename Pixel>
void paint_fills(std::uint8_t* row, const PendingFill* fills, const std::uint32_t* active,
                 std::size_t count)
{
    auto* out = reinterpret_cast<Pixel*>(row);
    for (std::size_t i = 0; i < count; ++i) {
        const PendingFill& fill = fills[active[i]];
        const auto pixel = static_cast<Pixel>(fill.pixel);
        if (fill.right - fill.left == 1)
            out[fill.left] = pixel;
        else
            std::fill(out + fill.left, out + fill.right, pixel);
    }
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
    if (byFirstPiece_.size() < fills_.size()) {
        const std::size_t room = fills_.capacity();
        byFirstPiece_.resize(room);
        bandRoom_ = room;
        active_.resize(kMostBands * room);
        merged_.resize(kMostBands * room);
        firstPiece_.resize(room);
        endPiece_.resize(room);
    }
    return extendCoverage(fill) ? Append::Covered : Append::Taken;
}

void FillBatch::paint(std::uint8_t* row, const std::uint32_t* active, std::size_t count) const
{
    switch (bytesPerPixel_) {
    case 1: paint_fills<std::uint8_t>(row, fills_.data(), active, count); break;
    case 2: paint_fills<std::uint16_t>(row, fills_.data(), active, count); break;
    case 4: paint_fills<std::uint32_t>(row, fills_.data(), active, count); break;
    case 3:
        for (std::size_t i = 0; i < count; ++i) {
            const PendingFill& fill = fills_[active[i]];
            std::uint8_t* first = row + std::size_t(fill.left) * 3;
            for (std::int32_t x = fill.left; x < fill.right; ++x, first += 3) {
                first[0] = std::uint8_t(fill.pixel);
                first[1] = std::uint8_t(fill.pixel >> 8);
                first[2] = std::uint8_t(fill.pixel >> 16);
            }
        }
        break;
    }
}

// Buckets the fills by the first stretch they cover (a counting sort, so
// each bucket keeps call order) and notes the stretch each ends before.
void FillBatch::prepare()
{
    const std::size_t pieces = edgeCount_ - 1;
    static_assert(kMaxEdges <= 256, "a stretch number fits a byte");
    std::fill(pieceStart_.begin(), pieceStart_.begin() + pieces + 1, 0u);
    const std::int32_t* edges = edges_.data();
    const std::int32_t* edgesEnd = edges + edgeCount_;
    std::int32_t top = -1, bottom = -1;
    std::uint8_t first = 0, end = 0;
    for (std::size_t i = 0; i < fills_.size(); ++i) {
        const PendingFill& fill = fills_[i];
        // Fills come in runs over the same rows: look their stretches up once a run.
        if (fill.top != top || fill.bottom != bottom) {
            top = fill.top;
            bottom = fill.bottom;
            first = std::uint8_t(std::lower_bound(edges, edgesEnd, top) - edges);
            end = std::uint8_t(std::lower_bound(edges, edgesEnd, bottom) - edges);
        }
        firstPiece_[i] = first;
        endPiece_[i] = end;
        if (first < end) ++pieceStart_[first + 1];
    }
    for (std::size_t piece = 1; piece <= pieces; ++piece)
        pieceStart_[piece] += pieceStart_[piece - 1];
    // Placed through a running copy of the starts, which end as the ends.
    std::array<std::uint32_t, kMaxEdges> next = pieceStart_;
    for (std::size_t i = 0; i < fills_.size(); ++i)
        if (firstPiece_[i] < endPiece_[i]) byFirstPiece_[next[firstPiece_[i]]++] = std::uint32_t(i);
}

void FillBatch::resolve(std::uint8_t* out, bool streaming)
{
    prepare();
    resolveRows(out, 0, height_, 0, streaming);
    clear();
}

// A sweep down the stretches: the fills that cover one are those that
// covered the last and go on, merged with those that begin there, all in
// call order. Each fill is looked at once per stretch it covers.
void FillBatch::resolveRows(std::uint8_t* out, std::int32_t first, std::int32_t end,
                            std::size_t band, bool streaming)
{
    const std::size_t pieces = edgeCount_ - 1;
    std::uint8_t* row = rows_.data() + band * stride_;
    std::uint32_t* active = active_.data() + band * bandRoom_;
    std::uint32_t* merged = merged_.data() + band * bandRoom_;
    // The band's first stretch, and the fills begun above it that go on
    // into it: the sweep's state there.
    std::size_t piece = 0;
    while (piece < pieces && edges_[piece + 1] <= first) ++piece;
    std::size_t activeCount = 0;
    for (std::size_t i = 0; i < fills_.size(); ++i)
        if (firstPiece_[i] < piece && endPiece_[i] > piece)
            active[activeCount++] = std::uint32_t(i);
    for (; piece < pieces && edges_[piece] < end; ++piece) {
        const std::uint32_t* begins = byFirstPiece_.data() + pieceStart_[piece];
        const std::uint32_t* beginsEnd = byFirstPiece_.data() + pieceStart_[piece + 1];
        std::size_t count = 0;
        for (std::size_t i = 0; i < activeCount; ++i) {
            const std::uint32_t fill = active[i];
            if (endPiece_[fill] <= piece) continue;
            while (begins != beginsEnd && *begins < fill) merged[count++] = *begins++;
            merged[count++] = fill;
        }
        while (begins != beginsEnd) merged[count++] = *begins++;
        std::swap(active, merged);
        activeCount = count;

        std::memset(row, 0, stride_);
        paint(row, active, activeCount);
        const std::int32_t top = std::max(edges_[piece], first);
        const std::int32_t bottom = std::min(edges_[piece + 1], end);
        for (std::int32_t y = top; y < bottom; ++y) {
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

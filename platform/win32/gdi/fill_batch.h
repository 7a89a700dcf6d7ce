// The fills drawn into a fresh DIB section and not yet stored, and how they
// are stored at once, row by row. Plain data: no platform header.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orva::gdi {

// One fill: columns left..right-1 of memory rows top..bottom-1, one pixel.
struct PendingFill {
    std::int32_t left, right;
    std::int32_t top, bottom;
    std::uint32_t pixel;  // 8, 16 or 32 bits; 24 bits as 0xRRGGBB
};

class FillBatch {
public:
    enum class Append {
        Taken,    // recorded
        Covered,  // recorded, and the fills now cover every pixel: resolve now
        Full,     // not recorded: resolve, then fill directly
    };

    // A batch over a zero ground for an image of width x height pixels.
    // Everything resolve needs is allocated here or by append.
    void reset(std::int32_t width, std::int32_t height, std::size_t stride,
               std::uint32_t bytesPerPixel);
    Append append(const PendingFill& fill);

    // Writes every byte of the image: each stretch of rows between two fill
    // edges from one row built once. Allocates nothing, so a signal handler
    // may call it; `streaming` bypasses the caches for images larger than
    // they are.
    void resolve(std::uint8_t* out, bool streaming);
    // The same in parts: prepare() once, then rows [first, end) of the
    // image, each part on a band of its own (0 to kMostBands - 1) so that
    // parts may be stored at once on other threads; then clear() once every
    // part is done.
    void prepare();
    void resolveRows(std::uint8_t* out, std::int32_t first, std::int32_t end, std::size_t band,
                     bool streaming);
    void clear();

    std::size_t size() const { return fills_.size(); }
    std::size_t stride() const { return stride_; }

    static constexpr std::size_t kMaxFills = 1 << 16;
    static constexpr std::size_t kMaxEdges = 128;
    static constexpr std::size_t kMaxRuns = 64;
    static constexpr std::size_t kMostBands = 4;

private:
    bool addEdge(std::int32_t row);
    bool extendCoverage(const PendingFill& fill);
    bool runsCoverAllRows() const;
    // Applies the fills numbered in active, in that order, to a template row.
    void paint(std::uint8_t* row, const std::uint32_t* active, std::size_t count) const;

    // Rows [top, bottom) covered from column 0 to coveredTo, for the
    // fills that share exactly these rows.
    struct Run {
        std::int32_t top, bottom, coveredTo;
    };

    std::int32_t width_ = 0, height_ = 0;
    std::size_t stride_ = 0;
    std::uint32_t bytesPerPixel_ = 0;
    std::vector<PendingFill> fills_;
    std::vector<std::uint8_t> rows_;               // a template row of a stretch per band
    std::array<std::int32_t, kMaxEdges> edges_{};  // sorted, distinct, from 0 to height
    std::size_t edgeCount_ = 0;
    std::array<Run, kMaxRuns> runs_{};
    std::size_t runCount_ = 0;
    std::size_t lastRun_ = 0;

    // The fills by the stretches they cover, sized with fills_ at append
    // time: the fill numbers by first stretch, each in call order, and the
    // fills that cover the stretch being built, in call order (a room of
    // fills_'s capacity per band).
    std::vector<std::uint32_t> byFirstPiece_;
    std::vector<std::uint32_t> active_, merged_;
    std::size_t bandRoom_ = 0;
    std::vector<std::uint8_t> firstPiece_, endPiece_;
    std::array<std::uint32_t, kMaxEdges> pieceStart_{};
};

}  // namespace orva::gdi

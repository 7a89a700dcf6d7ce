// Work on the rows of a large picture split into bands that other cores
// take beside the calling thread. The caller takes bands too and returns
// once every band is done, so the result is the same as one pass over all
// rows, whatever threads the machine gives.
#pragma once

#include <cstddef>
#include <functional>

namespace orva_ddraw {

// At most this many threads work on one picture, the caller included.
inline constexpr int kMostBandThreads = 4;

// Calls work(first, end) for bands of rows that cover 0 to rows - 1 once
// each, in parallel when the rows hold bytes enough to be worth it.
void for_each_row_band(int rows, std::size_t bytesPerRow,
                       const std::function<void(int first, int end)>& work);

}  // namespace orva_ddraw

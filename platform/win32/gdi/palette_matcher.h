// Nearest-colour lookup for one colour table, remembering its answers: the
// flip test fills thousands of one-pixel columns per frame with the same
// couple of thousand colours every frame.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "win32/gdi.h"

namespace orva::gdi {

class PaletteMatcher {
public:
    explicit PaletteMatcher(std::vector<RGBQUAD> colors);

    std::uint8_t match(COLORREF color);
    bool hasColors(const std::vector<RGBQUAD>& colors) const;

private:
    // Open addressing; forgotten all at once when half full, so probes stay
    // short. An entry is (colour + 1) << 8 | index, 0 when empty, stored
    // whole: threads filling at once without a lock see only right answers.
    static constexpr std::size_t kSlots = 8192;
    std::vector<RGBQUAD> colors_;
    std::unique_ptr<std::atomic<std::uint64_t>[]> cache_;
    std::atomic<std::size_t> used_{0};
};

}  // namespace orva::gdi

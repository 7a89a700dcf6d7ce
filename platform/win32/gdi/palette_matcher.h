// Nearest-colour lookup for one colour table, remembering its answers: the
// flip test fills thousands of one-pixel columns per frame with the same
// couple of thousand colours every frame.
#pragma once

#include <cstdint>
#include <vector>

#include "win32/gdi.h"

namespace orva::gdi {

class PaletteMatcher {
public:
    explicit PaletteMatcher(std::vector<RGBQUAD> colors);

    std::uint8_t Match(COLORREF color);
    bool HasColors(const std::vector<RGBQUAD>& colors) const;

private:
    // Open addressing; forgotten all at once when half full, so probes stay short.
    static constexpr std::size_t kSlots = 8192;
    struct Entry {
        std::uint32_t key = 0;  // colour + 1; 0 marks an empty slot
        std::uint8_t index = 0;
    };
    std::vector<RGBQUAD> colors_;
    std::vector<Entry> cache_;
    std::size_t used_ = 0;
};

}  // namespace orva::gdi

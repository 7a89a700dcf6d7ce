// Nearest-colour lookup for one colour table, remembering recent answers:
// the flip test fills hundreds of one-pixel columns per frame, mostly with
// colours it used the frame before.
#pragma once

#include <array>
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
    struct Entry {
        std::uint32_t key = 0;  // colour + 1; 0 marks an empty slot
        std::uint8_t index = 0;
    };
    std::vector<RGBQUAD> colors_;
    std::array<Entry, 4096> cache_{};
};

}  // namespace orva::gdi

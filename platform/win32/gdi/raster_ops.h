// Ternary raster operations on rows of pixel bytes. A ROP code's bits 16-23
// are its truth table: bit (P << 2 | S << 1 | D) is the result for pattern
// bit P, source bit S and destination bit D. Pixels combine bit by bit, so
// a row is combined byte by byte whatever its depth.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32/gdi.h"

namespace orva::gdi {

inline std::uint8_t rop3_of(DWORD rop) { return static_cast<std::uint8_t>(rop >> 16); }
inline bool rop_uses_source(std::uint8_t rop3) { return (((rop3 >> 2) ^ rop3) & 0x33) != 0; }
inline bool rop_uses_pattern(std::uint8_t rop3) { return (((rop3 >> 4) ^ rop3) & 0x0F) != 0; }

// dest[i] = rop3(pattern[i], source[i], dest[i]) for i < count; pattern or
// source may be null when the operation does not use it.
void apply_rop3(std::uint8_t rop3, const std::uint8_t* pattern, const std::uint8_t* source,
                std::uint8_t* dest, std::size_t count);

}  // namespace orva::gdi

// Ternary raster operations on rows of pixel bytes. A ROP code's bits 16-23
// are its truth table: bit (P << 2 | S << 1 | D) is the result for pattern
// bit P, source bit S and destination bit D. Pixels combine bit by bit, so
// a row is combined byte by byte whatever its depth.
#pragma once

#include <cstddef>
#include <cstdint>

#include "rop3_operands.h"
#include "win32/gdi.h"

namespace orva::gdi {

inline std::uint8_t rop3_of(DWORD rop) { return static_cast<std::uint8_t>(rop >> 16); }
using orva_ddraw::rop3_reads_pattern;
using orva_ddraw::rop3_reads_source;

// dest[i] = rop3(pattern[i], source[i], dest[i]) for i < count; pattern or
// source may be null when the operation does not use it.
void apply_rop3(std::uint8_t rop3, const std::uint8_t* pattern, const std::uint8_t* source,
                std::uint8_t* dest, std::size_t count);

}  // namespace orva::gdi

// Which operands a ternary raster operation reads. Its index is a truth
// table: bit (P << 2 | S << 1 | D) is the result for pattern bit P, source
// bit S and destination bit D; an operand is read where flipping it changes
// a result.
#pragma once

#include <cstdint>

namespace orva_ddraw {

constexpr bool rop3_reads_source(std::uint8_t rop3) { return (((rop3 >> 2) ^ rop3) & 0x33) != 0; }
constexpr bool rop3_reads_pattern(std::uint8_t rop3) { return (((rop3 >> 4) ^ rop3) & 0x0F) != 0; }

}  // namespace orva_ddraw

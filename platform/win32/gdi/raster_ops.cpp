#include "raster_ops.h"

#include <cstring>

namespace orva::gdi {

namespace {

template <typename Op>
void combine(const std::uint8_t* p, const std::uint8_t* s, std::uint8_t* d, std::size_t n, Op op)
{
    for (std::size_t i = 0; i < n; ++i)
        d[i] =
            static_cast<std::uint8_t>(op(p != nullptr ? p[i] : 0, s != nullptr ? s[i] : 0, d[i]));
}

// Any operation: the OR of the minterms its truth table sets.
unsigned any_rop(std::uint8_t rop3, unsigned p, unsigned s, unsigned d)
{
    unsigned result = 0;
    for (unsigned term = 0; term < 8; ++term) {
        if (((rop3 >> term) & 1) == 0) continue;
        result |= ((term & 4) ? p : ~p) & ((term & 2) ? s : ~s) & ((term & 1) ? d : ~d);
    }
    return result;
}

}  // namespace

void apply_rop3(std::uint8_t rop3, const std::uint8_t* pattern, const std::uint8_t* source,
                std::uint8_t* dest, std::size_t count)
{
    const auto* p = pattern;
    const auto* s = source;
    switch (rop3) {
    case 0xCC: std::memmove(dest, source, count); return;
    case 0xF0: std::memmove(dest, pattern, count); return;
    case 0x00: std::memset(dest, 0, count); return;
    case 0xFF: std::memset(dest, 0xFF, count); return;
    case 0xEE:
        return combine(p, s, dest, count, [](unsigned, unsigned s, unsigned d) { return s | d; });
    case 0x88:
        return combine(p, s, dest, count, [](unsigned, unsigned s, unsigned d) { return s & d; });
    case 0x66:
        return combine(p, s, dest, count, [](unsigned, unsigned s, unsigned d) { return s ^ d; });
    case 0x33: return combine(p, s, dest, count, [](unsigned, unsigned s, unsigned) { return ~s; });
    case 0x55: return combine(p, s, dest, count, [](unsigned, unsigned, unsigned d) { return ~d; });
    case 0x5A:
        return combine(p, s, dest, count, [](unsigned p, unsigned, unsigned d) { return p ^ d; });
    default:
        return combine(p, s, dest, count, [rop3](unsigned p, unsigned s, unsigned d) {
            return any_rop(rop3, p, s, d);
        });
    }
}

}  // namespace orva::gdi

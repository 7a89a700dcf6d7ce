#include "raster_ops.h"

#include <array>
#include <cstring>
#include <utility>

namespace orva::gdi {

namespace {

// Minterm T of the truth table: P, S and D as its bits say, each or its inverse.
template <unsigned T, typename W>
W minterm(W p, W s, W d)
{
    return ((T & 4) ? p : W(~p)) & ((T & 2) ? s : W(~s)) & ((T & 1) ? d : W(~d));
}

template <unsigned R, typename W>
W apply(W p, W s, W d)
{
    W result = 0;
    [&]<std::size_t... T>(std::index_sequence<T...>)
    {
        ((result |= ((R >> T) & 1) != 0 ? minterm<T>(p, s, d) : W(0)), ...);
    }
    (std::make_index_sequence<8>{});
    return result;
}

// One loop per operation, its minterms known when it is compiled, eight
// bytes a step: bits combine alike wherever they sit.
template <unsigned R>
void combine(const std::uint8_t* p, const std::uint8_t* s, std::uint8_t* d, std::size_t n)
{
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        std::uint64_t P, S, D;
        std::memcpy(&P, p + i, 8);
        std::memcpy(&S, s + i, 8);
        std::memcpy(&D, d + i, 8);
        D = apply<R>(P, S, D);
        std::memcpy(d + i, &D, 8);
    }
    for (; i < n; ++i) d[i] = apply<R, std::uint8_t>(p[i], s[i], d[i]);
}

using Combine = void (*)(const std::uint8_t*, const std::uint8_t*, std::uint8_t*, std::size_t);

constexpr auto kCombines = []<std::size_t... R>(std::index_sequence<R...>)
{
    return std::array<Combine, 256>{&combine<R>...};
}
(std::make_index_sequence<256>{});

}  // namespace

void apply_rop3(std::uint8_t rop3, const std::uint8_t* pattern, const std::uint8_t* source,
                std::uint8_t* dest, std::size_t count)
{
    switch (rop3) {
    case 0xCC: std::memmove(dest, source, count); return;
    case 0xF0: std::memmove(dest, pattern, count); return;
    case 0x00: std::memset(dest, 0, count); return;
    case 0xFF: std::memset(dest, 0xFF, count); return;
    default:
        // What an operation does not use it reads from the destination and ignores.
        kCombines[rop3](pattern != nullptr ? pattern : dest, source != nullptr ? source : dest,
                        dest, count);
    }
}

}  // namespace orva::gdi

#include "row_copy.h"

#include <emmintrin.h>

#include <cstring>

namespace orva_ddraw {

namespace {

// From a frame of 1920x1080 at 16 bits up. The last-level cache the system
// reports may be shared by every core of the package (hundreds of MB on a
// server): a frame copy is more than a core's share of it, and what it
// writes is read again at a later refresh at the soonest.
constexpr std::size_t kStreamedBytes = std::size_t(4) << 20;

// Aligned 16-byte stores past the caches, plain copies at the edges.
void stream_row(std::uint8_t* out, const std::uint8_t* in, std::size_t bytes)
{
    std::size_t head = (16 - reinterpret_cast<std::uintptr_t>(out) % 16) % 16;
    if (head > bytes) head = bytes;
    std::memcpy(out, in, head);
    std::size_t i = head;
    for (; i + 64 <= bytes; i += 64) {
        const auto* from = reinterpret_cast<const __m128i*>(in + i);
        auto* to = reinterpret_cast<__m128i*>(out + i);
        const __m128i a = _mm_loadu_si128(from), b = _mm_loadu_si128(from + 1),
                      c = _mm_loadu_si128(from + 2), d = _mm_loadu_si128(from + 3);
        _mm_stream_si128(to, a);
        _mm_stream_si128(to + 1, b);
        _mm_stream_si128(to + 2, c);
        _mm_stream_si128(to + 3, d);
    }
    for (; i + 16 <= bytes; i += 16)
        _mm_stream_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i)));
    std::memcpy(out + i, in + i, bytes - i);
}

}  // namespace

void copy_rows(std::uint8_t* dst, std::size_t dstPitch, const std::uint8_t* src,
               std::size_t srcPitch, std::size_t rowBytes, int rows)
{
    if (rows <= 0 || rowBytes == 0) return;
    if (rowBytes * std::size_t(rows) < kStreamedBytes) {
        for (int y = 0; y < rows; ++y, dst += dstPitch, src += srcPitch)
            std::memcpy(dst, src, rowBytes);
        return;
    }
    for (int y = 0; y < rows; ++y, dst += dstPitch, src += srcPitch) stream_row(dst, src, rowBytes);
    _mm_sfence();
}

}  // namespace orva_ddraw

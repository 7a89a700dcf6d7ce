// Rows copied between pitches come out as memcpy leaves them, the large
// copies that go around the caches too, whatever the alignment, and no
// byte outside the rows is touched.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "row_copy.h"

namespace {

struct RowCase {
    const char* name;
    std::size_t rowBytes;
    int rows;
    std::size_t dstOffset, srcOffset;  // misalignment of the first row
};

// Past 4 MB a copy streams: those cases end rows in every remainder of 16
// and 64 bytes, and start them off a 16-byte boundary.
constexpr RowCase kCases[] = {
    {"small aligned", 256, 8, 0, 0},         {"small odd", 37, 5, 3, 1},
    {"frame 1080p", 7680, 1080, 0, 0},       {"frame unaligned", 7680, 1080, 4, 12},
    {"odd rows streamed", 4099, 1100, 7, 0}, {"narrow rows streamed", 15, 300000, 1, 9},
};

TEST(CopyRows, EqualsMemcpyAndStaysInsideTheRows)
{
    for (const RowCase& c : kCases) {
        const std::size_t srcPitch = c.rowBytes + 5, dstPitch = c.rowBytes + 11;
        std::vector<std::uint8_t> src(c.srcOffset + srcPitch * std::size_t(c.rows));
        for (std::size_t i = 0; i < src.size(); ++i) src[i] = std::uint8_t(i * 131 + (i >> 9));
        std::vector<std::uint8_t> dst(c.dstOffset + dstPitch * std::size_t(c.rows), 0xA5);
        std::vector<std::uint8_t> expected = dst;
        for (int y = 0; y < c.rows; ++y)
            std::copy_n(src.begin() + std::ptrdiff_t(c.srcOffset + y * srcPitch), c.rowBytes,
                        expected.begin() + std::ptrdiff_t(c.dstOffset + y * dstPitch));
        orva_ddraw::copy_rows(dst.data() + c.dstOffset, dstPitch, src.data() + c.srcOffset,
                              srcPitch, c.rowBytes, c.rows);
        EXPECT_TRUE(dst == expected) << c.name;
    }
}

}  // namespace

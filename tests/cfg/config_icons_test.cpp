// The program's icon groups 107 and 109 as the build renders them: every
// size at every colour depth, each image a PNG of the kind its depth names.
#include "config_resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <utility>

namespace {

// The zeros double as "not seen": a width still 0 at the end means that no usable IHDR was read.
struct PngHeader {
    uint32_t width = 0;
    uint32_t height = 0;
    int bitDepth = 0;
    int colourType = 0;
    uint32_t paletteEntries = 0;
    bool hasTransparency = false;
};

// The first byte is widened before its shift, since 0x80 or more shifted by 24 would not fit an
// int. The bytes 00 00 01 00 give 256.
uint32_t BigEndian(const BYTE* p) { return uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]; }

// The header and the palette chunks; false when the bytes are no PNG.
bool ReadPng(const IconImage& image, PngHeader& header)
{
    static const BYTE kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 33 bytes are the signature (8) and a whole IHDR chunk: length, kind and checksum (12) around
    // 13 bytes of data.
    if (image.png == nullptr || image.pngSize < 33) return false;
    if (!std::equal(std::begin(kSignature), std::end(kSignature), image.png)) return false;
    // Each chunk has 12 bytes around its data, so the loop goes on only while an empty chunk would
    // still fit.
    for (SIZE_T at = 8; at + 12 <= image.pngSize;) {
        uint32_t length = BigEndian(image.png + at);
        std::string kind(reinterpret_cast<const char*>(image.png + at + 4), 4);
        const BYTE* data = image.png + at + 8;
        if (at + 12 + length > image.pngSize) return false;
        if (kind == "IHDR") {
            header.width = BigEndian(data);
            header.height = BigEndian(data + 4);
            header.bitDepth = data[8];
            header.colourType = data[9];
        } else if (kind == "PLTE") {
            // A palette entry takes three bytes: 48 bytes make 16 entries.
            header.paletteEntries = length / 3;
        } else if (kind == "tRNS") {
            header.hasTransparency = true;
        } else if (kind == "IEND") {
            // Reaching IEND is the one way to succeed; data that runs out earlier returns false.
            return header.width != 0;
        }
        // The checksum is stepped over, not verified.
        at += 12 + length;
    }
    return false;
}

// (size, bits per pixel) of each image of a group.
std::set<std::pair<uint32_t, int>> Images(const IconImage* images, UINT count)
{
    std::set<std::pair<uint32_t, int>> found;
    for (UINT i = 0; i < count; ++i) {
        SCOPED_TRACE("image " + std::to_string(i));
        PngHeader png;
        if (!ReadPng(images[i], png)) {
            ADD_FAILURE() << "not a PNG";
            continue;
        }
        EXPECT_EQ(png.width, png.height);
        int bits = 0;
        // Four channels of 8 bits each make 32 bits per pixel.
        if (png.colourType == 6 && png.bitDepth == 8) {
            bits = 32;  // RGBA
        } else if (png.colourType == 3 && (png.bitDepth == 4 || png.bitDepth == 8)) {
            // In a palette image the bit depth is already the bits per pixel, and it limits the
            // palette: 4 bits allow at most 16 entries.
            bits = png.bitDepth;
            EXPECT_GE(png.paletteEntries, 2u);
            EXPECT_LE(png.paletteEntries, 1u << bits);
            EXPECT_TRUE(png.hasTransparency) << "a palette image without its transparent colour";
        } else {
            ADD_FAILURE() << "colour type " << png.colourType << " at " << png.bitDepth << " bits";
        }
        // The set would swallow a repeated image silently, so a failed insertion is reported here.
        EXPECT_TRUE(found.insert({png.width, bits}).second)
            << png.width << " at " << bits << " twice";
    }
    return found;
}

TEST(ConfigIcons, LargeIconHasEverySizeAtEveryDepth)
{
    std::set<std::pair<uint32_t, int>> expected{{256, 32}};
    // Four sizes at three depths and the single 256-pixel image make 13 in all.
    for (uint32_t size : {16u, 32u, 48u, 64u})
        for (int bits : {4, 8, 32}) expected.insert({size, bits});
    EXPECT_EQ(Images(kLargeIconImages, kLargeIconImagesCount), expected);
}

TEST(ConfigIcons, SmallIconHasSixteenPixelsAtEveryDepth)
{
    std::set<std::pair<uint32_t, int>> expected{{16, 4}, {16, 8}, {16, 32}};
    EXPECT_EQ(Images(kSmallIconImages, kSmallIconImagesCount), expected);
}

}  // namespace

// Fills through the real GDI path, pixel for pixel against the plain pixel
// rules of the test patterns.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "fill_pixel.h"
#include "gdi_test_support.h"
#include "pattern_fills.h"
#include "reference_render.h"
#include "test_palette.h"
#include "win32/gdi.h"

namespace {

// Ties everywhere: 1 and 2 are the same colour, 4 and 5 lie either side of
// (30, 30, 30) at the same distance.
const std::vector<PaletteColor> kTiedPalette = {
    {0, 0, 0, 0},    {200, 0, 0, 0},  {200, 0, 0, 0},     {0, 0, 200, 0},
    {20, 30, 30, 0}, {40, 30, 30, 0}, {255, 255, 255, 0},
};

// One DIB layout together with what the reference renderer needs to predict its bytes.
struct Format {
    const char* name;
    WORD bitCount;
    DWORD compression;
    ChannelMasks masks;  // what the fill places channels by (16 bits)
    // Set only for the 8-bit formats; null means pixels hold colours directly. It points at a
    // vector of file scope, so copies of a Format stay valid.
    const std::vector<PaletteColor>* palette;
};

const std::vector<PaletteColor> kTestPalette(testPalette.begin(), testPalette.end());

// The rgb555 row has masks although its BI_RGB header never carries them: the reference still
// needs to know where the channels go.
const Format kFormats[] = {
    {"pal8", 8, BI_RGB, {}, &kTestPalette},
    {"pal8ties", 8, BI_RGB, {}, &kTiedPalette},
    {"rgb555", 16, BI_RGB, {0x7C00, 0x03E0, 0x001F}, nullptr},
    {"bf565", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, nullptr},
    {"bf555", 16, BI_BITFIELDS, {0x7C00, 0x03E0, 0x001F}, nullptr},
    {"bf444", 16, BI_BITFIELDS, {0x0F00, 0x00F0, 0x000F}, nullptr},
    {"bfBgr565", 16, BI_BITFIELDS, {0x001F, 0x07E0, 0xF800}, nullptr},
    {"rgb24", 24, BI_RGB, {}, nullptr},
    {"rgb32", 32, BI_RGB, {}, nullptr},
    {"bf8888", 32, BI_BITFIELDS, {0xFF0000, 0x00FF00, 0x0000FF}, nullptr},
};

struct FillCase {
    Format format;
    LONG width;
    LONG height;
    bool topDown;
};

// Ten formats, two row orders and two sizes give 40 cases.
std::vector<FillCase> AllCases()
{
    std::vector<FillCase> cases;
    for (const Format& f : kFormats)
        for (bool topDown : {true, false}) {
            cases.push_back({f, 37, 11, topDown});  // odd width: rows padded at 8 and 24 bits
            cases.push_back({f, 1, 3, topDown});
        }
    return cases;
}

class GdiFill : public testing::TestWithParam<FillCase> {};

// Each fill is done twice, by GDI into the DIB and by FillReferenceRect into a plain buffer, and
// then the two are compared byte for byte. Row padding is compared too, so a write outside the
// rectangle fails the test even where no pixel shows it.
TEST_P(GdiFill, StoresTheRulePixelsAndNothingElse)
{
    const FillCase& c = GetParam();
    DibInfo info(c.width, c.topDown ? -c.height : c.height, c.format.bitCount,
                 c.format.compression);
    if (c.format.compression == BI_BITFIELDS)
        info.SetMasks(c.format.masks.red, c.format.masks.green, c.format.masks.blue);
    std::span<const PaletteColor> palette;
    if (c.format.palette != nullptr) {
        palette = *c.format.palette;
        // Zero stands for the full 256 entries at 8 bits; the tied palette stores its real size,
        // 7.
        info.header().biClrUsed = static_cast<DWORD>(palette.size() == 256 ? 0 : palette.size());
        for (size_t i = 0; i < palette.size(); ++i)
            info.SetColor(static_cast<int>(i), palette[i].red, palette[i].green, palette[i].blue);
    }

    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    // At width 37 and 24 bits a row has 111 bytes of pixels and a stride of 112.
    const size_t stride = (static_cast<size_t>(c.width) * c.format.bitCount + 31) / 32 * 4;
    const size_t size = stride * c.height;
    const std::vector<std::uint8_t> zeros(size, 0);
    // The expected buffer also starts at zero, so bytes that no fill touches can match only if the
    // section does.
    ASSERT_EQ(std::memcmp(bits, zeros.data(), size), 0) << "bits start at zero";

    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ kept = SelectObject(dc, dib);

    std::vector<std::uint8_t> expected(size, 0);
    // The image refers to the storage of expected, so that vector must not be resized while fills
    // are running.
    const PixelImage reference{expected.data(),
                               static_cast<std::uint32_t>(c.width),
                               static_cast<std::uint32_t>(c.height),
                               stride,
                               c.format.bitCount,
                               c.format.masks,
                               palette};
    // Takes one rectangle through both paths. FillRect must report success even when the rectangle
    // is empty or wholly clipped, and the brush must be deletable straight after use.
    auto fill = [&](PatternRect r, std::uint32_t colour) {
        HBRUSH brush = CreateSolidBrush(colour);
        const RECT rect{r.left, r.top, r.right, r.bottom};
        EXPECT_NE(FillRect(dc, &rect, brush), 0);
        EXPECT_TRUE(DeleteObject(brush));
        FillReferenceRect(reference, r, colour);
    };
    // The flip test's own fills, then what must be clipped or ignored.
    ForEachColorBandFill(static_cast<std::uint32_t>(c.width), static_cast<std::uint32_t>(c.height),
                         fill);
    // Clips to columns 0 and 1 of the top row, or just column 0 at width 1. In the tied palette
    // this grey is the halfway colour.
    fill({-5, -5, 2, 1}, RGB(30, 30, 30));
    // Only the last column of the bottom two rows is inside: at 37x11, column 36 of rows 9 and 10.
    fill({c.width - 1, c.height - 2, c.width + 9, c.height + 9}, RGB(200, 10, 250));
    fill({3, 1, 3, 9}, RGB(255, 255, 255));                  // empty: no columns
    fill({6, 2, 4, 9}, RGB(255, 255, 255));                  // right before left
    fill({c.width, 0, c.width + 4, 2}, RGB(255, 255, 255));  // wholly outside
    // One full-width row in the middle, row 5 of 11 or row 1 of 3, drawn last so it covers the
    // colour bands there.
    fill({0, c.height / 2, c.width, c.height / 2 + 1}, RGB(20, 30, 30));

    // Bottom-up DIBs keep picture row 0 as the last row in memory.
    std::vector<std::uint8_t> actual(size);
    for (LONG y = 0; y < c.height; ++y) {
        // The reference is always in picture order, so the DIB is turned to match it and one
        // comparison serves both row orders.
        const LONG memoryRow = c.topDown ? y : c.height - 1 - y;
        std::memcpy(actual.data() + y * stride,
                    static_cast<std::uint8_t*>(bits) + memoryRow * stride, stride);
    }
    // Compared byte by byte so that a failure names the first wrong row and offset.
    for (size_t i = 0; i < size; ++i)
        ASSERT_EQ(actual[i], expected[i])
            << "row " << i / stride << " byte " << i % stride << " of " << stride;

    // SelectObject returns what was selected until now, which must still be the DIB. Swapping it
    // out also lets DeleteObject succeed below.
    EXPECT_EQ(SelectObject(dc, kept), dib);
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteObject(dib));
}

INSTANTIATE_TEST_SUITE_P(EveryDepthAndLayout, GdiFill, testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             // GoogleTest wants unique names of letters, digits and underscores,
                             // for example pal8tiesBottomUp37x11.
                             const FillCase& c = info.param;
                             return std::string(c.format.name) +
                                    (c.topDown ? "TopDown" : "BottomUp") + std::to_string(c.width) +
                                    "x" + std::to_string(c.height);
                         });

// The tie rule pinned on its own, so the layer and the reference cannot
// agree on a wrong one.
TEST(GdiFillPalette, TakesTheNearestColourAndTheLowerIndexOnATie)
{
    // One row of four 8-bit pixels fills exactly one 4-byte stride, so byte i is pixel i.
    DibInfo info(4, -1, 8);
    info.header().biClrUsed = static_cast<DWORD>(kTiedPalette.size());
    for (size_t i = 0; i < kTiedPalette.size(); ++i)
        info.SetColor(static_cast<int>(i), kTiedPalette[i].red, kTiedPalette[i].green,
                      kTiedPalette[i].blue);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ kept = SelectObject(dc, dib);

    // RGB(30, 30, 30) is 10 away in red from both entry 4 and entry 5, so the lower index wins.
    // One step more red makes that 11 against 9, and entry 5 wins.
    const struct {
        COLORREF colour;
        BYTE index;
    } rows[] = {
        {RGB(200, 0, 0), 1},   // equal to 1 and 2
        {RGB(190, 5, 5), 1},   // nearest to 1 and 2
        {RGB(30, 30, 30), 4},  // halfway between 4 and 5
        {RGB(31, 30, 30), 5}, {RGB(0, 0, 0), 0}, {RGB(10, 10, 150), 3}, {RGB(250, 250, 250), 6},
    };
    for (const auto& row : rows) {
        HBRUSH brush = CreateSolidBrush(row.colour);
        const RECT all{0, 0, 4, 1};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        // Checks the first and last pixel. Each fill covers the whole row, so nothing needs
        // clearing between colours.
        EXPECT_EQ(static_cast<BYTE*>(bits)[0], row.index) << std::hex << row.colour;
        EXPECT_EQ(static_cast<BYTE*>(bits)[3], row.index);
    }
    SelectObject(dc, kept);
    DeleteDC(dc);
    DeleteObject(dib);
}

// A 32-bit DIB with its own masks places the channels by them.
TEST(GdiFillMasks, ThirtyTwoBitFieldsInBlueGreenRedOrder)
{
    DibInfo info(2, -2, 32, BI_BITFIELDS);
    // Red sits in the lowest byte here, so RGB(0x12, 0x34, 0x56) is stored as 0x12 + 0x3400 +
    // 0x560000 = 0x00563412.
    info.SetMasks(0x000000FF, 0x0000FF00, 0x00FF0000);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ kept = SelectObject(dc, dib);
    HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));
    // Right and bottom are excluded, so this is the single pixel (1, 1). With two words to a row
    // it is word 1 * 2 + 1 = 3, and word 0 must stay zero.
    const RECT one{1, 1, 2, 2};
    FillRect(dc, &one, brush);
    const auto* words = static_cast<const std::uint32_t*>(bits);
    EXPECT_EQ(words[3], 0x00563412u);
    EXPECT_EQ(words[0], 0u);
    DeleteObject(brush);
    SelectObject(dc, kept);
    DeleteDC(dc);
    DeleteObject(dib);
}

}  // namespace

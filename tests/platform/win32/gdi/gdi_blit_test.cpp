// BitBlt, StretchBlt and PatBlt, byte for byte against the documented
// boolean definition of each raster operation.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "gdi_draw_fixture.h"

namespace {

// One byte each of the pattern, source and destination.
struct Bits {
    unsigned p, s, d;
};

// One raster operation and its model. usesSource decides whether BitBlt gets a source DC or null,
// and whether the PatBlt round runs; PATPAINT counts as using the source because its definition
// includes it.
struct Rop {
    const char* name;
    DWORD code;
    bool usesSource;
    unsigned (*op)(Bits);  // the low byte counts
};

// GoogleTest finds this overload by argument lookup and prints the operation's name for a
// parameter instead of its raw bytes.
void PrintTo(const Rop& rop, std::ostream* out) { *out << rop.name; }

// Each written out from its documented definition.
const Rop kRops[] = {
    {"SRCCOPY", SRCCOPY, true, [](Bits b) { return b.s; }},
    {"SRCPAINT", SRCPAINT, true, [](Bits b) { return b.s | b.d; }},
    {"SRCAND", SRCAND, true, [](Bits b) { return b.s & b.d; }},
    {"SRCINVERT", SRCINVERT, true, [](Bits b) { return b.s ^ b.d; }},
    {"SRCERASE", SRCERASE, true, [](Bits b) { return b.s & ~b.d; }},
    {"NOTSRCCOPY", NOTSRCCOPY, true, [](Bits b) { return ~b.s; }},
    {"NOTSRCERASE", NOTSRCERASE, true, [](Bits b) { return ~(b.s | b.d); }},
    {"MERGECOPY", MERGECOPY, true, [](Bits b) { return b.p & b.s; }},
    {"MERGEPAINT", MERGEPAINT, true, [](Bits b) { return ~b.s | b.d; }},
    {"PATCOPY", PATCOPY, false, [](Bits b) { return b.p; }},
    {"PATPAINT", PATPAINT, true, [](Bits b) { return b.p | ~b.s | b.d; }},
    {"PATINVERT", PATINVERT, false, [](Bits b) { return b.p ^ b.d; }},
    {"DSTINVERT", DSTINVERT, false, [](Bits b) { return ~b.d; }},
    {"BLACKNESS", BLACKNESS, false, [](Bits) { return 0u; }},
    {"WHITENESS", WHITENESS, false, [](Bits) { return 0xFFu; }},
};

// The brush every case paints with, and its pixel's bytes in each format.
constexpr COLORREF kBrushColor = RGB(0x12, 0x34, 0x56);
// Gives the brush pixel as it lies in memory, low byte first. In 5-6-5 the channels 0x12, 0x34,
// 0x56 narrow to 2, 13 and 10, which pack to 0x11AA and so to the bytes AA, 11. In 5-5-5 green
// narrows to 6 and the pixel is 0x08CA.
std::vector<std::uint8_t> BrushBytes(const DrawFormat& format)
{
    switch (format.bitCount) {
    // At 8 bits the operations combine table indexes, not colours, so the brush counts as its
    // index.
    case 8: return {11};  // its entry in the table
    case 16:
        return format.compression == BI_BITFIELDS ? std::vector<std::uint8_t>{0xAA, 0x11}   // 5-6-5
                                                  : std::vector<std::uint8_t>{0xCA, 0x08};  // 5-5-5
    case 24: return {0x56, 0x34, 0x12};
    default: return {0x56, 0x34, 0x12, 0x00};
    }
}

// The seed fixes the sequence, so a failure repeats with the same bytes on the next run.
void FillRandom(const DibDc& dib, unsigned seed)
{
    std::mt19937 random(seed);
    for (std::size_t i = 0; i < dib.size(); ++i) dib.bits()[i] = std::uint8_t(random());
}

// A blit's target and where its source starts. For "corner", x -2 and y -1 cut two columns and one
// row, so destination pixel (0, 0) must show source pixel (5, 3): 0 + 2 + 3 across and 0 + 1 + 2
// down.
struct Placement {
    const char* name;
    int x, y, width, height, sourceX, sourceY;
};
// Inside, and over the destination's top-left corner.
const Placement kPlacements[] = {{"inside", 2, 1, 9, 4, 3, 2}, {"corner", -2, -1, 9, 4, 3, 2}};

using RopCase = std::tuple<DrawFormat, bool, Rop>;
class GdiRop : public testing::TestWithParam<RopCase> {};

// Predicts the destination byte by byte from a snapshot taken before the call, then compares whole
// rows with their padding. A write outside the rectangle therefore fails just like a wrong result
// inside it.
TEST_P(GdiRop, CombinesEachByteAsDefinedAndTouchesNothingElse)
{
    const auto& [format, topDown, rop] = GetParam();
    constexpr LONG kWidth = 13, kHeight = 7;  // odd: padded rows at 8, 16 and 24 bits
    const std::vector<std::uint8_t> brush = BrushBytes(format);
    for (const Placement& at : kPlacements)
        for (int call = 0; call < 3; ++call) {
            // BitBlt from a source of the other row order, of the same, PatBlt.
            const bool patBlt = call == 2;
            // PatBlt takes no source DC, so operations that need one are left to BitBlt.
            if (patBlt && rop.usesSource) continue;
            SCOPED_TRACE(std::string(at.name) + (patBlt ? " PatBlt" : " BitBlt") +
                         (call == 1 ? " same order" : ""));
            DibDc dest(format, kWidth, kHeight, topDown);
            // At 12 by 9 the source holds every pixel both placements ask for: columns up to 11
            // and rows up to 5. Clipping against the source therefore plays no part here.
            DibDc source(format, 12, 9, call == 1 ? topDown : !topDown);
            ASSERT_TRUE(dest.ok() && source.ok());
            // Different seeds keep source and destination apart, so an operation that mixes them
            // up shows.
            FillRandom(dest, 1);
            FillRandom(source, 2);
            const std::vector<std::uint8_t> before(dest.bits(), dest.bits() + dest.size());
            HBRUSH pattern = CreateSolidBrush(kBrushColor);
            HGDIOBJ oldBrush = SelectObject(dest.dc, pattern);

            // Operations without a source get a null source DC, which BitBlt must accept for them.
            const BOOL done = patBlt ? PatBlt(dest.dc, at.x, at.y, at.width, at.height, rop.code)
                                     : BitBlt(dest.dc, at.x, at.y, at.width, at.height,
                                              rop.usesSource ? source.dc : nullptr, at.sourceX,
                                              at.sourceY, rop.code);
            EXPECT_TRUE(done);

            const std::size_t bpp = dest.bytesPerPixel();
            for (LONG y = 0; y < kHeight; ++y)
                for (std::size_t byte = 0; byte < dest.stride(); ++byte) {
                    // Padding bytes map to columns at or past kWidth and so count as outside. At
                    // 24 bits a row has 39 pixel bytes and one of padding; byte 39 / 3 gives
                    // column 13.
                    const LONG x = LONG(byte / bpp);
                    std::uint8_t* got = dest.row(y) + byte;
                    // The offset from the start of the bits finds the same byte in the snapshot,
                    // whichever way the rows are stored.
                    const std::size_t offset = std::size_t(got - dest.bits());
                    std::uint8_t want = before[offset];
                    const bool inside = x < kWidth && x >= at.x && x < at.x + at.width &&
                                        y >= at.y && y < at.y + at.height;
                    if (inside) {
                        const std::uint8_t s =
                            source.pixel(x - at.x + at.sourceX, y - at.y + at.sourceY)[byte % bpp];
                        // The models compute in unsigned, where ~ also sets the high bits: ~0x0F
                        // is 0xFFFFFFF0. The cast keeps 0xF0, the byte to compare.
                        want = static_cast<std::uint8_t>(rop.op({brush[byte % bpp], s, want}));
                    }
                    ASSERT_EQ(*got, want) << "x " << x << " y " << y << " byte " << byte % bpp;
                }
            // The brush must leave the DC before it is deleted, since a GDI object should not be
            // deleted while selected.
            SelectObject(dest.dc, oldBrush);
            DeleteObject(pattern);
        }
}

INSTANTIATE_TEST_SUITE_P(EveryDepth, GdiRop,
                         testing::Combine(testing::ValuesIn(kDrawFormats), testing::Bool(),
                                          testing::ValuesIn(kRops)),
                         [](const auto& info) {
                             // GoogleTest needs a unique name for each case, made of letters,
                             // digits and underscores, so format, row order and operation are
                             // joined without separators.
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "TopDown" : "BottomUp") +
                                    std::get<2>(info.param).name;
                         });

// Between formats a blit carries colours: each format holds the exact ones.
TEST(GdiBlitFormats, SourceCopyKeepsColoursBetweenDepths)
{
    for (const DrawFormat& from : kDrawFormats)
        for (const DrawFormat& to : kDrawFormats) {
            SCOPED_TRACE(std::string(from.name) + " to " + to.name);
            // The source is top-down and the destination bottom-up, so the copy has to turn the
            // row order as well as change the depth.
            DibDc source(from, kExactColors, 2, true);
            DibDc dest(to, kExactColors + 2, 3, false);
            ASSERT_TRUE(source.ok() && dest.ok());
            for (int i = 0; i < kExactColors; ++i) {
                SetPixel(source.dc, i, 0, kTableColors[i]);
                // The second row runs backwards, so swapped rows cannot pass unnoticed.
                SetPixel(source.dc, i, 1, kTableColors[kExactColors - 1 - i]);
            }
            dest.Fill(RGB(255, 255, 255));
            ASSERT_TRUE(BitBlt(dest.dc, 1, 1, kExactColors, 2, source.dc, 0, 0, SRCCOPY));
            for (int i = 0; i < kExactColors; ++i) {
                EXPECT_EQ(GetPixel(dest.dc, 1 + i, 1), kTableColors[i]) << i;
                EXPECT_EQ(GetPixel(dest.dc, 1 + i, 2), kTableColors[kExactColors - 1 - i]) << i;
            }
            // The picture starts at (1, 1), so the pixels just left of it and just above it must
            // keep the white fill.
            EXPECT_EQ(GetPixel(dest.dc, 0, 1), RGB(255, 255, 255));
            EXPECT_EQ(GetPixel(dest.dc, 1, 0), RGB(255, 255, 255));
        }
}

// The pixel of colour (r, g, b) in a format of direct colours, and back:
// channels narrow by dropping low bits and widen by repeating theirs.
struct Direct {
    // The format's masks and the shift and bits arrays describe the same channels and must agree:
    // a red mask of 0xF800 means shift 11 and 5 bits. The expected values come from shift and bits
    // alone.
    DrawFormat format;
    int shift[3], bits[3];  // red, green, blue
};
const Direct kDirect[] = {
    {kRgb565, {11, 5, 0}, {5, 6, 5}},
    {kRgb555, {10, 5, 0}, {5, 5, 5}},
    {{"bgr565", 16, BI_BITFIELDS, {0x001F, 0x07E0, 0xF800}}, {0, 5, 11}, {5, 6, 5}},
    {kRgb24, {16, 8, 0}, {8, 8, 8}},
    {kRgb32, {16, 8, 0}, {8, 8, 8}},
    {{"bgr32", 32, BI_BITFIELDS, {0x0000FF, 0x00FF00, 0xFF0000}}, {0, 8, 16}, {8, 8, 8}},
};

// Repeats the channel's bits downwards until 8 are filled. For 5 bits and v = 22, the first round
// gives 22 << 3 = 176 and the second 22 >> 2 = 5, together 181. The highest value, 31, becomes
// 255, and an 8-bit channel passes through unchanged.
unsigned Widen(unsigned v, int bits)
{
    unsigned wide = 0;
    for (int at = 8 - bits; at > -bits; at -= bits) wide |= at >= 0 ? v << at : v >> -at;
    return wide & 0xFF;
}

// Each channel is widened to 8 bits and then cut to the target's width. Green 33 of 6 bits widens
// to 134, and 134 >> 3 gives 16 in 5 bits. Bits outside the target's channels stay zero, because
// out starts at zero.
std::uint32_t Convert(const Direct& from, const Direct& to, std::uint32_t raw)
{
    std::uint32_t out = 0;
    for (int c = 0; c < 3; ++c) {
        const unsigned channel =
            Widen((raw >> from.shift[c]) & ((1u << from.bits[c]) - 1), from.bits[c]);
        out |= (channel >> (8 - to.bits[c])) << to.shift[c];
    }
    return out;
}

TEST(GdiBlitFormats, EveryPixelConvertsByTheChannelRules)
{
    constexpr LONG kW = 21, kH = 5;
    // Both loops must take references: the test tells a copy within one format from a conversion
    // by comparing the addresses of from and to.
    for (const Direct& from : kDirect)
        for (const Direct& to : kDirect)
            for (bool sameOrder : {true, false}) {
                SCOPED_TRACE(std::string(from.format.name) + " to " + to.format.name +
                             (sameOrder ? "" : " other order"));
                DibDc source(from.format, kW, kH, true);
                // Two extra columns and one extra row leave a border on the left, right and top,
                // where the destination must keep its old pixels.
                DibDc dest(to.format, kW + 2, kH + 1, sameOrder);
                ASSERT_TRUE(source.ok() && dest.ok());
                // Random bytes also set the bits that no channel uses. Those must survive within a
                // format and come out zero after a conversion.
                FillRandom(source, 7);
                FillRandom(dest, 8);
                const std::vector<std::uint8_t> before(dest.bits(), dest.bits() + dest.size());
                ASSERT_TRUE(BitBlt(dest.dc, 1, 1, kW, kH, source.dc, 0, 0, SRCCOPY));
                const std::size_t in = source.bytesPerPixel(), out = dest.bytesPerPixel();
                for (LONG y = 0; y < kH + 1; ++y)
                    for (LONG x = 0; x < kW + 2; ++x) {
                        std::uint32_t got = 0, want = 0;
                        // Copies only the pixel's own bytes into a zeroed word. This works for 2,
                        // 3 and 4 bytes, and a 3-byte pixel needs no alignment.
                        std::memcpy(&got, dest.pixel(x, y), out);
                        if (x >= 1 && x <= kW && y >= 1) {
                            std::uint32_t raw = 0;
                            std::memcpy(&raw, source.pixel(x - 1, y - 1), in);
                            // Within a format every bit goes across, unused ones too.
                            want = &from == &to ? raw : Convert(from, to, raw);
                        } else {
                            std::memcpy(&want, before.data() + (dest.pixel(x, y) - dest.bits()),
                                        out);
                        }
                        ASSERT_EQ(got, want) << "x " << x << " y " << y;
                    }
            }
}

// Between formats the source is converted first; the operation then
// combines the destination's own pixel bits.
TEST(GdiBlitFormats, RasterOperationsCombineTheConvertedSource)
{
    DibDc source(kPal8, 3, 1, false);
    DibDc dest(kRgb32, 3, 1, true);
    SetPixel(source.dc, 0, 0, RGB(255, 0, 0));
    SetPixel(source.dc, 1, 0, RGB(64, 32, 16));
    SetPixel(source.dc, 2, 0, RGB(0x12, 0x34, 0x56));
    dest.Fill(RGB(0x0F, 0xF0, 0x3C));
    // The 8-bit source must be looked up in its table before the XOR. For the first pixel red is
    // 0xFF ^ 0x0F = 0xF0, while green and blue, XORed with 0, keep the destination's values.
    ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 3, 1, source.dc, 0, 0, SRCINVERT));
    EXPECT_EQ(GetPixel(dest.dc, 0, 0), RGB(0xFF ^ 0x0F, 0xF0, 0x3C));
    EXPECT_EQ(GetPixel(dest.dc, 1, 0), RGB(64 ^ 0x0F, 32 ^ 0xF0, 16 ^ 0x3C));
    EXPECT_EQ(GetPixel(dest.dc, 2, 0), RGB(0x12 ^ 0x0F, 0x34 ^ 0xF0, 0x56 ^ 0x3C));
    // Stretched the same way.
    DibDc wide(kRgb32, 6, 2, false);
    wide.Fill(RGB(0x0F, 0xF0, 0x3C));
    // Each source pixel covers two columns and both rows, so column 1 shows source pixel 0 and
    // column 5 shows pixel 2.
    ASSERT_TRUE(StretchBlt(wide.dc, 0, 0, 6, 2, source.dc, 0, 0, 3, 1, SRCAND));
    EXPECT_EQ(GetPixel(wide.dc, 1, 1), RGB(0x0F, 0, 0));
    EXPECT_EQ(GetPixel(wide.dc, 5, 0), RGB(0x12 & 0x0F, 0x34 & 0xF0, 0x56 & 0x3C));
}

// A picture whose pixel (x, y) has colour kTableColors[(x + 3 * y) % 8].
COLORREF Cell(int x, int y) { return kTableColors[(x + 3 * y) % kExactColors]; }

// Sizes for one StretchBlt call and the mapping it must follow. The two functions take coordinates
// relative to the drawn picture's top-left corner, not to the bitmap.
struct StretchCase {
    const char* name;
    int destWidth, destHeight;  // signed: a sign against the source's mirrors
    int sourceWidth, sourceHeight;
    // The source pixel destination pixel (x, y) shows.
    int (*sourceX)(int x);
    int (*sourceY)(int y);
};

// The centre of a destination pixel picks the source pixel. When halving, destination pixel 0 has
// its centre at 0.5, which scales to 1.0 and picks source pixel 1, hence 2 * x + 1. A mirrored
// axis counts down from its last pixel, as in 3 - x for four columns.
const StretchCase kStretches[] = {
    {"same", 4, 3, 4, 3, [](int x) { return x; }, [](int y) { return y; }},
    {"double", 8, 6, 4, 3, [](int x) { return x / 2; }, [](int y) { return y / 2; }},
    {"tripleWide", 12, 3, 4, 3, [](int x) { return x / 3; }, [](int y) { return y; }},
    {"halve", 2, 3, 4, 6, [](int x) { return 2 * x + 1; }, [](int y) { return 2 * y + 1; }},
    {"mirrorX", -4, 3, 4, 3, [](int x) { return 3 - x; }, [](int y) { return y; }},
    {"mirrorYDouble", 8, 6, 4, -3, [](int x) { return x / 2; }, [](int y) { return 2 - y / 2; }},
};

TEST(GdiStretch, EachDestinationPixelShowsTheSourcePixelUnderItsCentre)
{
    for (const DrawFormat& format : {kPal8, kRgb565, kRgb24, kRgb32})
        for (const StretchCase& c : kStretches) {
            SCOPED_TRACE(std::string(format.name) + " " + c.name);
            DibDc source(format, 6, 6, false);
            DibDc dest(format, 14, 8, true);
            ASSERT_TRUE(source.ok() && dest.ok());
            for (int y = 0; y < 6; ++y)
                for (int x = 0; x < 6; ++x) SetPixel(source.dc, x, y, Cell(x, y));
            dest.Fill(RGB(128, 128, 128));
            // The grey is read back because a format may hold only a nearby colour.
            const COLORREF backdrop = GetPixel(dest.dc, 0, 0);
            // A negative width spans the columns left of x: start one past the picture.
            const int left = c.destWidth < 0 ? 1 - c.destWidth : 1;
            // A negative source height reads the rows above the start: starting at 3 with height
            // -3 takes rows 2, 1 and 0.
            const int sourceTop = c.sourceHeight < 0 ? -c.sourceHeight : 0;
            ASSERT_TRUE(StretchBlt(dest.dc, left, 1, c.destWidth, c.destHeight, source.dc, 0,
                                   sourceTop, c.sourceWidth, c.sourceHeight, SRCCOPY));
            const int width = std::abs(c.destWidth), height = std::abs(c.destHeight);
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 14; ++x) {
                    // With left and sourceTop adjusted for the signs, every case lands at (1, 1),
                    // so one test of the bounds serves mirrored and plain cases.
                    const bool inside = x >= 1 && x < 1 + width && y >= 1 && y < 1 + height;
                    const COLORREF want =
                        inside ? Cell(c.sourceX(x - 1), c.sourceY(y - 1)) : backdrop;
                    ASSERT_EQ(GetPixel(dest.dc, x, y), want) << "x " << x << " y " << y;
                }
        }
}

// Rows and columns the source lacks leave the destination as it was.
TEST(GdiBlitClipping, SourceOutsideItsBitmapLeavesTheDestination)
{
    DibDc source(kRgb32, 4, 4, true);
    DibDc dest(kRgb32, 8, 8, false);
    source.Fill(RGB(255, 0, 0));
    dest.Fill(RGB(0, 0, 255));
    ASSERT_TRUE(BitBlt(dest.dc, 0, 0, 8, 8, source.dc, -2, 1, SRCCOPY));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Destination x reads source x - 2 and y reads y + 1. The 4 by 4 source has these only
            // for x from 2 to 5 and y from 0 to 2.
            const bool copied = x >= 2 && x < 6 && y < 3;
            EXPECT_EQ(GetPixel(dest.dc, x, y), copied ? RGB(255, 0, 0) : RGB(0, 0, 255))
                << x << "," << y;
        }
}

// A blit within one bitmap reads what was there before it started.
TEST(GdiBlitOverlap, ScrollingWithinOneBitmapMovesTheOldPicture)
{
    // Moves in opposite directions are needed because a fixed copy order can pass one and fail the
    // other. With dy = 2, rows 2 to 4 go to rows 4 to 6; copying from the top would overwrite row
    // 4 before reading it.
    const struct {
        int dx, dy;
    } moves[] = {{0, 2}, {0, -2}, {3, 0}, {-2, 0}, {2, 1}, {-1, -2}};
    for (const auto& move : moves) {
        SCOPED_TRACE(std::to_string(move.dx) + "," + std::to_string(move.dy));
        DibDc dib(kRgb24, 9, 7, false);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x) SetPixel(dib.dc, x, y, Cell(x, y));
        ASSERT_TRUE(BitBlt(dib.dc, 2 + move.dx, 2 + move.dy, 4, 3, dib.dc, 2, 2, SRCCOPY));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(GetPixel(dib.dc, 2 + move.dx + x, 2 + move.dy + y), Cell(2 + x, 2 + y));
    }
}

// Mixes refused calls with calls that succeed but have nothing to draw. One fill before them and
// one scan after them show that no call changed a pixel.
TEST(GdiBlitErrors, RefusesWhatItCannotDrawAndChangesNothing)
{
    DibDc dest(kRgb32, 4, 4, true);
    DibDc source(kRgb32, 4, 4, true);
    dest.Fill(RGB(1, 2, 3));
    HDC window = GetDC(nullptr);
    EXPECT_FALSE(BitBlt(dest.dc, 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));  // needs a source
    EXPECT_FALSE(BitBlt(dest.dc, 0, 0, 4, 4, window, 0, 0, SRCCOPY));   // not drawn into here
    EXPECT_FALSE(BitBlt(window, 0, 0, 4, 4, source.dc, 0, 0, SRCCOPY));
    // A bitmap handle passed as a DC must be refused by its kind.
    EXPECT_FALSE(BitBlt(reinterpret_cast<HDC>(dest.dib), 0, 0, 4, 4, source.dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(PatBlt(dest.dc, 0, 0, 4, 4, SRCCOPY));
    // An empty source cannot be stretched, so this fails, while the empty destination in the next
    // call succeeds.
    EXPECT_FALSE(StretchBlt(dest.dc, 0, 0, 4, 4, source.dc, 0, 0, 0, 4, SRCCOPY));
    EXPECT_TRUE(BitBlt(dest.dc, 0, 0, 0, 4, source.dc, 0, 0, SRCCOPY));  // empty: nothing to do
    EXPECT_TRUE(PatBlt(dest.dc, 9, 9, 4, 4, BLACKNESS));                 // wholly outside
    // Far-off coordinates and sizes neither overflow nor reach the bitmap.
    EXPECT_TRUE(PatBlt(dest.dc, INT32_MIN, INT32_MIN, -5, -5, BLACKNESS));
    // The right edge, INT32_MAX + INT32_MAX, does not fit in 32 bits; a wrapped sum could seem to
    // reach the bitmap.
    EXPECT_TRUE(PatBlt(dest.dc, INT32_MAX, 0, INT32_MAX, 4, BLACKNESS));
    // The destination starts at column 4, just past the 4-column bitmap, so nothing may be drawn.
    // The source width INT32_MIN has no positive counterpart in 32 bits, which tests how its size
    // is taken.
    EXPECT_TRUE(
        StretchBlt(dest.dc, 4, 0, INT32_MAX, 4, source.dc, INT32_MAX, 0, INT32_MIN, 4, SRCCOPY));
    ReleaseDC(nullptr, window);
    // BLACKNESS that reached the bitmap would leave black pixels here in place of the fill.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(GetPixel(dest.dc, x, y), RGB(1, 2, 3));
}

}  // namespace

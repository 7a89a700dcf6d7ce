// Text through Pango on 16 and 8-bit DIBs. Which pixels a glyph covers is
// the toolkit's; what is checked is what the calls promise: the extent
// holds the ink, the colours are the DC's, clipping and background modes
// leave alone what they should.
#include <gtest/gtest.h>

#include <string>

#include "gdi_draw_fixture.h"

namespace {

// Draws short strings on small bitmaps and judges the result by counting pixels, since exact glyph
// shapes are left open. The GdiText fixture paints the bitmap white and selects a font, red text
// and blue background; a test then draws, and Look boxes whatever is no longer white while
// CountColor counts one colour in a rectangle. The extent the DC reports for a string gives the
// cell that the ink is held against. The later tests work without the fixture and cover font
// heights, measuring, stock objects, font lifetime and the DC's text settings.
constexpr LONG kWidth = 160, kHeight = 48;
const std::u16string kText = u"Score 1230 Wg";

COLORREF kWhite = RGB(255, 255, 255), kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255),
         kGreen = RGB(0, 255, 0);

// The box around every pixel that is not `background`, and how many pixels
// have each of a few colours.
struct Survey {
    // Starts inside out, so the first changed pixel sets all four edges through min and max. If
    // nothing changed it stays that way and Within accepts it, which is why tests that use Within
    // also check a pixel count.
    RECT ink{kWidth, kHeight, 0, 0};
    int changed = 0;
    int count(COLORREF) const;
};

Survey Look(const DibDc& dib, COLORREF background)
{
    Survey s;
    for (LONG y = 0; y < kHeight; ++y)
        for (LONG x = 0; x < kWidth; ++x) {
            if (GetPixel(dib.dc, x, y) == background) continue;
            ++s.changed;
            // Right and bottom lie one past the pixel, as in other RECTs, so the box can be
            // compared with a cell directly.
            s.ink = {std::min(s.ink.left, x), std::min(s.ink.top, y), std::max(s.ink.right, x + 1),
                     std::max(s.ink.bottom, y + 1)};
        }
    return s;
}

// The box may reach past the bitmap: GetPixel gives CLR_INVALID there, which equals none of the
// colours counted.
int CountColor(const DibDc& dib, const RECT& box, COLORREF color)
{
    int n = 0;
    for (LONG y = box.top; y < box.bottom; ++y)
        for (LONG x = box.left; x < box.right; ++x) n += GetPixel(dib.dc, x, y) == color;
    return n;
}

bool Within(const RECT& inner, const RECT& outer)
{
    // Shared edges count as inside, since both rectangles exclude their right and bottom.
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Show(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" +
           std::to_string(r.right) + "," + std::to_string(r.bottom) + ")";
}

class GdiText : public testing::TestWithParam<DrawFormat> {
protected:
    void SetUp() override
    {
        // The 8-bit bitmap is top-down and the 16-bit one bottom-up, so the two parameters also
        // cover both row orders.
        dib_ = std::make_unique<DibDc>(GetParam(), kWidth, kHeight, GetParam().bitCount == 8);
        ASSERT_TRUE(dib_->ok());
        // White differs from the text and background colours set below, so a pixel that is not
        // white was drawn by the test.
        dib_->Fill(kWhite);
        font_ = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_SWISS, u"DejaVu Sans");
        ASSERT_NE(font_, nullptr);
        oldFont_ = SelectObject(dc(), font_);
        SetTextColor(dc(), kRed);
        SetBkColor(dc(), kBlue);
    }
    void TearDown() override
    {
        // The font must leave the DC before DeleteObject accepts it, and the DC is still alive
        // here because dib_ is destroyed after TearDown.
        SelectObject(dc(), oldFont_);
        EXPECT_TRUE(DeleteObject(font_));
    }
    HDC dc() const { return dib_->dc; }
    SIZE Extent(const std::u16string& text) const
    {
        // Negative start values keep an extent the call did not fill in from passing for an empty
        // one.
        SIZE size{-1, -1};
        EXPECT_TRUE(GetTextExtentPoint32W(dc(), text.data(), int(text.size()), &size));
        return size;
    }

    std::unique_ptr<DibDc> dib_;
    HFONT font_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
};

TEST_P(GdiText, TransparentTextInksOnlyInsideItsExtentInTheTextColour)
{
    SetBkMode(dc(), TRANSPARENT);
    const SIZE extent = Extent(kText);
    // These minimums stop the checks below from passing on a degenerate extent.
    ASSERT_GT(extent.cx, 60);
    ASSERT_GE(extent.cy, 16);
    ASSERT_TRUE(TextOutW(dc(), 10, 8, kText.data(), int(kText.size())));
    const Survey s = Look(*dib_, kWhite);
    // The point given to TextOutW is the top left corner of the cell, not the baseline.
    const RECT cell{10, 8, 10 + extent.cx, 8 + extent.cy};
    ASSERT_GT(s.changed, 50);
    EXPECT_TRUE(Within(s.ink, cell)) << Show(s.ink) << " outside " << Show(cell);
    // The ink spans the text: from its first letter to its last, cap to descender.
    EXPECT_LE(s.ink.left, cell.left + 3);
    EXPECT_GE(s.ink.right, cell.right - 4);
    EXPECT_GT(s.ink.bottom - s.ink.top, extent.cy / 2);
    // Pure red is counted apart from s.changed because smoothed glyph edges may have other shades
    // at 16 bits.
    EXPECT_GT(CountColor(*dib_, cell, kRed), 30);
    EXPECT_EQ(CountColor(*dib_, cell, kBlue), 0) << "no background in transparent mode";
}

TEST_P(GdiText, OpaqueTextFillsItsCellWithTheBackground)
{
    // The return value is the mode before the call, so this also checks that a new DC starts out
    // opaque.
    EXPECT_EQ(SetBkMode(dc(), OPAQUE), OPAQUE);
    const SIZE extent = Extent(kText);
    ASSERT_TRUE(TextOutW(dc(), 5, 20, kText.data(), int(kText.size())));
    const RECT cell{5, 20, 5 + extent.cx, 20 + extent.cy};
    const Survey s = Look(*dib_, kWhite);
    // Equality needs two things at once: no pixel of the cell stayed white, and none outside it
    // changed. It also needs the cell to fit on the bitmap, which from (5, 20) leaves 155 by 28
    // pixels.
    EXPECT_EQ(s.changed, extent.cx * extent.cy) << "the whole cell and nothing else";
    EXPECT_TRUE(Within(s.ink, cell)) << Show(s.ink);
    EXPECT_GT(CountColor(*dib_, cell, kBlue), extent.cx * extent.cy / 2);
    EXPECT_GT(CountColor(*dib_, cell, kRed), 30);
}

TEST_P(GdiText, ClippedTextLeavesEverythingOutsideTheRectangle)
{
    SetBkMode(dc(), OPAQUE);
    const SIZE extent = Extent(kText);
    // The text starts at (12, 6), left of and above this rectangle, and being half the extent in
    // size it ends before the text does. Unclipped output would therefore spill over all four
    // sides.
    const RECT clip{20, 10, 20 + extent.cx / 2, 10 + extent.cy / 2};
    ASSERT_TRUE(
        ExtTextOutW(dc(), 12, 6, ETO_CLIPPED, &clip, kText.data(), UINT(kText.size()), nullptr));
    const Survey s = Look(*dib_, kWhite);
    EXPECT_TRUE(Within(s.ink, clip)) << Show(s.ink) << " outside " << Show(clip);
    // Rules out a call that passes the check above by drawing nothing.
    EXPECT_GT(CountColor(*dib_, clip, kBlue), 0);
}

TEST_P(GdiText, OpaqueRectangleIsFilledInEitherModeAndClipsWithTheText)
{
    SetBkMode(dc(), TRANSPARENT);
    // Green stands apart from the fixture's blue, so the fill must use the DC's current background
    // colour.
    SetBkColor(dc(), kGreen);
    const SIZE extent = Extent(kText);
    // One pixel larger than the text cell on each side: the cell starts at (3, 4) and the box at
    // (2, 3). The margin shows that the rectangle is filled, not just the cell.
    const RECT box{2, 3, 4 + extent.cx, 5 + extent.cy};
    ASSERT_TRUE(
        ExtTextOutW(dc(), 3, 4, ETO_OPAQUE, &box, kText.data(), UINT(kText.size()), nullptr));
    const Survey s = Look(*dib_, kWhite);
    EXPECT_EQ(s.changed, (box.right - box.left) * (box.bottom - box.top));
    EXPECT_TRUE(Within(s.ink, box));
    EXPECT_GT(CountColor(*dib_, box, kGreen), s.changed / 2);
    EXPECT_GT(CountColor(*dib_, box, kRed), 30);
    // An opaque rectangle with no text is a fill.
    const RECT corner{kWidth - 4, kHeight - 3, kWidth + 10, kHeight + 10};
    ASSERT_TRUE(ExtTextOutW(dc(), 0, 0, ETO_OPAQUE, &corner, nullptr, 0, nullptr));
    // The rectangle is 14 by 13 but runs off the bitmap, which leaves 4 * 3 = 12 pixels to fill.
    EXPECT_EQ(CountColor(*dib_, {kWidth - 4, kHeight - 3, kWidth, kHeight}, kGreen), 12);
}

TEST_P(GdiText, SpacingPutsEachCharacterAtItsOwnOrigin)
{
    SetBkMode(dc(), OPAQUE);
    const INT dx[] = {40, 40, 40};
    // An empty string still reports the line height of the font.
    const LONG height = Extent(u"").cy;
    ASSERT_TRUE(ExtTextOutW(dc(), 8, 4, 0, nullptr, u"MMM", 3, dx));
    const Survey s = Look(*dib_, kWhite);
    // Three advances of 40 span x from 8 to 128, whatever the glyph widths are.
    EXPECT_EQ(s.changed, 120 * height) << "the background spans the advances";
    EXPECT_TRUE(Within(s.ink, {8, 4, 128, 4 + height})) << Show(s.ink);
    const LONG width = Extent(u"M").cx;
    // The glyph must be narrower than its advance, or there would be no gap to examine below.
    ASSERT_LT(width, 40);
    for (LONG slot = 0; slot < 3; ++slot) {
        const LONG left = 8 + 40 * slot;
        EXPECT_GT(CountColor(*dib_, {left, 4, left + width, 4 + height}, kRed), 10) << slot;
        // The slots start at 8, 48 and 88. Two pixels after the glyph are left out to allow for
        // overhang; the rest of the slot must hold no text colour.
        EXPECT_EQ(CountColor(*dib_, {left + width + 2, 4, left + 40, 4 + height}, kRed), 0) << slot;
    }
}

TEST_P(GdiText, TextPastTheBitmapIsClippedToIt)
{
    SetBkMode(dc(), OPAQUE);
    // Only the top left 20 by 6 pixels of this text can land on the bitmap; the next call runs off
    // the opposite corner.
    EXPECT_TRUE(TextOutW(dc(), kWidth - 20, kHeight - 6, kText.data(), int(kText.size())));
    EXPECT_TRUE(TextOutW(dc(), -30, -8, kText.data(), int(kText.size())));
    // The first two advances already add up to more than 32 bits can hold, so positions must be
    // summed in a wider type or limited. Text that lands wholly outside still counts as success.
    const INT far[] = {INT32_MAX, INT32_MAX, 5};
    EXPECT_TRUE(ExtTextOutW(dc(), INT32_MAX - 3, INT32_MIN, 0, nullptr, u"abc", 3, far));
    EXPECT_TRUE(TextOutW(dc(), INT32_MAX, INT32_MAX, kText.data(), int(kText.size())));
    const Survey s = Look(*dib_, kWhite);
    EXPECT_GT(s.changed, 0);
}

// The format's name becomes the suffix of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(SixteenAndEightBits, GdiText, testing::Values(kRgb565, kPal8),
                         [](const auto& info) { return std::string(info.param.name); });

// Antialiased or not, a colour table has no colours between.
TEST(GdiText8, AnEightBitTableGetsOnlyTheTextAndBackgroundColours)
{
    DibDc dib(kPal8, kWidth, kHeight, false);
    HFONT font = CreateFontW(-16, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0,
                             ANTIALIASED_QUALITY, 0, u"DejaVu Sans");
    HGDIOBJ old = SelectObject(dib.dc, font);
    SetTextColor(dib.dc, kRed);
    SetBkColor(dib.dc, kBlue);
    SIZE extent{};
    ASSERT_TRUE(GetTextExtentPoint32W(dib.dc, kText.data(), int(kText.size()), &extent));
    // No background mode is set, so this relies on the opaque default to paint the cell, which was
    // not filled beforehand.
    ASSERT_TRUE(TextOutW(dib.dc, 0, 0, kText.data(), int(kText.size())));
    const RECT cell{0, 0, extent.cx, extent.cy};
    EXPECT_GT(CountColor(dib, cell, kRed), 30);
    // Red and blue together must account for the whole cell, which leaves no room for a blended
    // shade even though smoothing was requested.
    EXPECT_EQ(CountColor(dib, cell, kBlue) + CountColor(dib, cell, kRed), extent.cx * extent.cy);
    SelectObject(dib.dc, old);
    DeleteObject(font);
}

TEST(GdiFonts, HeightsMeanCellOrCharacterAsDocumented)
{
    DibDc dib(kRgb32, 4, 4, true);
    // Makes a font, measures one word and deletes the font again, deselecting it first. Measuring
    // draws nothing, so a 4 by 4 bitmap is enough.
    const auto cellOf = [&](int height, LONG weight = FW_NORMAL) {
        HFONT font = CreateFontW(height, 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0,
                                 0, 0, 0, u"DejaVu Sans");
        EXPECT_NE(font, nullptr);
        HGDIOBJ old = SelectObject(dib.dc, font);
        SIZE size{};
        EXPECT_TRUE(GetTextExtentPoint32W(dib.dc, u"Hello", 5, &size));
        SelectObject(dib.dc, old);
        EXPECT_TRUE(DeleteObject(font));
        return size;
    };
    // A positive height is that of the whole cell; a negative one is the character height without
    // the internal leading. The tolerance of 1 allows for rounding.
    for (int cell : {12, 20, 32}) EXPECT_NEAR(cellOf(cell).cy, cell, 1) << cell;
    // A character height leaves room for the internal leading above it.
    EXPECT_GT(cellOf(-20).cy, 20);
    EXPECT_LT(cellOf(-20).cx, cellOf(-30).cx);
    EXPECT_GT(cellOf(-20, FW_BOLD).cx, cellOf(-20).cx);
}

TEST(GdiFonts, ExtentGrowsWithTheTextAndAnEmptyStringHasTheFontsHeight)
{
    DibDc dib(kRgb565, 4, 4, true);
    SIZE none{}, one{}, two{};
    ASSERT_TRUE(GetTextExtentPoint32W(dib.dc, u"", 0, &none));
    ASSERT_TRUE(GetTextExtentPoint32W(dib.dc, u"MM", 1, &one));  // the count is what counts
    ASSERT_TRUE(GetTextExtentPoint32W(dib.dc, u"MM", 2, &two));
    EXPECT_EQ(none.cx, 0);
    EXPECT_GT(none.cy, 0);
    // The height comes from the font and does not depend on the characters.
    EXPECT_EQ(one.cy, none.cy);
    EXPECT_GT(one.cx, 0);
    EXPECT_NEAR(two.cx, 2 * one.cx, 1);
    // A window DC measures too; what it cannot do is draw here.
    HDC window = GetDC(nullptr);
    SIZE onWindow{};
    EXPECT_TRUE(GetTextExtentPoint32W(window, u"MM", 2, &onWindow));
    // Neither DC had a font selected, so both measure with the default one and must agree.
    EXPECT_EQ(onWindow.cx, two.cx);
    EXPECT_FALSE(TextOutW(window, 0, 0, u"MM", 2));
    ReleaseDC(nullptr, window);
    EXPECT_FALSE(GetTextExtentPoint32W(dib.dc, nullptr, 2, &one));
    EXPECT_FALSE(GetTextExtentPoint32W(dib.dc, u"MM", 2, nullptr));
    EXPECT_FALSE(GetTextExtentPoint32W(nullptr, u"MM", 2, &one));
    // Lone surrogates and nulls are characters like any other.
    const char16_t odd[] = {u'a', 0xD800, 0, u'b'};
    // The count of 4 sets the length, so the null in the middle must not end the string, and the
    // unpaired surrogate must not make the call fail.
    EXPECT_TRUE(GetTextExtentPoint32W(dib.dc, odd, 4, &one));
    EXPECT_TRUE(TextOutW(dib.dc, 0, 0, odd, 4));
}

TEST(GdiFonts, StockFontsAreSelectedFirstAndOutliveDeleteObject)
{
    DibDc dib(kRgb32, 4, 4, true);
    HGDIOBJ system = GetStockObject(SYSTEM_FONT);
    HGDIOBJ gui = GetStockObject(DEFAULT_GUI_FONT);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(gui, nullptr);
    // The two stock fonts must be distinct, or the selection checks below could not tell them
    // apart.
    EXPECT_NE(system, gui);
    EXPECT_EQ(GetStockObject(SYSTEM_FONT), system);
    EXPECT_EQ(SelectObject(dib.dc, gui), system) << "a new DC has the system font";
    SIZE guiSize{}, systemSize{};
    EXPECT_TRUE(GetTextExtentPoint32W(dib.dc, u"Hello", 5, &guiSize));
    EXPECT_EQ(SelectObject(dib.dc, system), gui);
    EXPECT_TRUE(GetTextExtentPoint32W(dib.dc, u"Hello", 5, &systemSize));
    EXPECT_NEAR(systemSize.cy, 16, 1);
    EXPECT_LT(guiSize.cy, systemSize.cy);
    // The system font is selected at this point, and the call still reports success where an
    // ordinary selected font would be refused. The stock object itself stays usable, as the next
    // lines show.
    EXPECT_TRUE(DeleteObject(system));
    EXPECT_TRUE(DeleteObject(gui));
    EXPECT_TRUE(GetTextExtentPoint32W(dib.dc, u"Hello", 5, &systemSize));
    EXPECT_EQ(GetStockObject(DEFAULT_GUI_FONT), gui);

    // Paired by index with the colours below.
    const int brushes[] = {WHITE_BRUSH, LTGRAY_BRUSH, GRAY_BRUSH, DKGRAY_BRUSH, BLACK_BRUSH};
    const COLORREF colors[] = {RGB(255, 255, 255), RGB(192, 192, 192), RGB(128, 128, 128),
                               RGB(64, 64, 64), RGB(0, 0, 0)};
    for (int i = 0; i < 5; ++i) {
        const RECT all{0, 0, 4, 4};
        FillRect(dib.dc, &all, static_cast<HBRUSH>(GetStockObject(brushes[i])));
        // The far corner of the 4 by 4 bitmap is read, so the fill must have reached the last row
        // and column.
        EXPECT_EQ(GetPixel(dib.dc, 3, 3), colors[i]) << i;
    }
    EXPECT_EQ(GetStockObject(-1), nullptr);
    EXPECT_EQ(GetStockObject(99), nullptr);
}

TEST(GdiFonts, ASelectedFontStaysUntilItIsDeselected)
{
    DibDc dib(kRgb32, 4, 4, true);
    HFONT font = CreateFontW(-12, 0, 0, 0, FW_BOLD, TRUE, TRUE, TRUE, DEFAULT_CHARSET, 0, 0,
                             NONANTIALIASED_QUALITY, 0, nullptr);
    ASSERT_NE(font, nullptr);
    HGDIOBJ old = SelectObject(dib.dc, font);
    EXPECT_FALSE(DeleteObject(font));
    EXPECT_TRUE(TextOutW(dib.dc, 0, 0, u"x", 1));
    // Selecting the old font back hands this one over and lifts the refusal seen above.
    EXPECT_EQ(SelectObject(dib.dc, old), font);
    EXPECT_TRUE(DeleteObject(font));
    EXPECT_EQ(SelectObject(dib.dc, font), nullptr) << "a deleted font is gone";

    std::u16string longFace(32, u'a');  // one past the longest face name
    // A face name has 32 units including its terminator, so 31 characters are the most that fit.
    EXPECT_EQ(CreateFontW(-12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, longFace.c_str()), nullptr);
    // Weights run from 0 to 1000, so 1001 is the first one refused; the null face name is not the
    // cause, as the font above was created with one.
    EXPECT_EQ(CreateFontW(-12, 0, 0, 0, 1001, 0, 0, 0, 0, 0, 0, 0, 0, nullptr), nullptr);
}

TEST(GdiTextState, ColoursAndModeStartAsDocumentedAndReturnThePreviousValue)
{
    DibDc dib(kRgb32, 4, 4, true);
    EXPECT_EQ(SetTextColor(dib.dc, RGB(1, 2, 3)), RGB(0, 0, 0));
    EXPECT_EQ(SetTextColor(dib.dc, RGB(4, 5, 6)), RGB(1, 2, 3));
    EXPECT_EQ(SetBkColor(dib.dc, RGB(7, 8, 9)), RGB(255, 255, 255));
    EXPECT_EQ(SetBkColor(dib.dc, RGB(0, 0, 0)), RGB(7, 8, 9));
    EXPECT_EQ(SetBkMode(dib.dc, TRANSPARENT), OPAQUE);
    // An unknown mode returns 0 and changes nothing: the next call still reports TRANSPARENT as
    // the previous mode.
    EXPECT_EQ(SetBkMode(dib.dc, 3), 0);
    EXPECT_EQ(SetBkMode(dib.dc, OPAQUE), TRANSPARENT);
    EXPECT_EQ(SetTextColor(nullptr, 0), CLR_INVALID);
    EXPECT_EQ(SetBkColor(nullptr, 0), CLR_INVALID);
    EXPECT_EQ(SetBkMode(nullptr, OPAQUE), 0);
    // A null string is refused when the count is not zero.
    EXPECT_FALSE(TextOutW(dib.dc, 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOutW(dib.dc, 0, 0, u"abc", -1));
    // Without a rectangle the flags that need one mean nothing.
    EXPECT_TRUE(ExtTextOutW(dib.dc, 0, 0, ETO_CLIPPED | ETO_OPAQUE, nullptr, u"abc", 3, nullptr));
}

}  // namespace

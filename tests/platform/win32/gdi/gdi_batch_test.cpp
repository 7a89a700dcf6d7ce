// Drawing into a DIB section is recorded and stored later: what a program
// reads from the bits, by a GDI call or with its own loads, is what the
// fills done at once would have left, whenever and however it reads.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "gdi_test_support.h"
#include "pattern_fills.h"
#include "test_palette.h"
#include "win32/gdi.h"

namespace {

bool BatchingOn()
{
    const char* setting = std::getenv("ORVA_GDI_BATCH");
    return setting == nullptr || std::strcmp(setting, "0") != 0;
}

struct Layout {
    LONG width;  // the DIB's; the pattern may cover fewer columns
    LONG height;
    WORD bitCount;
    bool topDown;
};

size_t StrideOf(const Layout& l) { return (size_t(l.width) * l.bitCount + 31) / 32 * 4; }

// A DIB section in a memory DC, as the flip test sets one up.
struct DibCanvas {
    explicit DibCanvas(const Layout& l, bool drawDirectly = false) : layout(l)
    {
        DibInfo info(l.width, l.topDown ? -l.height : l.height, l.bitCount,
                     l.bitCount == 16 ? BI_BITFIELDS : BI_RGB);
        if (l.bitCount == 16) info.SetMasks(0xF800, 0x07E0, 0x001F);
        if (l.bitCount == 8)
            for (int i = 0; i < 256; ++i)
                info.SetColor(i, testPalette[i].red, testPalette[i].green, testPalette[i].blue);
        dib = CreateDIBSection(nullptr, info.info(), DIB_RGB_COLORS, &bits, nullptr, 0);
        // The DIB's own batch is stored now, empty: every fill goes in directly.
        if (drawDirectly) GdiFlush();
        dc = CreateCompatibleDC(nullptr);
        kept = SelectObject(dc, dib);
    }
    ~DibCanvas()
    {
        SelectObject(dc, kept);
        DeleteDC(dc);
        DeleteObject(dib);
    }
    void Fill(LONG left, LONG top, LONG right, LONG bottom, COLORREF colour)
    {
        const RECT rect{left, top, right, bottom};
        HBRUSH brush = CreateSolidBrush(colour);
        EXPECT_EQ(FillRect(dc, &rect, brush), 1);
        DeleteObject(brush);
    }
    size_t Bytes() const { return StrideOf(layout) * size_t(layout.height); }
    const std::uint8_t* Data() const { return static_cast<const std::uint8_t*>(bits); }
    std::vector<std::uint8_t> Copy() const { return {Data(), Data() + Bytes()}; }
    // True when a system call cannot read the bits: a batch is pending.
    bool Pending() const
    {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return false;
        const bool refused = write(pipeEnds[1], Data(), 1) < 0 && errno == EFAULT;
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        return refused;
    }

    Layout layout;
    void* bits = nullptr;
    HBITMAP dib = nullptr;
    HDC dc = nullptr;
    HGDIOBJ kept = nullptr;
};

void DrawPattern(DibCanvas& canvas, GdiPattern pattern, LONG coveredWidth)
{
    ForEachPatternFill(pattern, std::uint32_t(coveredWidth), std::uint32_t(canvas.layout.height),
                       [&](const PatternRect& r, std::uint32_t colour) {
                           canvas.Fill(r.left, r.top, r.right, r.bottom, colour);
                       });
}

struct PatternCase {
    GdiPattern pattern;
    Layout layout;
    LONG coveredWidth;  // less than the DIB's width: the pitch has padding
};

std::vector<PatternCase> PatternCases()
{
    std::vector<PatternCase> cases;
    for (const GdiPatternEntry& entry : kGdiPatterns)
        for (WORD bitCount : {8, 16, 24, 32})
            for (bool topDown : {true, false}) {
                cases.push_back({entry.pattern, {64, 48, bitCount, topDown}, 64});
                cases.push_back({entry.pattern, {40, 13, bitCount, topDown}, 37});
            }
    // Large enough for whole 2 MB blocks; 8 bits at 1366 keeps two zero columns.
    for (const GdiPatternEntry& entry : kGdiPatterns) {
        cases.push_back({entry.pattern, {1920, 1080, 32, true}, 1920});
        cases.push_back({entry.pattern, {1368, 768, 8, true}, 1366});
    }
    // Large enough to be stored in bands on several threads, in rows that
    // do not split evenly.
    for (const GdiPatternEntry& entry : kGdiPatterns) {
        cases.push_back({entry.pattern, {3840, 2157, 32, false}, 3840});
        cases.push_back({entry.pattern, {3840, 2161, 24, true}, 3840});
    }
    return cases;
}

class BatchedPattern : public testing::TestWithParam<PatternCase> {};

TEST_P(BatchedPattern, EqualsTheFillsDoneAtOnce)
{
    const PatternCase& c = GetParam();
    DibCanvas direct(c.layout, true);
    DrawPattern(direct, c.pattern, c.coveredWidth);
    ASSERT_FALSE(direct.Pending());
    DibCanvas batched(c.layout);
    DrawPattern(batched, c.pattern, c.coveredWidth);
    // A pattern that covers the whole DIB is stored by its last fill; one
    // that leaves columns is stored when the copy below touches it.
    EXPECT_EQ(batched.Pending(), BatchingOn() && c.coveredWidth < c.layout.width);
    const std::vector<std::uint8_t> read = batched.Copy();
    const std::vector<std::uint8_t> expected = direct.Copy();
    ASSERT_EQ(read.size(), expected.size());
    for (size_t i = 0; i < read.size(); ++i)
        ASSERT_EQ(read[i], expected[i]) << "byte " << i << " of " << read.size();
}

INSTANTIATE_TEST_SUITE_P(EveryPatternDepthAndLayout, BatchedPattern,
                         testing::ValuesIn(PatternCases()), [](const auto& info) {
                             const PatternCase& c = info.param;
                             return std::string(NameOf(c.pattern)) +
                                    std::to_string(c.layout.bitCount) +
                                    (c.layout.topDown ? "TopDown" : "BottomUp") +
                                    std::to_string(c.coveredWidth) + "of" +
                                    std::to_string(c.layout.width) + "x" +
                                    std::to_string(c.layout.height);
                         });

// Overlaps, fills out of row order, one inside another, clipped ones, and
// enough rows cut apart to outgrow the batch, drawn both ways.
TEST(BatchedFills, OverlapsAndOrderComeOutAsDrawn)
{
    for (WORD bitCount : {8, 16, 24, 32})
        for (bool topDown : {true, false}) {
            const Layout layout{61, 300, bitCount, topDown};
            auto draw = [](DibCanvas& canvas) {
                canvas.Fill(10, 200, 50, 290, RGB(255, 0, 0));
                canvas.Fill(0, 0, 61, 300, RGB(0, 0, 255));  // over everything so far
                canvas.Fill(20, 250, 30, 260, RGB(0, 255, 0));
                canvas.Fill(-8, 100, 70, 101, RGB(255, 255, 255));
                canvas.Fill(5, 5, 6, 295, RGB(128, 0, 128));
                canvas.Fill(3, 40, 9, 20, RGB(0, 0, 0));  // empty
                for (LONG y = 299; y >= 0; y -= 2) canvas.Fill(y % 61, y, y % 61 + 3, y + 1, y);
            };
            DibCanvas direct(layout, true), batched(layout);
            draw(direct);
            draw(batched);
            EXPECT_EQ(batched.Copy(), direct.Copy()) << bitCount << (topDown ? " top-down" : "");
        }
}

TEST(BatchedFills, APlainLoopReadsAPartialFill)
{
    const Layout layout{640, 480, 32, true};
    DibCanvas canvas(layout);
    canvas.Fill(100, 50, 300, 60, RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(canvas.Pending(), BatchingOn());
    const volatile std::uint32_t* words = static_cast<const std::uint32_t*>(canvas.bits);
    size_t filled = 0, zero = 0;
    for (size_t i = 0; i < canvas.Bytes() / 4; ++i) {
        const std::uint32_t word = words[i];
        const size_t x = i % 640, y = i / 640;
        const bool inside = x >= 100 && x < 300 && y >= 50 && y < 60;
        if (inside && word == 0x112233u) ++filled;
        if (!inside && word == 0) ++zero;
    }
    EXPECT_EQ(filled, 200u * 10u);
    EXPECT_EQ(zero, 640u * 480u - 2000u);
    // Stored now: later fills go straight into the bits.
    canvas.Fill(0, 0, 1, 1, RGB(0xFF, 0, 0));
    EXPECT_EQ(words[0], 0xFF0000u);
}

// Every GDI call that hands the bits on stores the batch first, so a system
// call can read them with no fault to resolve it.
TEST(BatchedFills, StoredByEveryCallThatHandsTheBitsOn)
{
    const Layout layout{300, 200, 32, false};
    const struct {
        const char* call;
        void (*resolve)(DibCanvas&);
    } calls[] = {
        {"GdiFlush", [](DibCanvas&) { GdiFlush(); }},
        {"SelectObject", [](DibCanvas& c) { SelectObject(c.dc, c.kept); }},
    };
    for (const auto& call : calls) {
        DibCanvas canvas(layout);
        canvas.Fill(0, 0, 150, 100, RGB(1, 2, 3));
        EXPECT_EQ(canvas.Pending(), BatchingOn()) << call.call;
        call.resolve(canvas);
        EXPECT_FALSE(canvas.Pending()) << call.call;
        // Through the kernel: write(2) from the bits, read back from a file.
        FILE* file = tmpfile();
        ASSERT_NE(file, nullptr);
        ASSERT_EQ(write(fileno(file), canvas.bits, canvas.Bytes()), ssize_t(canvas.Bytes()));
        std::vector<std::uint8_t> written(canvas.Bytes());
        ASSERT_EQ(pread(fileno(file), written.data(), written.size(), 0), ssize_t(written.size()));
        fclose(file);
        // Bottom-up: picture row 0 is the last row in memory.
        const auto* words = reinterpret_cast<const std::uint32_t*>(written.data());
        EXPECT_EQ(words[199 * 300], 0x010203u) << call.call;
        EXPECT_EQ(words[100 * 300 + 149], 0x010203u) << call.call;
        EXPECT_EQ(words[99 * 300 + 149], 0u) << call.call;
        EXPECT_EQ(words[199 * 300 + 150], 0u) << call.call;
        if (std::string(call.call) == "SelectObject")
            canvas.kept = SelectObject(canvas.dc, canvas.dib);
    }
}

// A DIB section deleted with its batch pending leaves nothing behind: the
// next one in the same block starts zero.
TEST(BatchedFills, ADeletedBatchLeavesTheNextDibZero)
{
    const Layout layout{1024, 1024, 32, true};
    {
        DibCanvas canvas(layout);
        canvas.Fill(0, 0, 1000, 1024, RGB(9, 9, 9));
    }
    DibCanvas next(layout);
    const std::vector<std::uint8_t> bytes = next.Copy();
    for (size_t i = 0; i < bytes.size(); ++i) ASSERT_EQ(bytes[i], 0) << i;
}

// Threads that touch a pending DIB at once all see it whole.
TEST(BatchedFills, ThreadsReadingAtOnceSeeWholeBits)
{
    const Layout layout{1920, 1080, 32, true};
    for (int round = 0; round < 5; ++round) {
        DibCanvas canvas(layout);
        for (LONG x = 0; x < 1919; ++x) canvas.Fill(x, 0, x + 1, 1080, RGB(1, 0, 0));
        std::atomic<bool> go{false};
        std::atomic<int> whole{0};
        std::vector<std::thread> readers;
        for (int t = 0; t < 4; ++t)
            readers.emplace_back([&, t] {
                while (!go.load()) {
                }
                // Each from another end, so some start inside the DIB's last rows.
                const auto* words = static_cast<const volatile std::uint32_t*>(canvas.bits);
                const size_t count = canvas.Bytes() / 4;
                size_t ones = 0;
                for (size_t i = 0; i < count; ++i) {
                    const size_t at = t % 2 == 0 ? i : count - 1 - i;
                    ones += words[at] == 0x010000u;
                }
                if (ones == 1919u * 1080u) whole.fetch_add(1);
            });
        go.store(true);
        for (std::thread& reader : readers) reader.join();
        EXPECT_EQ(whole.load(), 4) << "round " << round;
    }
}

}  // namespace

// Clip lists: IDirectDrawClipper::SetClipList and GetClipList with RGNDATA,
// the blits they clip, and the refusals, as the published documentation
// describes them.
#include "ddraw_test_support.h"

#include <functional>

// Found by argument lookup: RECT is a global structure.
static bool operator==(const RECT& a, const RECT& b)
{
    // Compares edges exactly, so two empty rectangles at different places count as different.
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Gives failure messages the four edges in the order left, top, right, bottom, both for a single
// RECT and for those inside a vector.
static std::ostream& operator<<(std::ostream& out, const RECT& r)
{
    return out << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

namespace {

// A copy of what GetClipList wrote; it stays valid after the byte buffer it came from is gone.
struct ClipList {
    RGNDATAHEADER header;
    std::vector<RECT> rects;
};

// GetClipList through the size query, then into a buffer of that size.
ClipList clip_list(IDirectDrawClipper* clipper, RECT* within = nullptr)
{
    ClipList out{};
    DWORD size = 0;
    EXPECT_EQ(clipper->GetClipList(within, nullptr, &size), DD_OK);
    EXPECT_GE(size, sizeof(RGNDATAHEADER));
    // The 0xCC filling makes bytes that GetClipList leaves unwritten show up as absurd counts and
    // edges instead of plausible zeros.
    std::vector<std::uint8_t> bytes(size, 0xCC);
    // The call gets its own copy of the size, so that the answer of the size query is still there
    // to compare with the rectangle count below.
    DWORD given = size;
    EXPECT_EQ(clipper->GetClipList(within, reinterpret_cast<RGNDATA*>(bytes.data()), &given),
              DD_OK);
    std::memcpy(&out.header, bytes.data(), sizeof out.header);
    EXPECT_EQ(size, sizeof(RGNDATAHEADER) + out.header.nCount * sizeof(RECT));
    out.rects.resize(out.header.nCount);
    // An empty list skips the copy, because data() of an empty vector may be null and memcpy must
    // not be given a null pointer even for zero bytes.
    if (out.header.nCount)
        std::memcpy(out.rects.data(), bytes.data() + sizeof out.header,
                    out.header.nCount * sizeof(RECT));
    return out;
}

// Owns the one reference CreateClipper returns and drops it at the end of the scope. The tests
// declare it after the Session, so it is released before the session is torn down.
struct Clipper {
    IDirectDrawClipper* clipper = nullptr;
    explicit Clipper(Session& s) { EXPECT_EQ(s.dd->CreateClipper(0, &clipper, nullptr), DD_OK); }
    ~Clipper() { clipper->Release(); }
};

// The list comes back as a region: disjoint rectangles in bands, top to
// bottom and left to right, touching ones merged, with its bound.
TEST(ClipList, SetAndGetWithTheSizeQuery)
{
    Session s;
    Clipper c(s);
    // A row gives the rectangles handed to SetClipList and the region that must come back. In the
    // overlapping row, rows 0 to 10 belong to the first square alone (x 0 to 20), rows 10 to 20 to
    // both (0 to 30) and rows 20 to 30 to the second alone (10 to 30), hence three bands.
    struct Case {
        const char* what;
        std::vector<RECT> set;
        std::vector<RECT> expected;
        // The smallest rectangle around the region. For the two apart, the left edge 0 comes from
        // the lower one and the right edge 15 from the upper one.
        RECT bound;
    } cases[] = {
        {"one rectangle", {{10, 20, 30, 40}}, {{10, 20, 30, 40}}, {10, 20, 30, 40}},
        {"two apart, bottom one first",
         {{0, 50, 10, 60}, {5, 0, 15, 10}},
         {{5, 0, 15, 10}, {0, 50, 10, 60}},
         {0, 0, 15, 60}},
        {"side by side, touching: one",
         {{0, 0, 10, 10}, {10, 0, 20, 10}},
         {{0, 0, 20, 10}},
         {0, 0, 20, 10}},
        {"overlapping: three bands",
         {{0, 0, 20, 20}, {10, 10, 30, 30}},
         {{0, 0, 20, 10}, {0, 10, 30, 20}, {10, 20, 30, 30}},
         {0, 0, 30, 30}},
        {"two in one band",
         {{20, 0, 30, 5}, {0, 0, 10, 5}},
         {{0, 0, 10, 5}, {20, 0, 30, 5}},
         {0, 0, 30, 5}},
        {"empty and inverted rectangles add nothing",
         {{5, 5, 5, 9}, {9, 9, 1, 1}, {-4, -3, 2, 1}},
         {{-4, -3, 2, 1}},
         {-4, -3, 2, 1}},
        {"nothing", {}, {}, {0, 0, 0, 0}},
    };
    // One clipper serves every row, so each SetClipList must replace the list before it. The last
    // row also shows that an empty list is still a list: reading it succeeds with no rectangles,
    // where a clipper without any list answers DDERR_NOCLIPLIST.
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        ASSERT_EQ(set_clip_list(c.clipper, t.set), DD_OK);
        ClipList got = clip_list(c.clipper);
        EXPECT_EQ(got.header.dwSize, sizeof(RGNDATAHEADER));
        EXPECT_EQ(got.header.iType, DWORD(RDH_RECTANGLES));
        // nRgnSize counts the bytes of the rectangles only, without the header.
        EXPECT_EQ(got.header.nRgnSize, got.header.nCount * sizeof(RECT));
        EXPECT_EQ(got.header.rcBound, t.bound);
        EXPECT_EQ(got.rects, t.expected);
    }
}

// The rectangle passed in cuts the answer and is no list of its own: {5, 2, 25, 8} over the two
// squares leaves {5, 2, 10, 8} and {20, 2, 25, 8}. When nothing is left, in the gap or for an
// inverted rectangle, the call still succeeds with a count of zero, which clip_list checks.
TEST(ClipList, GetWithinARectangle)
{
    Session s;
    Clipper c(s);
    ASSERT_EQ(set_clip_list(c.clipper, {{0, 0, 10, 10}, {20, 0, 30, 10}}), DD_OK);
    struct Case {
        const char* what;
        RECT within;
        std::vector<RECT> expected;
    } cases[] = {
        {"across both", {5, 2, 25, 8}, {{5, 2, 10, 8}, {20, 2, 25, 8}}},
        {"inside one", {1, 1, 3, 3}, {{1, 1, 3, 3}}},
        {"in the gap", {12, 0, 18, 10}, {}},
        {"inverted", {9, 9, 1, 1}, {}},
    };
    for (const Case& t : cases) {
        RECT within = t.within;
        EXPECT_EQ(clip_list(c.clipper, &within).rects, t.expected) << t.what;
    }
}

TEST(ClipList, Refusals)
{
    Session s;
    Clipper c(s);
    DWORD size = 0;
    EXPECT_EQ(c.clipper->GetClipList(nullptr, nullptr, &size), DDERR_NOCLIPLIST)
        << "neither window nor list";
    EXPECT_EQ(c.clipper->GetClipList(nullptr, nullptr, nullptr), DDERR_INVALIDPARAMS);

    ASSERT_EQ(set_clip_list(c.clipper, {{0, 0, 4, 4}, {8, 8, 9, 9}}), DD_OK);
    // Room for the header and one rectangle, while the list holds two that do not touch and so
    // cannot merge into one.
    std::vector<std::uint8_t> small(sizeof(RGNDATAHEADER) + sizeof(RECT), 0xEE);
    size = DWORD(small.size());
    EXPECT_EQ(c.clipper->GetClipList(nullptr, reinterpret_cast<RGNDATA*>(small.data()), &size),
              DDERR_REGIONTOOSMALL);
    EXPECT_EQ(small, std::vector<std::uint8_t>(small.size(), 0xEE)) << "nothing written";

    // Each row breaks one thing in an otherwise valid call, so the refusal can only come from
    // that. The third row claims 16 bytes, one rectangle's worth, while nCount still says two.
    struct Bad {
        const char* what;
        std::function<void(RGNDATAHEADER&)> spoil;
        DWORD flags;
        HRESULT expected;
    } bad[] = {
        {"header size", [](RGNDATAHEADER& h) { h.dwSize = 28; }, 0, DDERR_INVALIDCLIPLIST},
        {"type", [](RGNDATAHEADER& h) { h.iType = 2; }, 0, DDERR_INVALIDCLIPLIST},
        {"buffer smaller than the rectangles", [](RGNDATAHEADER& h) { h.nRgnSize = 16; }, 0,
         DDERR_INVALIDCLIPLIST},
        {"flags", [](RGNDATAHEADER&) {}, 1, DDERR_INVALIDPARAMS},
    };
    for (const Bad& b : bad) {
        // The two rectangles in the buffer are all zero and thus empty. If a spoiled list were
        // taken after all, the list read back below would no longer be the two rectangles set
        // earlier.
        std::vector<std::uint8_t> bytes(sizeof(RGNDATAHEADER) + 2 * sizeof(RECT), 0);
        RGNDATAHEADER header{sizeof(RGNDATAHEADER), RDH_RECTANGLES, 2, 2 * sizeof(RECT), {}};
        b.spoil(header);
        std::memcpy(bytes.data(), &header, sizeof header);
        EXPECT_EQ(c.clipper->SetClipList(reinterpret_cast<RGNDATA*>(bytes.data()), b.flags),
                  b.expected)
            << b.what;
        EXPECT_EQ(clip_list(c.clipper).rects, (std::vector<RECT>{{0, 0, 4, 4}, {8, 8, 9, 9}}))
            << b.what << ": the list is kept";
    }
    // A window clipper takes no list; without a display its window shows
    // nothing. A null list removes the list.
    ASSERT_EQ(c.clipper->SetHWnd(0, headless_window()), DD_OK);
    EXPECT_EQ(set_clip_list(c.clipper, {{0, 0, 1, 1}}), DDERR_CLIPPERISUSINGHWND);
    EXPECT_TRUE(clip_list(c.clipper).rects.empty());
    // The window goes first, as the clipper has just refused a list while it had one; then the
    // list goes, which brings back the state the test began with.
    ASSERT_EQ(c.clipper->SetHWnd(0, nullptr), DD_OK);
    ASSERT_EQ(c.clipper->SetClipList(nullptr, 0), DD_OK);
    EXPECT_EQ(c.clipper->GetClipList(nullptr, nullptr, &size), DDERR_NOCLIPLIST);
}

// Blits and fills onto a surface with a clipper write only inside its list;
// a stretch keeps the mapping of its whole rectangle; overlapping list
// rectangles are written once.
TEST(ClipList, BlitsClipToTheList)
{
    Session s;
    IDirectDrawSurface* src = s.plain(4, 4, 32);
    IDirectDrawSurface* dst = s.plain(8, 8, 32);
    // The value tells the source position, and the 1 added keeps every source pixel different from
    // zero.
    fill_pixels(src, [](int x, int y) { return std::uint32_t(0x100 * y + x + 1); });
    Clipper c(s);
    ASSERT_EQ(dst->SetClipper(c.clipper), DD_OK);
    // The first two rectangles share the pixel (2, 2), and the third reaches past the 8 by 8
    // surface, so only its corner from 6 to 8 counts.
    ASSERT_EQ(set_clip_list(c.clipper, {{0, 0, 3, 3}, {2, 2, 6, 4}, {6, 6, 20, 20}}), DD_OK);
    // The same list written as a condition on a pixel, with right and bottom edges exclusive.
    auto listed = [](int x, int y) {
        return (x < 3 && y < 3) || (x >= 2 && x < 6 && y >= 2 && y < 4) || (x >= 6 && y >= 6);
    };
    const std::uint32_t D = 0x00ABCDEF;
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof fx);
    fx.dwSize = sizeof fx;
    fx.dwFillColor = 0x00123456;
    struct Case {
        const char* what;
        std::function<HRESULT()> blit;
        // The pixel expected inside the list. The copy doubles 4 by 4 to 8 by 8, so (5, 3) must
        // show source pixel (2, 1), which is 0x103, although the list cuts the picture there.
        std::function<std::uint32_t(int, int)> inside;
    } cases[] = {
        {"stretched copy", [&] { return dst->Blt(nullptr, src, nullptr, DDBLT_WAIT, nullptr); },
         [](int x, int y) { return std::uint32_t(0x100 * (y / 2) + x / 2 + 1); }},
        {"colour fill", [&] { return dst->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx); },
         [](int, int) { return 0x00123456u; }},
        {"inverted once where list rectangles overlap",
         [&] {
             // fx is captured by reference and shared with the colour fill. Inverting twice would
             // give D back, so a second write at (2, 2) would be noticed.
             fx.dwROP = DSTINVERT;
             return dst->Blt(nullptr, nullptr, nullptr, DDBLT_ROP, &fx);
         },
         [&](int, int) { return ~D; }},
    };
    for (const Case& t : cases) {
        fill_pixels(dst, [&](int, int) { return D; });
        ASSERT_EQ(t.blit(), DD_OK) << t.what;
        int wrong = 0;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                const std::uint32_t want = listed(x, y) ? t.inside(x, y) : D;
                // The counter moves only on a mismatch, and only the first three of a row are
                // reported.
                if (read_pixel(dst, x, y) != want && ++wrong < 4)
                    ADD_FAILURE() << t.what << " at " << x << "," << y;
            }
    }
    // A destination outside the surface is clipped, not refused.
    RECT past = {4, 4, 12, 12};
    EXPECT_EQ(dst->Blt(&past, src, nullptr, 0, nullptr), DD_OK);
    // The 4 by 4 source is doubled onto 4 to 12, so (7, 7) lies 3 pixels in and reads source pixel
    // (1, 1), which is 0x102.
    EXPECT_EQ(read_pixel(dst, 7, 7), 0x102u);
    EXPECT_EQ(dst->BltFast(0, 0, src, nullptr, DDBLTFAST_WAIT), DDERR_BLTFASTCANTCLIP);
    src->Release();
    dst->Release();
}

// Such a clipper does not mean "no clipping": Blt is refused until it has a window or a list.
// BltFast is refused for any attached clipper, with a list too, as the test before shows, and
// works again once the clipper is detached.
TEST(ClipList, AClipperWithNeitherWindowNorListRefusesBlits)
{
    Session s;
    IDirectDrawSurface* src = s.plain(2, 2, 32);
    IDirectDrawSurface* dst = s.plain(2, 2, 32);
    fill_pixels(dst, [](int, int) { return 5; });
    Clipper c(s);
    ASSERT_EQ(dst->SetClipper(c.clipper), DD_OK);
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof fx);
    fx.dwSize = sizeof fx;
    EXPECT_EQ(dst->Blt(nullptr, src, nullptr, DDBLT_WAIT, nullptr), DDERR_NOCLIPLIST);
    // The fill colour is zero here, so a fill that went through would change the 5 checked below.
    EXPECT_EQ(dst->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_NOCLIPLIST);
    EXPECT_EQ(dst->BltFast(0, 0, src, nullptr, 0), DDERR_BLTFASTCANTCLIP);
    EXPECT_EQ(read_pixel(dst, 1, 1), 5u);
    ASSERT_EQ(dst->SetClipper(nullptr), DD_OK);
    EXPECT_EQ(dst->BltFast(0, 0, src, nullptr, 0), DD_OK) << "without the clipper";
    src->Release();
    dst->Release();
}

}  // namespace

// Surfaces: creation and its bad inputs, locks, flipping chains, reference
// counts, palettes and clippers.
#include "ddraw_test_support.h"

namespace {

const HWND kWindow = headless_window();
const DWORD kExclusive = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN;

int live_surfaces()
{
    OrvaDDrawState state;
    orva_ddraw_test_get_state(&state);
    return state.surfaces;
}

TEST(CreateSurface, BadInputsGetTheirCodes)
{
    Session s;
    auto plainDesc = [](DWORD w, DWORD h) {
        DDSURFACEDESC d = desc108();
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        d.dwWidth = w;
        d.dwHeight = h;
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        return d;
    };
    struct Case {
        const char* what;
        DDSURFACEDESC desc;
        HRESULT expected;
    };
    std::vector<Case> cases;
    cases.push_back({"dwSize 0", plainDesc(4, 4), DDERR_INVALIDPARAMS});
    cases.back().desc.dwSize = 0;
    cases.push_back({"dwSize 124", plainDesc(4, 4), DDERR_INVALIDPARAMS});
    cases.back().desc.dwSize = 124;
    cases.push_back({"unknown flag", plainDesc(4, 4), DDERR_INVALIDPARAMS});
    cases.back().desc.dwFlags |= 0x01000000;
    cases.push_back({"zero width", plainDesc(0, 4), DDERR_INVALIDPARAMS});
    cases.push_back({"zero height", plainDesc(4, 0), DDERR_INVALIDPARAMS});
    cases.push_back({"negative width", plainDesc(DWORD(-5), 4), DDERR_INVALIDPARAMS});
    cases.push_back({"no height", plainDesc(4, 4), DDERR_INVALIDPARAMS});
    cases.back().desc.dwFlags &= ~DWORD(DDSD_HEIGHT);
    cases.push_back({"memory beyond reach", plainDesc(0x7FFFFFFF, 0x7FFFFFFF), DDERR_OUTOFMEMORY});
    cases.push_back({"too wide", plainDesc(40000, 1), DDERR_TOOBIGWIDTH});
    cases.push_back({"unknown caps", plainDesc(4, 4), DDERR_INVALIDCAPS});
    cases.back().desc.ddsCaps.dwCaps |= DDSCAPS_OVERLAY;
    cases.push_back({"plain with flip", plainDesc(4, 4), DDERR_INVALIDCAPS});
    cases.back().desc.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    cases.push_back({"5-5-5 format", plainDesc(4, 4), DDERR_INVALIDPIXELFORMAT});
    cases.back().desc.dwFlags |= DDSD_PIXELFORMAT;
    cases.back().desc.ddpfPixelFormat = pixel_format(16);
    cases.back().desc.ddpfPixelFormat.dwRBitMask = 0x7C00;
    cases.push_back({"4-bit format", plainDesc(4, 4), DDERR_INVALIDPIXELFORMAT});
    cases.back().desc.dwFlags |= DDSD_PIXELFORMAT;
    cases.back().desc.ddpfPixelFormat = pixel_format(8);
    cases.back().desc.ddpfPixelFormat.dwFlags = DDPF_PALETTEINDEXED4;
    cases.back().desc.ddpfPixelFormat.dwRGBBitCount = 4;

    for (Case& c : cases) {
        IDirectDrawSurface* out = reinterpret_cast<IDirectDrawSurface*>(0x1);
        EXPECT_EQ(s.dd->CreateSurface(&c.desc, &out, nullptr), c.expected) << c.what;
        EXPECT_EQ(out, nullptr) << c.what;
    }
    DDSURFACEDESC good = plainDesc(4, 4);
    IDirectDrawSurface* out = nullptr;
    EXPECT_EQ(s.dd->CreateSurface(nullptr, &out, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s.dd->CreateSurface(&good, nullptr, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(live_surfaces(), 0);
}

TEST(CreateSurface, PrimaryRules)
{
    IDirectDraw* v1 = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &v1, nullptr), DD_OK);
    DDSURFACEDESC d = desc108();
    d.dwFlags = DDSD_CAPS;
    d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    IDirectDrawSurface* primary = nullptr;
    EXPECT_EQ(v1->CreateSurface(&d, &primary, nullptr), DDERR_NOCOOPERATIVELEVELSET);
    ASSERT_EQ(v1->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);

    DDSURFACEDESC chain = d;
    chain.dwFlags |= DDSD_BACKBUFFERCOUNT;
    chain.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    chain.dwBackBufferCount = 2;
    EXPECT_EQ(v1->CreateSurface(&chain, &primary, nullptr), DDERR_NOEXCLUSIVEMODE);

    ASSERT_EQ(v1->CreateSurface(&d, &primary, nullptr), DD_OK);
    DDSURFACEDESC got = desc108();
    ASSERT_EQ(primary->GetSurfaceDesc(&got), DD_OK);
    EXPECT_EQ(got.dwSize, 108u);
    EXPECT_EQ(got.dwWidth, 1280u) << "windowed: the desktop";
    EXPECT_EQ(got.dwHeight, 1024u);
    EXPECT_EQ(got.ddpfPixelFormat.dwRGBBitCount, 32u);
    EXPECT_EQ(got.ddpfPixelFormat.dwRBitMask, 0x00FF0000u);
    EXPECT_TRUE(got.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE);
    IDirectDrawSurface* second = nullptr;
    EXPECT_EQ(v1->CreateSurface(&d, &second, nullptr), DDERR_PRIMARYSURFACEALREADYEXISTS);

    ASSERT_EQ(v1->SetCooperativeLevel(kWindow, kExclusive), DD_OK);
    primary->Release();
    DDSURFACEDESC bad = chain;
    bad.ddsCaps.dwCaps &= ~DWORD(DDSCAPS_COMPLEX);
    EXPECT_EQ(v1->CreateSurface(&bad, &primary, nullptr), DDERR_INVALIDCAPS);
    bad = chain;
    bad.dwBackBufferCount = 0;
    EXPECT_EQ(v1->CreateSurface(&bad, &primary, nullptr), DDERR_INVALIDPARAMS);
    bad = chain;
    bad.dwBackBufferCount = 100000;
    EXPECT_EQ(v1->CreateSurface(&bad, &primary, nullptr), DDERR_OUTOFMEMORY);
    EXPECT_EQ(primary, nullptr);
    bad = d;
    bad.dwFlags |= DDSD_WIDTH;
    EXPECT_EQ(v1->CreateSurface(&bad, &primary, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(live_surfaces(), 0);
    v1->Release();
}

TEST(Surface, PitchIsAMultipleOfFourAndFormatsAreKept)
{
    Session s;
    for (int bpp : {8, 16, 24, 32})
        for (DWORD w = 1; w <= 7; ++w) {
            IDirectDrawSurface* surface = s.plain(w, 3, bpp);
            ASSERT_NE(surface, nullptr);
            DDSURFACEDESC d = desc108();
            ASSERT_EQ(surface->GetSurfaceDesc(&d), DD_OK);
            EXPECT_EQ(d.lPitch % 4, 0) << bpp << " " << w;
            EXPECT_GE(DWORD(d.lPitch), w * bpp / 8);
            EXPECT_LT(DWORD(d.lPitch), w * bpp / 8 + 4);
            EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, DWORD(bpp));
            EXPECT_EQ(d.dwFlags & (DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT),
                      DWORD(DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT));
            surface->Release();
        }
    // Without a format, a plain surface takes the primary's (the desktop's here).
    IDirectDrawSurface* plain = s.plain(5, 5);
    DDSURFACEDESC d = desc108();
    plain->GetSurfaceDesc(&d);
    EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, 32u);
    d.dwSize = 40;
    EXPECT_EQ(plain->GetSurfaceDesc(&d), DDERR_INVALIDPARAMS);
    EXPECT_EQ(plain->GetSurfaceDesc(nullptr), DDERR_INVALIDPARAMS);
    plain->Release();
}

TEST(Surface, LockWholeOrRectangle)
{
    Session s;
    IDirectDrawSurface* surface = s.plain(10, 6, 16);
    DDSURFACEDESC whole = desc108();
    ASSERT_EQ(surface->Lock(nullptr, &whole, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_TRUE(whole.dwFlags & DDSD_LPSURFACE);
    DDSURFACEDESC again = desc108();
    EXPECT_EQ(surface->Lock(nullptr, &again, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    EXPECT_EQ(surface->Unlock(reinterpret_cast<void*>(0x10)), DDERR_INVALIDPARAMS);
    ASSERT_EQ(surface->Unlock(whole.lpSurface), DD_OK);
    EXPECT_EQ(surface->Unlock(nullptr), DDERR_NOTLOCKED);

    RECT r = {3, 2, 7, 5};
    DDSURFACEDESC part = desc108();
    ASSERT_EQ(surface->Lock(&r, &part, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(static_cast<std::uint8_t*>(part.lpSurface),
              static_cast<std::uint8_t*>(whole.lpSurface) + 2 * whole.lPitch + 3 * 2);
    *static_cast<std::uint16_t*>(part.lpSurface) = 0xBEEF;
    ASSERT_EQ(surface->Unlock(nullptr), DD_OK);
    EXPECT_EQ(read_pixel(surface, 3, 2), 0xBEEFu);

    RECT outside[] = {{8, 0, 11, 2}, {-1, 0, 2, 2}, {0, 4, 2, 7}, {5, 2, 3, 4}, {2, 2, 2, 4}};
    for (RECT& bad : outside) {
        EXPECT_EQ(surface->Lock(&bad, &part, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS)
            << bad.left << "," << bad.top << "," << bad.right << "," << bad.bottom;
    }
    part.dwSize = 0;
    EXPECT_EQ(surface->Lock(nullptr, &part, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(surface->Lock(nullptr, nullptr, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
    part.dwSize = 108;
    EXPECT_EQ(surface->Lock(nullptr, &part, 0x40000000, nullptr), DDERR_INVALIDPARAMS);
    // None of the refusals left it locked.
    EXPECT_EQ(surface->Lock(nullptr, &part, DDLOCK_WAIT, nullptr), DD_OK);
    surface->Unlock(nullptr);
    surface->Release();
}

// ---- Flipping chains --------------------------------------------------------

struct ChainFixture : ::testing::Test {
    Session s{kWindow, kExclusive};
    IDirectDrawSurface* front = nullptr;
    std::vector<IDirectDrawSurface*> backs;

    void SetUp() override
    {
        ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 8, 60, 0), DD_OK);
        front = s.primary(3);
        ASSERT_NE(front, nullptr);
        DDSCAPS caps = {DDSCAPS_BACKBUFFER};
        IDirectDrawSurface* current = front;
        for (int i = 0; i < 3; ++i) {
            IDirectDrawSurface* next = nullptr;
            ASSERT_EQ(current->GetAttachedSurface(&caps, &next), DD_OK) << i;
            backs.push_back(next);
            current = next;
            caps.dwCaps = DDSCAPS_FLIP;
        }
    }
    void TearDown() override
    {
        for (auto* b : backs) b->Release();
        if (front) front->Release();
    }
    // Marks each buffer by its first byte.
    void mark()
    {
        fill_pixels(front, [](int, int) { return 10; });
        for (int i = 0; i < 3; ++i) fill_pixels(backs[i], [i](int, int) { return 11 + i; });
    }
    std::vector<std::uint32_t> marks()
    {
        std::vector<std::uint32_t> m{read_pixel(front, 0, 0)};
        for (auto* b : backs) m.push_back(read_pixel(b, 5, 7));
        return m;
    }
};

TEST_F(ChainFixture, WalkReturnsEachBufferAndWraps)
{
    DDSURFACEDESC d = desc108();
    front->GetSurfaceDesc(&d);
    EXPECT_EQ(d.dwBackBufferCount, 3u);
    EXPECT_EQ(d.dwWidth, 640u);
    EXPECT_TRUE(d.ddsCaps.dwCaps & DDSCAPS_FRONTBUFFER);
    backs[0]->GetSurfaceDesc(&d);
    EXPECT_TRUE(d.ddsCaps.dwCaps & DDSCAPS_BACKBUFFER);
    backs[1]->GetSurfaceDesc(&d);
    EXPECT_FALSE(d.ddsCaps.dwCaps & DDSCAPS_BACKBUFFER);

    EXPECT_NE(backs[0], backs[1]);
    EXPECT_NE(backs[1], backs[2]);
    DDSCAPS flip = {DDSCAPS_FLIP};
    IDirectDrawSurface* wrapped = nullptr;
    ASSERT_EQ(backs[2]->GetAttachedSurface(&flip, &wrapped), DD_OK);
    EXPECT_EQ(wrapped, front);
    wrapped->Release();

    DDSCAPS backbuffer = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* none = reinterpret_cast<IDirectDrawSurface*>(0x1);
    EXPECT_EQ(backs[0]->GetAttachedSurface(&backbuffer, &none), DDERR_NOTFOUND);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(front->GetAttachedSurface(nullptr, &none), DDERR_INVALIDPARAMS);
}

TEST_F(ChainFixture, FlipRotatesMemoryNotObjects)
{
    mark();
    EXPECT_EQ(marks(), (std::vector<std::uint32_t>{10, 11, 12, 13}));
    ASSERT_EQ(front->Flip(nullptr, 0x01000000), DD_OK);
    EXPECT_EQ(marks(), (std::vector<std::uint32_t>{11, 12, 13, 10}));
    ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(marks(), (std::vector<std::uint32_t>{12, 13, 10, 11}));
    // Without DDFLIP_WAIT each flip needs the one before to have been shown.
    orva_ddraw_test_drive_clock(TRUE);
    orva_ddraw_test_pass_refreshes(1);
    front->Flip(nullptr, 0);
    orva_ddraw_test_pass_refreshes(1);
    front->Flip(nullptr, 0);
    EXPECT_EQ(marks(), (std::vector<std::uint32_t>{10, 11, 12, 13}));

    // With an override, front and target trade places.
    orva_ddraw_test_pass_refreshes(1);
    ASSERT_EQ(front->Flip(backs[2], 0), DD_OK);
    orva_ddraw_test_drive_clock(FALSE);
    EXPECT_EQ(marks(), (std::vector<std::uint32_t>{13, 11, 12, 10}));
}

TEST_F(ChainFixture, FlipRefusals)
{
    IDirectDrawSurface* plain = s.plain(4, 4);
    EXPECT_EQ(plain->Flip(nullptr, 0), DDERR_NOTFLIPPABLE);
    EXPECT_EQ(backs[0]->Flip(nullptr, 0), DDERR_NOTFLIPPABLE);
    EXPECT_EQ(front->Flip(plain, 0), DDERR_INVALIDPARAMS);
    EXPECT_EQ(front->Flip(front, 0), DDERR_INVALIDPARAMS);
    EXPECT_EQ(front->Flip(nullptr, 0x100), DDERR_INVALIDPARAMS);
    DDSURFACEDESC d = desc108();
    ASSERT_EQ(backs[1]->Lock(nullptr, &d, 0, nullptr), DD_OK);
    EXPECT_EQ(front->Flip(nullptr, 0), DDERR_SURFACEBUSY);
    backs[1]->Unlock(nullptr);
    mark();
    EXPECT_EQ(marks(), (std::vector<std::uint32_t>{10, 11, 12, 13})) << "nothing rotated";
    plain->Release();
}

TEST_F(ChainFixture, EachReturnedBufferHoldsItsOwnReference)
{
    EXPECT_EQ(ref_count(front), 1u);
    // One reference held by the chain plus the one the walk returned.
    EXPECT_EQ(ref_count(backs[0]), 2u);
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* again = nullptr;
    ASSERT_EQ(front->GetAttachedSurface(&caps, &again), DD_OK);
    EXPECT_EQ(again, backs[0]);
    EXPECT_EQ(ref_count(backs[0]), 3u);
    EXPECT_EQ(again->Release(), 2u);
    EXPECT_EQ(backs[0]->Release(), 1u);
    // Releasing more than was taken leaves the chain's own reference.
    EXPECT_EQ(backs[0]->Release(), 1u);
    backs.erase(backs.begin());
    EXPECT_EQ(live_surfaces(), 4);

    // The front's last reference frees the whole chain, even the buffers
    // whose references are all gone.
    for (auto* b : backs) b->Release();
    backs.clear();
    EXPECT_EQ(live_surfaces(), 4);
    EXPECT_EQ(front->Release(), 0u);
    front = nullptr;
    EXPECT_EQ(live_surfaces(), 0);
}

TEST_F(ChainFixture, ABufferStillHeldOutlivesItsFront)
{
    IDirectDrawSurface* kept = backs[1];
    backs.erase(backs.begin() + 1);
    for (auto* b : backs) b->Release();
    backs.clear();
    fill_pixels(kept, [](int x, int) { return x & 0xFF; });
    front->Release();
    front = nullptr;
    EXPECT_EQ(live_surfaces(), 1);
    // Usable, but no longer part of a chain.
    EXPECT_EQ(read_pixel(kept, 7, 3), 7u);
    EXPECT_EQ(kept->Flip(nullptr, 0), DDERR_NOTFLIPPABLE);
    DDSCAPS caps = {DDSCAPS_FLIP};
    IDirectDrawSurface* next = nullptr;
    EXPECT_EQ(kept->GetAttachedSurface(&caps, &next), DDERR_NOTFOUND);
    EXPECT_EQ(kept->Release(), 0u);
    EXPECT_EQ(live_surfaces(), 0);
}

// ---- Palettes and clippers --------------------------------------------------

std::vector<PALETTEENTRY> ramp_entries()
{
    std::vector<PALETTEENTRY> e(256);
    for (int i = 0; i < 256; ++i) e[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    return e;
}

TEST(Palette, Allow256DecidesEntriesZeroAnd255)
{
    Session s;
    auto entries = ramp_entries();
    struct Case {
        DWORD flags;
        bool fixedEnds;
        PALETTEENTRY first, last;
    } cases[] = {
        {DDPCAPS_8BIT | DDPCAPS_ALLOW256, false, {0, 255, 0, 0}, {255, 0, 127, 0}},
        {DDPCAPS_8BIT, true, {0, 0, 0, 0}, {255, 255, 255, 0}},
    };
    for (const Case& c : cases) {
        IDirectDrawPalette* p = s.palette(c.flags, entries.data());
        PALETTEENTRY got[256];
        ASSERT_EQ(p->GetEntries(0, 0, 256, got), DD_OK);
        EXPECT_EQ(std::memcmp(&got[0], &c.first, 4), 0) << c.flags;
        EXPECT_EQ(std::memcmp(&got[255], &c.last, 4), 0) << c.flags;
        EXPECT_EQ(std::memcmp(&got[1], &entries[1], 254 * 4), 0);

        PALETTEENTRY two[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
        ASSERT_EQ(p->SetEntries(0, 254, 2, two), DD_OK);
        ASSERT_EQ(p->GetEntries(0, 254, 2, got), DD_OK);
        EXPECT_EQ(got[0].peBlue, 3);
        EXPECT_EQ(std::memcmp(&got[1], c.fixedEnds ? &c.last : &two[1], 4), 0);
        DWORD caps = 0;
        p->GetCaps(&caps);
        EXPECT_EQ(caps, c.flags);
        p->Release();
    }
}

TEST(Palette, BadInputs)
{
    Session s;
    auto entries = ramp_entries();
    IDirectDrawPalette* p = reinterpret_cast<IDirectDrawPalette*>(0x1);
    EXPECT_EQ(s.dd->CreatePalette(DDPCAPS_8BIT, nullptr, &p, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(s.dd->CreatePalette(DDPCAPS_ALLOW256, entries.data(), &p, nullptr),
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(s.dd->CreatePalette(DDPCAPS_4BIT, entries.data(), &p, nullptr), DDERR_UNSUPPORTED);
    EXPECT_EQ(s.dd->CreatePalette(DDPCAPS_8BIT | 0x10000, entries.data(), &p, nullptr),
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(s.dd->CreatePalette(DDPCAPS_8BIT, entries.data(), nullptr, nullptr),
              DDERR_INVALIDPARAMS);

    p = s.palette(DDPCAPS_8BIT, entries.data());
    PALETTEENTRY got[256];
    EXPECT_EQ(p->GetEntries(0, 200, 57, got), DDERR_INVALIDPARAMS);
    EXPECT_EQ(p->GetEntries(0, 0xFFFFFFFF, 2, got), DDERR_INVALIDPARAMS);
    EXPECT_EQ(p->GetEntries(1, 0, 1, got), DDERR_INVALIDPARAMS);
    EXPECT_EQ(p->GetEntries(0, 0, 1, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(p->SetEntries(0, 255, 2, got), DDERR_INVALIDPARAMS);
    EXPECT_EQ(p->GetEntries(0, 256, 0, got), DD_OK);
    p->Release();
}

TEST(Palette, SurfaceKeepsItAlive)
{
    Session s;
    auto entries = ramp_entries();
    IDirectDrawSurface* indexed = s.plain(4, 4, 8);
    IDirectDrawSurface* rgb = s.plain(4, 4, 32);
    IDirectDrawPalette* p = s.palette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries.data());

    IDirectDrawPalette* got = reinterpret_cast<IDirectDrawPalette*>(0x1);
    EXPECT_EQ(indexed->GetPalette(&got), DDERR_NOPALETTEATTACHED);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(rgb->SetPalette(p), DDERR_INVALIDPIXELFORMAT);
    EXPECT_EQ(ref_count(p), 1u);

    ASSERT_EQ(indexed->SetPalette(p), DD_OK);
    EXPECT_EQ(ref_count(p), 2u);
    ASSERT_EQ(indexed->SetPalette(p), DD_OK);
    EXPECT_EQ(ref_count(p), 2u) << "setting it again takes no second reference";
    EXPECT_EQ(p->Release(), 1u);
    EXPECT_EQ(p->Release(), 1u) << "the surface's reference is not the caller's to drop";

    ASSERT_EQ(indexed->GetPalette(&got), DD_OK);
    EXPECT_EQ(got, p);
    PALETTEENTRY e;
    EXPECT_EQ(got->GetEntries(0, 7, 1, &e), DD_OK);
    EXPECT_EQ(e.peRed, 7);
    EXPECT_EQ(got->Release(), 1u);

    OrvaDDrawState state;
    indexed->Release();
    orva_ddraw_test_get_state(&state);
    EXPECT_EQ(state.palettes, 0);
    rgb->Release();
}

TEST(Clipper, WindowAndReferences)
{
    Session s;
    IDirectDrawClipper* c = reinterpret_cast<IDirectDrawClipper*>(0x1);
    EXPECT_EQ(s.dd->CreateClipper(1, &c, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(s.dd->CreateClipper(0, nullptr, nullptr), DDERR_INVALIDPARAMS);
    ASSERT_EQ(s.dd->CreateClipper(0, &c, nullptr), DD_OK);

    HWND w = nullptr;
    EXPECT_EQ(c->GetHWnd(&w), DD_OK);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(c->SetHWnd(0, kWindow), DD_OK);
    EXPECT_EQ(c->GetHWnd(&w), DD_OK);
    EXPECT_EQ(w, kWindow);
    EXPECT_EQ(c->SetHWnd(5, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(c->GetHWnd(nullptr), DDERR_INVALIDPARAMS);

    IDirectDrawSurface* primary = s.primary();
    IDirectDrawClipper* got = nullptr;
    EXPECT_EQ(primary->GetClipper(&got), DDERR_NOCLIPPERATTACHED);
    ASSERT_EQ(primary->SetClipper(c), DD_OK);
    EXPECT_EQ(ref_count(c), 2u);
    EXPECT_EQ(c->Release(), 1u);
    ASSERT_EQ(primary->GetClipper(&got), DD_OK);
    EXPECT_EQ(got, c);
    got->Release();
    ASSERT_EQ(primary->SetClipper(nullptr), DD_OK);
    OrvaDDrawState state;
    orva_ddraw_test_get_state(&state);
    EXPECT_EQ(state.clippers, 0);
    primary->Release();
}

TEST(DirectDrawObject, SurfacesOutliveIt)
{
    IDirectDrawSurface* surface = nullptr;
    {
        Session s(kWindow, kExclusive);
        surface = s.primary(1);
    }
    OrvaDDrawState state;
    orva_ddraw_test_get_state(&state);
    EXPECT_EQ(state.directDrawObjects, 0);
    EXPECT_FALSE(state.exclusive);
    // Exclusive use ended with the object: the chain is lost, and says so.
    DDSURFACEDESC d = desc108();
    EXPECT_EQ(surface->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
    EXPECT_EQ(surface->Flip(nullptr, 0), DDERR_SURFACELOST);
    EXPECT_EQ(surface->Restore(), DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(surface->Release(), 0u);
    EXPECT_EQ(live_surfaces(), 0);
}

}  // namespace

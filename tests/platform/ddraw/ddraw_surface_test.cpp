// Surfaces: creation and its bad inputs, locks, flipping chains, reference
// counts, palettes and clippers.
#include "ddraw_test_support.h"

#include <functional>
#include <optional>

namespace {

// Tests creation, locking, flipping, attaching and enumerating of DirectDraw surfaces, and the
// palettes and clippers set on them. Most tests open a Session, make objects through it and
// compare result codes, descriptions, pixels and reference counts with fixed values. Refused calls
// are often checked for side effects too, such as a changed out pointer, reference count or lock.
// The ChainFixture tests share one primary chain of four buffers and must keep front and backs in
// step with the references they still own, because TearDown releases what is left there. Object
// counts come from the implementation itself, so a surface leaked by one test would upset the
// absolute counts checked in later ones.
const HWND kWindow = headless_window();
const DWORD kExclusive = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN;

// The count spans DirectDraw objects: in EveryFlagCombination the surface made by a second Session
// is one of the four it reports. Comparing it with 0 therefore works only if earlier surfaces, of
// whatever session, have been released.
int live_surfaces()
{
    OrvaDDrawState state;
    orva_ddraw_test_get_state(&state);
    return state.surfaces;
}

// Most cases start from a good 4 by 4 off-screen description, pushed first and then spoiled in one
// respect through cases.back(). That ties the expected code to a single fault, so a new case
// should also carry just one.
TEST(CreateSurface, BadInputsGetTheirCodes)
{
    Session s;
    // Names no pixel format, so a case that wants one must set both the field and
    // DDSD_PIXELFORMAT.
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
    // As a DWORD this is 0xFFFFFFFB. It must be refused as a bad parameter, not as
    // DDERR_TOOBIGWIDTH, so the sign has to be looked at before the width limit.
    cases.push_back({"negative width", plainDesc(DWORD(-5), 4), DDERR_INVALIDPARAMS});
    // dwHeight still holds 4; clearing its flag alone must make the height count as missing.
    cases.push_back({"no height", plainDesc(4, 4), DDERR_INVALIDPARAMS});
    cases.back().desc.dwFlags &= ~DWORD(DDSD_HEIGHT);
    // At four bytes a pixel this asks for nearly 2^64 bytes, so a size worked out in 32 bits would
    // wrap to something small. The width is also past the limit the next case meets, yet memory is
    // the code expected, which fixes the order of the two checks.
    cases.push_back({"memory beyond reach", plainDesc(0x7FFFFFFF, 0x7FFFFFFF), DDERR_OUTOFMEMORY});
    // One row of 40000 pixels is a small amount of memory, so this reaches the width limit itself.
    cases.push_back({"too wide", plainDesc(40000, 1), DDERR_TOOBIGWIDTH});
    cases.push_back({"unknown caps", plainDesc(4, 4), DDERR_INVALIDCAPS});
    cases.back().desc.ddsCaps.dwCaps |= DDSCAPS_OVERLAY;
    // Flip and complex are set but no back buffer count is given, so there is no chain to build.
    cases.push_back({"plain with flip", plainDesc(4, 4), DDERR_INVALIDCAPS});
    cases.back().desc.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    // Only the red mask changes; green and blue stay as pixel_format(16) set them. What is refused
    // is this mixture of masks, while the full X1R5G5B5 set is accepted in the surface DC tests.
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
        // The address 0x1 is a marker that is never dereferenced. Null would not do, since a call
        // that cleared the pointer on failure would then look the same as one that left it alone.
        IDirectDrawSurface* out = reinterpret_cast<IDirectDrawSurface*>(0x1);
        EXPECT_EQ(s.dd->CreateSurface(&c.desc, &out, nullptr), c.expected) << c.what;
        EXPECT_EQ(out, reinterpret_cast<IDirectDrawSurface*>(0x1)) << c.what << ": left alone";
    }
    DDSURFACEDESC good = plainDesc(4, 4);
    IDirectDrawSurface* out = nullptr;
    EXPECT_EQ(s.dd->CreateSurface(nullptr, &out, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s.dd->CreateSurface(&good, nullptr, nullptr), DDERR_INVALIDPARAMS);
    // A refusal that came after part of the surface was built would show up here as a leftover.
    EXPECT_EQ(live_surfaces(), 0);
}

// Works on a bare DirectDrawCreate object because the first check needs one whose cooperative
// level was never set. The steps then climb from no level to normal to exclusive, and each stage
// relies on the level set just before it.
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
    // The same chain description is reused below under exclusive use, so the refusal here is about
    // the level and not about the description.
    EXPECT_EQ(v1->CreateSurface(&chain, &primary, nullptr), DDERR_NOEXCLUSIVEMODE);

    ASSERT_EQ(v1->CreateSurface(&d, &primary, nullptr), DD_OK);
    DDSURFACEDESC got = desc108();
    ASSERT_EQ(primary->GetSurfaceDesc(&got), DD_OK);
    EXPECT_EQ(got.dwSize, 108u);
    // The size and depth are those of the test platform's desktop, as no display mode was set. The
    // attachment tests rely on the same 1280 by 1024 when they make back buffers to match the
    // primary.
    EXPECT_EQ(got.dwWidth, 1280u) << "windowed: the desktop";
    EXPECT_EQ(got.dwHeight, 1024u);
    EXPECT_EQ(got.ddpfPixelFormat.dwRGBBitCount, 32u);
    EXPECT_EQ(got.ddpfPixelFormat.dwRBitMask, 0x00FF0000u);
    EXPECT_TRUE(got.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE);
    IDirectDrawSurface* second = nullptr;
    EXPECT_EQ(v1->CreateSurface(&d, &second, nullptr), DDERR_PRIMARYSURFACEALREADYEXISTS);

    ASSERT_EQ(v1->SetCooperativeLevel(kWindow, kExclusive), DD_OK);
    // The primary has to go before the next checks, or they could fail because one already exists
    // instead of for the fault in their description.
    primary->Release();
    primary = nullptr;
    DDSURFACEDESC bad = chain;
    // Flip without complex: the two caps have to come together for a chain.
    bad.ddsCaps.dwCaps &= ~DWORD(DDSCAPS_COMPLEX);
    EXPECT_EQ(v1->CreateSurface(&bad, &primary, nullptr), DDERR_INVALIDCAPS);
    bad = chain;
    bad.dwBackBufferCount = 0;
    EXPECT_EQ(v1->CreateSurface(&bad, &primary, nullptr), DDERR_INVALIDCAPS);
    bad = chain;
    // At 1280 by 1024 and four bytes a pixel one buffer takes 5,242,880 bytes, so 100000 of them
    // need about 524 GB. The request must fail as a whole and leave no buffers behind, which the
    // count at the end confirms.
    bad.dwBackBufferCount = 100000;
    EXPECT_EQ(v1->CreateSurface(&bad, &primary, nullptr), DDERR_OUTOFMEMORY);
    EXPECT_EQ(primary, nullptr);
    // A primary takes its size from the display, so even naming a width is a bad parameter.
    bad = d;
    bad.dwFlags |= DDSD_WIDTH;
    EXPECT_EQ(v1->CreateSurface(&bad, &primary, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(live_surfaces(), 0);
    v1->Release();
}

// The home platform's rules, through the interface and at the level each
// case names; the surface made is checked through its description.
TEST(CreateSurface, HomePlatformRules)
{
    // Ten pixels wide on purpose: at 32 bits a row is 40 bytes, the pitch the system-memory cases
    // below expect.
    auto plain = [](DWORD caps) {
        DDSURFACEDESC d = desc108();
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        d.dwWidth = 10;
        d.dwHeight = 4;
        d.ddsCaps.dwCaps = caps;
        return d;
    };
    auto caps_only = [](DWORD caps) {
        DDSURFACEDESC d = desc108();
        d.dwFlags = DDSD_CAPS;
        d.ddsCaps.dwCaps = caps;
        return d;
    };
    // Takes the description by value and returns the altered copy, so a case can be written whole
    // inside the table without touching a shared description.
    auto with = [](DDSURFACEDESC d, auto change) {
        change(d);
        return d;
    };
    // Builds a checker that wants the given bits present and ignores extra ones. The inner lambda
    // captures by copy because flags and caps are gone by the time the checker runs.
    auto has = [](DWORD flags, DWORD caps) {
        return [=](const DDSURFACEDESC& d) {
            EXPECT_EQ(d.dwFlags & flags, flags);
            EXPECT_EQ(d.ddsCaps.dwCaps & caps, caps);
        };
    };
    const DWORD kChain = DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    struct Case {
        const char* what;
        // Some rules differ between the interfaces: a primary that also names DDSCAPS_FRONTBUFFER
        // is made through the first and refused through the second.
        bool second;  // through IDirectDraw2
        DWORD level;  // 0: none set
        // Empty means a null description is passed to CreateSurface.
        std::optional<DDSURFACEDESC> desc;
        HRESULT expected;
        // Runs only when a surface was made; refused cases leave it null, and an empty
        // std::function tests as false in the loop.
        std::function<void(const DDSURFACEDESC&)> check;
    } cases[] = {
        {"a format's dwSize 0 is taken", true, DDSCL_NORMAL,
         with(plain(DDSCAPS_OFFSCREENPLAIN),
              [](DDSURFACEDESC& d) {
                  // The format must still be used although its dwSize is 0: the surface comes out
                  // at 16 bits and not at the desktop's 32.
                  d.dwFlags |= DDSD_PIXELFORMAT;
                  d.ddpfPixelFormat = pixel_format(16);
                  d.ddpfPixelFormat.dwSize = 0;
              }),
         DD_OK, [](const DDSURFACEDESC& d) { EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, 16u); }},
        {"no DDSD_CAPS: off-screen plain", true, DDSCL_NORMAL,
         with(plain(0), [](DDSURFACEDESC& d) { d.dwFlags &= ~DWORD(DDSD_CAPS); }), DD_OK,
         has(DDSD_CAPS, DDSCAPS_OFFSCREENPLAIN)},
        {"system and video memory", true, DDSCL_NORMAL,
         plain(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY | DDSCAPS_VIDEOMEMORY),
         DDERR_INVALIDCAPS, nullptr},
        {"a front-buffer primary through the first interface", false, DDSCL_NORMAL,
         caps_only(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER), DD_OK,
         has(DDSD_CAPS, DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER)},
        {"a front-buffer primary through the second", true, DDSCL_NORMAL,
         caps_only(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER), DDERR_INVALIDCAPS, nullptr},
        {"a primary chain of no back buffer", true, kExclusive,
         with(caps_only(DDSCAPS_PRIMARYSURFACE | kChain),
              [](DDSURFACEDESC& d) { d.dwFlags |= DDSD_BACKBUFFERCOUNT; }),
         DDERR_INVALIDCAPS, nullptr},
        {"an off-screen chain of no back buffer", true, DDSCL_NORMAL,
         with(plain(DDSCAPS_OFFSCREENPLAIN | kChain),
              [](DDSURFACEDESC& d) { d.dwFlags |= DDSD_BACKBUFFERCOUNT; }),
         DDERR_INVALIDCAPS, nullptr},
        {"an off-screen chain", true, DDSCL_NORMAL,
         with(plain(DDSCAPS_OFFSCREENPLAIN | kChain),
              [](DDSURFACEDESC& d) {
                  // The count leaves out the front buffer, so 2 here means three surfaces. The
                  // description read back must show the same 2, and DDSCAPS_FRONTBUFFER, which the
                  // request did not name.
                  d.dwFlags |= DDSD_BACKBUFFERCOUNT;
                  d.dwBackBufferCount = 2;
              }),
         DD_OK,
         [&](const DDSURFACEDESC& d) {
             has(DDSD_BACKBUFFERCOUNT, DDSCAPS_FRONTBUFFER | kChain)(d);
             EXPECT_EQ(d.dwBackBufferCount, 2u);
             EXPECT_EQ(d.ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE, 0u);
         }},
        {"a back buffer of its own", true, DDSCL_NORMAL, plain(DDSCAPS_BACKBUFFER), DD_OK,
         has(DDSD_CAPS, DDSCAPS_BACKBUFFER)},
        {"no description and no level", true, 0, std::nullopt, DDERR_NOCOOPERATIVELEVELSET,
         nullptr},
        {"no level", false, 0, plain(DDSCAPS_OFFSCREENPLAIN), DDERR_NOCOOPERATIVELEVELSET, nullptr},
        {"no description", true, DDSCL_NORMAL, std::nullopt, DDERR_INVALIDPARAMS, nullptr},
        {"a system-memory pitch: the surface keeps its own", true, DDSCL_NORMAL,
         with(plain(DDSCAPS_OFFSCREENPLAIN | DDSCAPS_SYSTEMMEMORY),
              [](DDSURFACEDESC& d) {
                  // The pitch asked for is 0x104, or 260 bytes, but the surface must report its
                  // own: 10 pixels of 4 bytes make 40.
                  d.dwFlags |= DDSD_PITCH | DDSD_PIXELFORMAT;
                  d.ddpfPixelFormat = pixel_format(32);
                  d.lPitch = 0x104;
              }),
         DD_OK, [](const DDSURFACEDESC& d) { EXPECT_EQ(d.lPitch, 40); }},
        {"a system-memory pitch and linear size", true, DDSCL_NORMAL,
         with(plain(DDSCAPS_SYSTEMMEMORY),
              [](DDSURFACEDESC& d) {
                  // No format is given here, so the desktop's 32 bits apply and the expected pitch
                  // is again 40.
                  d.dwFlags |= DDSD_PITCH | DDSD_LINEARSIZE;
                  d.lPitch = 0x100;
              }),
         DD_OK, [](const DDSURFACEDESC& d) { EXPECT_EQ(d.lPitch, 40); }},
        {"a pitch without system memory", true, DDSCL_NORMAL,
         with(plain(DDSCAPS_OFFSCREENPLAIN), [](DDSURFACEDESC& d) { d.dwFlags |= DDSD_PITCH; }),
         DDERR_INVALIDPARAMS, nullptr},
    };
    // A new DirectDraw object for each case keeps a cooperative level or a primary from carrying
    // over into the next.
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        IDirectDraw* v1 = nullptr;
        ASSERT_EQ(DirectDrawCreate(nullptr, &v1, nullptr), DD_OK);
        // Both pointers lead to one object: the level set through v2 also counts for surfaces
        // created through v1, as the first-interface primary case shows.
        IDirectDraw2* v2 = nullptr;
        ASSERT_EQ(v1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&v2)), S_OK);
        // Level 0 skips the call altogether, which is how the cases without a level are made.
        if (c.level) {
            ASSERT_EQ(v2->SetCooperativeLevel(kWindow, c.level), DD_OK);
        }
        DDSURFACEDESC* desc = c.desc ? &*c.desc : nullptr;
        auto* unset = reinterpret_cast<IDirectDrawSurface*>(0x1);
        IDirectDrawSurface* out = unset;
        HRESULT hr = c.second ? v2->CreateSurface(desc, &out, nullptr)
                              : v1->CreateSurface(desc, &out, nullptr);
        EXPECT_EQ(hr, c.expected);
        if (hr == DD_OK) {
            DDSURFACEDESC got = desc108();
            ASSERT_EQ(out->GetSurfaceDesc(&got), DD_OK);
            if (c.check) c.check(got);
            out->Release();
        } else {
            EXPECT_EQ(out, unset) << "left alone";
        }
        // QueryInterface added a reference of its own, so v2 and v1 are both released before the
        // surfaces are counted.
        v2->Release();
        v1->Release();
        EXPECT_EQ(live_surfaces(), 0);
    }
}

// Widths 1 to 7 cover each remainder a row can leave when divided by four.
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
            // With the multiple-of-four check, these two bounds leave one possible pitch: the
            // row's bytes rounded up to the next multiple of four. At 24 bits and width 5 that is
            // 15 bytes, so 16.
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
    // The description was valid a moment ago, so the wrong dwSize is the sole reason for this
    // refusal.
    d.dwSize = 40;
    EXPECT_EQ(plain->GetSurfaceDesc(&d), DDERR_INVALIDPARAMS);
    EXPECT_EQ(plain->GetSurfaceDesc(nullptr), DDERR_INVALIDPARAMS);
    plain->Release();
}

// Uses whole.lpSurface as the base address for the later partial locks, which works because the
// surface's memory stays in place between locks.
TEST(Surface, LockWholeOrRectangle)
{
    Session s;
    IDirectDrawSurface* surface = s.plain(10, 6, 16);
    DDSURFACEDESC whole = desc108();
    ASSERT_EQ(surface->Lock(nullptr, &whole, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_FALSE(whole.dwFlags & DDSD_LPSURFACE) << "lpSurface is set, its flag is not";
    EXPECT_NE(whole.lpSurface, nullptr);
    DDSURFACEDESC again = desc108();
    // DDLOCK_WAIT does not make this call wait for the first lock, which this same thread holds
    // and could then never release.
    EXPECT_EQ(surface->Lock(nullptr, &again, DDLOCK_WAIT, nullptr), DDERR_SURFACEBUSY);
    // A pointer that no lock returned is refused and the lock stays; the Unlock after it could not
    // succeed otherwise.
    EXPECT_EQ(surface->Unlock(reinterpret_cast<void*>(0x10)), DDERR_INVALIDPARAMS);
    // Unlock takes either the pointer that Lock returned or null, and both forms are used in this
    // test.
    ASSERT_EQ(surface->Unlock(whole.lpSurface), DD_OK);
    EXPECT_EQ(surface->Unlock(nullptr), DDERR_NOTLOCKED);

    RECT r = {3, 2, 7, 5};
    DDSURFACEDESC part = desc108();
    ASSERT_EQ(surface->Lock(&r, &part, DDLOCK_WAIT, nullptr), DD_OK);
    // The pointer is that of the rectangle's top left pixel: two rows down and three pixels of two
    // bytes along. With a pitch of 20 that is 2 * 20 + 3 * 2 = 46 bytes from the start.
    EXPECT_EQ(static_cast<std::uint8_t*>(part.lpSurface),
              static_cast<std::uint8_t*>(whole.lpSurface) + 2 * whole.lPitch + 3 * 2);
    *static_cast<std::uint16_t*>(part.lpSurface) = 0xBEEF;
    ASSERT_EQ(surface->Unlock(nullptr), DD_OK);
    // Reading back through a new lock shows that the partial lock gave the surface's own memory
    // and not a copy of it.
    EXPECT_EQ(read_pixel(surface, 3, 2), 0xBEEFu);

    // On this 10 by 6 surface they are, in order: right edge at 11, left edge at -1, bottom edge
    // at 7, left beyond right, and top beyond bottom.
    RECT outside[] = {{8, 0, 11, 2}, {-1, 0, 2, 2}, {0, 4, 2, 7}, {5, 2, 3, 4}, {2, 4, 4, 2}};
    for (RECT& bad : outside) {
        EXPECT_EQ(surface->Lock(&bad, &part, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS)
            << bad.left << "," << bad.top << "," << bad.right << "," << bad.bottom;
    }
    // No column or no row: allowed, and the pointer is where the rectangle starts.
    RECT empty[] = {{2, 2, 2, 4}, {3, 5, 7, 5}, {10, 6, 10, 6}};
    // The last rectangle starts at the far corner, where the pointer lies past the final pixel. It
    // is compared and never written through.
    for (RECT& r : empty) {
        ASSERT_EQ(surface->Lock(&r, &part, DDLOCK_WAIT, nullptr), DD_OK) << r.left << "," << r.top;
        EXPECT_EQ(static_cast<std::uint8_t*>(part.lpSurface),
                  static_cast<std::uint8_t*>(whole.lpSurface) + r.top * whole.lPitch + r.left * 2);
        EXPECT_EQ(surface->Unlock(nullptr), DD_OK);
    }
    part.dwSize = 0;
    EXPECT_EQ(surface->Lock(nullptr, &part, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(surface->Lock(nullptr, nullptr, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
    // The size has to be put back first, or the unknown flag in the next call would be refused for
    // the wrong reason.
    part.dwSize = 108;
    EXPECT_EQ(surface->Lock(nullptr, &part, 0x40000000, nullptr), DDERR_INVALIDPARAMS);
    // None of the refusals left it locked.
    EXPECT_EQ(surface->Lock(nullptr, &part, DDLOCK_WAIT, nullptr), DD_OK);
    surface->Unlock(nullptr);
    surface->Release();
}

// ---- Flipping chains --------------------------------------------------------

struct ChainFixture : ::testing::Test {
    // Exclusive use is needed for a primary chain. The Session is a member, so it is destroyed
    // after TearDown has released the surfaces.
    Session s{kWindow, kExclusive};
    IDirectDrawSurface* front = nullptr;
    // In flip order, nearest to the front first. Each pointer here carries one reference that
    // TearDown gives back, so a test that releases one itself must also take it out of the vector.
    std::vector<IDirectDrawSurface*> backs;

    // Builds a front and three back buffers at 8 bits, then walks from one buffer to the next to
    // collect them. Every step keeps the reference that GetAttachedSurface returned.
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
            // Of the back buffers only the first answers to DDSCAPS_BACKBUFFER, so the walk has to
            // ask for DDSCAPS_FLIP from there on.
            caps.dwCaps = DDSCAPS_FLIP;
        }
    }
    // A test that released the front itself sets it to null, and one that gave up back buffers has
    // shortened the vector, so nothing is released twice.
    void TearDown() override
    {
        for (auto* b : backs) b->Release();
        if (front) front->Release();
    }
    // Marks each buffer by its first byte.
    void mark()
    {
        fill_pixels(front, [](int, int) { return 10; });
        // Gives the values 11, 12 and 13 in chain order after the front's 10, so the memory behind
        // a surface can be told by one pixel.
        for (int i = 0; i < 3; ++i) fill_pixels(backs[i], [i](int, int) { return 11 + i; });
    }
    // Returns the front's value first and then the back buffers' in walk order. mark() fills whole
    // surfaces, so the pixel that is read makes no difference.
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
    // The buffers form a ring: one more step from the last leads back to the front.
    DDSCAPS flip = {DDSCAPS_FLIP};
    IDirectDrawSurface* wrapped = nullptr;
    ASSERT_EQ(backs[2]->GetAttachedSurface(&flip, &wrapped), DD_OK);
    EXPECT_EQ(wrapped, front);
    wrapped->Release();

    DDSCAPS backbuffer = {DDSCAPS_BACKBUFFER};
    // Here a failed call must clear the out pointer, unlike CreateSurface, which leaves it alone.
    // The marker makes the difference visible.
    IDirectDrawSurface* none = reinterpret_cast<IDirectDrawSurface*>(0x1);
    EXPECT_EQ(backs[0]->GetAttachedSurface(&backbuffer, &none), DDERR_NOTFOUND);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(front->GetAttachedSurface(nullptr, &none), DDERR_INVALIDPARAMS);
}

// The surface pointers keep their places while the memory moves one step towards the front, and
// the front's old memory goes to the last buffer. The value lists show which memory each surface
// now has.
TEST_F(ChainFixture, FlipRotatesMemoryNotObjects)
{
    mark();
    EXPECT_EQ(marks(), (std::vector<std::uint32_t>{10, 11, 12, 13}));
    // This flag value is accepted and the chain moves one step, whereas FlipRefusals expects 0x100
    // to be refused.
    ASSERT_EQ(front->Flip(nullptr, 0x01000000), DD_OK);
    EXPECT_EQ(marks(), (std::vector<std::uint32_t>{11, 12, 13, 10}));
    ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(marks(), (std::vector<std::uint32_t>{12, 13, 10, 11}));
    // Without DDFLIP_WAIT each flip needs the one before to have been shown.
    orva_ddraw_test_drive_clock(TRUE);
    // The clock is driven by hand, so letting one refresh pass completes the last flip without
    // real waiting. The two flips below bring the total to four, and four steps on four buffers
    // restore the starting order.
    orva_ddraw_test_pass_refreshes(1);
    front->Flip(nullptr, 0);
    orva_ddraw_test_pass_refreshes(1);
    front->Flip(nullptr, 0);
    EXPECT_EQ(marks(), (std::vector<std::uint32_t>{10, 11, 12, 13}));

    // With an override, front and target trade places.
    orva_ddraw_test_pass_refreshes(1);
    // Naming a target swaps two buffers instead of rotating: 10, 11, 12, 13 becomes 13, 11, 12,
    // 10, with the middle two untouched.
    ASSERT_EQ(front->Flip(backs[2], 0), DD_OK);
    orva_ddraw_test_drive_clock(FALSE);
    EXPECT_EQ(marks(), (std::vector<std::uint32_t>{13, 11, 12, 10}));
}

TEST_F(ChainFixture, FlipRefusals)
{
    IDirectDrawSurface* plain = s.plain(4, 4);
    EXPECT_EQ(plain->Flip(nullptr, 0), DDERR_NOTFLIPPABLE);
    // Only the front may be flipped; a back buffer is refused although it belongs to the chain.
    EXPECT_EQ(backs[0]->Flip(nullptr, 0), DDERR_NOTFLIPPABLE);
    EXPECT_EQ(front->Flip(plain, 0), DDERR_NOTFLIPPABLE) << "not in the chain";
    EXPECT_EQ(front->Flip(front, 0), DDERR_INVALIDPARAMS);
    EXPECT_EQ(front->Flip(nullptr, 0x100), DDERR_INVALIDPARAMS);
    DDSURFACEDESC d = desc108();
    // The locked buffer is not the one that would be shown next. It still blocks the flip, because
    // a rotation would move its memory away from under the lock.
    ASSERT_EQ(backs[1]->Lock(nullptr, &d, 0, nullptr), DD_OK);
    EXPECT_EQ(front->Flip(nullptr, 0), DDERR_SURFACEBUSY);
    backs[1]->Unlock(nullptr);
    mark();
    EXPECT_EQ(marks(), (std::vector<std::uint32_t>{10, 11, 12, 13})) << "nothing rotated";
    plain->Release();
}

TEST_F(ChainFixture, EachReturnedBufferHoldsItsOwnReference)
{
    // The walk in SetUp took references on the back buffers only, so the front has just the one
    // from its creation.
    EXPECT_EQ(ref_count(front), 1u);
    // One reference held by the chain plus the one the walk returned.
    EXPECT_EQ(ref_count(backs[0]), 2u);
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* again = nullptr;
    ASSERT_EQ(front->GetAttachedSurface(&caps, &again), DD_OK);
    EXPECT_EQ(again, backs[0]);
    // The count is now the chain's reference, the one from SetUp and the one just returned.
    EXPECT_EQ(ref_count(backs[0]), 3u);
    EXPECT_EQ(again->Release(), 2u);
    EXPECT_EQ(backs[0]->Release(), 1u);
    // Releasing more than was taken leaves the chain's own reference.
    EXPECT_EQ(backs[0]->Release(), 1u);
    // The fixture's reference to this buffer was given back above, so TearDown must no longer see
    // the pointer.
    backs.erase(backs.begin());
    // Front and three back buffers: the buffer released once too often is still there.
    EXPECT_EQ(live_surfaces(), 4);

    // The front's last reference frees the whole chain, even the buffers
    // whose references are all gone.
    for (auto* b : backs) b->Release();
    backs.clear();
    EXPECT_EQ(live_surfaces(), 4);
    EXPECT_EQ(front->Release(), 0u);
    // The chain is gone, and a pointer left here would make TearDown release freed memory.
    front = nullptr;
    EXPECT_EQ(live_surfaces(), 0);
}

// Covers the opposite case: a back buffer on which the caller still holds a reference must survive
// the front's release with its pixels intact.
TEST_F(ChainFixture, ABufferStillHeldOutlivesItsFront)
{
    IDirectDrawSurface* kept = backs[1];
    backs.erase(backs.begin() + 1);
    for (auto* b : backs) b->Release();
    backs.clear();
    // The column number serves as the pixel value, so the read at 7, 3 after the front has gone
    // must give 7.
    fill_pixels(kept, [](int x, int) { return x & 0xFF; });
    front->Release();
    front = nullptr;
    // The front and the two buffers without outside references are freed; the kept one lives on
    // its caller's reference.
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
    // The first entry is (0, 255, 0) and the last is (255, 0, 127), neither of them black or
    // white, so a palette that replaces its end entries can be told from one that keeps them.
    for (int i = 0; i < 256; ++i) e[i] = {BYTE(i), BYTE(255 - i), BYTE(i / 2), 0};
    return e;
}

// Without DDPCAPS_ALLOW256 entry 0 is held at black and entry 255 at white, both at creation and
// on later writes. With the flag the caller's values stay.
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
        // All four bytes are compared, so peFlags has to come back as 0 as well.
        EXPECT_EQ(std::memcmp(&got[0], &c.first, 4), 0) << c.flags;
        EXPECT_EQ(std::memcmp(&got[255], &c.last, 4), 0) << c.flags;
        // The fixed ends must not disturb the rest: entries 1 to 254 are compared with what was
        // passed in.
        EXPECT_EQ(std::memcmp(&got[1], &entries[1], 254 * 4), 0);

        PALETTEENTRY two[2] = {{1, 2, 3, 0}, {4, 5, 6, 0}};
        ASSERT_EQ(p->SetEntries(0, 254, 2, two), DD_OK);
        // The read starts at entry 254, so got[0] is that entry with the new blue of 3. got[1] is
        // entry 255, which takes the new colour only if the ends are not fixed.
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
    // DDPCAPS_ALLOW256 alone names no entry size, so it is refused without DDPCAPS_8BIT.
    EXPECT_EQ(s.dd->CreatePalette(DDPCAPS_ALLOW256, entries.data(), &p, nullptr),
              DDERR_INVALIDPARAMS);
    // A 4-bit palette is a proper request that is not offered here, hence a code other than the
    // one for bad parameters.
    EXPECT_EQ(s.dd->CreatePalette(DDPCAPS_4BIT, entries.data(), &p, nullptr), DDERR_UNSUPPORTED);
    EXPECT_EQ(s.dd->CreatePalette(DDPCAPS_8BIT | 0x10000, entries.data(), &p, nullptr),
              DDERR_INVALIDPARAMS);
    EXPECT_EQ(s.dd->CreatePalette(DDPCAPS_8BIT, entries.data(), nullptr, nullptr),
              DDERR_INVALIDPARAMS);

    p = s.palette(DDPCAPS_8BIT, entries.data());
    PALETTEENTRY got[256];
    // 200 + 57 is 257, one entry past the end.
    EXPECT_EQ(p->GetEntries(0, 200, 57, got), DDERR_INVALIDPARAMS);
    // In 32 bits 0xFFFFFFFF + 2 wraps to 1, which a plain sum check would accept. The start has to
    // be tested on its own, or the count compared with the room that is left.
    EXPECT_EQ(p->GetEntries(0, 0xFFFFFFFF, 2, got), DDERR_INVALIDPARAMS);
    EXPECT_EQ(p->GetEntries(1, 0, 1, got), DDERR_INVALIDPARAMS);
    EXPECT_EQ(p->GetEntries(0, 0, 1, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(p->SetEntries(0, 255, 2, got), DDERR_INVALIDPARAMS);
    // An empty range at the very end is allowed; the limit applies to the end of the range and not
    // to its start.
    EXPECT_EQ(p->GetEntries(0, 256, 0, got), DD_OK);
    p->Release();
}

// Follows the palette's count through the surface: SetPalette adds a reference, GetPalette returns
// one that the caller must release, and releasing the surface gives its own back.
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
    // A surface with direct colours has no use for a palette. The refusal must come before a
    // reference is taken, as the unchanged count shows.
    EXPECT_EQ(rgb->SetPalette(p), DDERR_INVALIDPIXELFORMAT);
    EXPECT_EQ(ref_count(p), 1u);

    ASSERT_EQ(indexed->SetPalette(p), DD_OK);
    EXPECT_EQ(ref_count(p), 2u);
    ASSERT_EQ(indexed->SetPalette(p), DD_OK);
    EXPECT_EQ(ref_count(p), 2u) << "setting it again takes no second reference";
    EXPECT_EQ(p->Release(), 1u);

    ASSERT_EQ(indexed->GetPalette(&got), DD_OK);
    EXPECT_EQ(got, p);
    PALETTEENTRY e;
    EXPECT_EQ(got->GetEntries(0, 7, 1, &e), DD_OK);
    EXPECT_EQ(e.peRed, 7);
    // What remains is the surface's reference, so the palette disappears with the surface's
    // release further down.
    EXPECT_EQ(got->Release(), 1u);

    OrvaDDrawState state;
    indexed->Release();
    orva_ddraw_test_get_state(&state);
    EXPECT_EQ(state.palettes, 0) << "it went with the surface";

    // The last Release, the surface's reference included, frees it and
    // takes it off the surface.
    indexed = s.plain(4, 4, 8);
    p = s.palette(DDPCAPS_8BIT, entries.data());
    ASSERT_EQ(indexed->SetPalette(p), DD_OK);
    EXPECT_EQ(p->Release(), 1u);
    // This gives up the surface's own reference, and it really frees the palette, whereas a
    // chain's buffer refuses to drop below the chain's reference. The surface must forget the
    // pointer at that moment, or GetPalette would return freed memory.
    EXPECT_EQ(p->Release(), 0u);
    orva_ddraw_test_get_state(&state);
    EXPECT_EQ(state.palettes, 0);
    got = reinterpret_cast<IDirectDrawPalette*>(0x1);
    EXPECT_EQ(indexed->GetPalette(&got), DDERR_NOPALETTEATTACHED);
    EXPECT_EQ(got, nullptr);
    indexed->Release();
    rgb->Release();
}

TEST(Clipper, WindowAndReferences)
{
    Session s;
    IDirectDrawClipper* c = reinterpret_cast<IDirectDrawClipper*>(0x1);
    // The flags argument must be 0, and the failed call clears the out pointer.
    EXPECT_EQ(s.dd->CreateClipper(1, &c, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(s.dd->CreateClipper(0, nullptr, nullptr), DDERR_INVALIDPARAMS);
    ASSERT_EQ(s.dd->CreateClipper(0, &c, nullptr), DD_OK);

    HWND w = nullptr;
    // A clipper without a window is a valid state: the call succeeds and returns null.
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
    // The caller's reference is gone and the primary alone keeps the clipper alive until
    // SetClipper(nullptr).
    EXPECT_EQ(c->Release(), 1u);
    ASSERT_EQ(primary->GetClipper(&got), DD_OK);
    EXPECT_EQ(got, c);
    got->Release();
    // Taking the clipper off drops its last reference, so the count of clippers falls to 0 while
    // the surface still exists.
    ASSERT_EQ(primary->SetClipper(nullptr), DD_OK);
    OrvaDDrawState state;
    orva_ddraw_test_get_state(&state);
    EXPECT_EQ(state.clippers, 0);
    primary->Release();
}

// The surface is deliberately not released before its Session ends. It must stay a valid object
// that answers calls with an error instead of touching the display.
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
    // Restore cannot bring it back because a primary chain needs exclusive use, and that ended
    // with the object.
    EXPECT_EQ(surface->Restore(), DDERR_NOEXCLUSIVEMODE);
    // Even a lost front still owns its back buffer: this one release frees both, as the count of 0
    // after it shows.
    EXPECT_EQ(surface->Release(), 0u);
    EXPECT_EQ(live_surfaces(), 0);
}

// ---- Attachments, enumeration and chains in memory ------------------------------

// What AddAttachedSurface takes on the home platform: a primary and back
// buffers of its size, in either direction; nothing else.
TEST(Attachments, OnlyPrimariesAndBackBuffersOfOneSize)
{
    Session s;
    // Makes a back buffer that belongs to no chain, in the display's format. The caller owns the
    // one reference.
    auto back = [&](DWORD w, DWORD h) {
        DDSURFACEDESC d = desc108();
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        d.dwWidth = w;
        d.dwHeight = h;
        d.ddsCaps.dwCaps = DDSCAPS_BACKBUFFER;
        IDirectDrawSurface* out = nullptr;
        EXPECT_EQ(s.dd->CreateSurface(&d, &out, nullptr), DD_OK);
        return out;
    };
    IDirectDrawSurface* primary = s.primary();
    // This size equals the desktop's, and so the primary's; small is the one that does not fit.
    IDirectDrawSurface* back1 = back(1280, 1024);
    IDirectDrawSurface* back2 = back(1280, 1024);
    IDirectDrawSurface* small = back(128, 128);
    IDirectDrawSurface* plain1 = s.plain(1280, 1024);
    IDirectDrawSurface* plain2 = s.plain(1280, 1024);
    struct Case {
        const char* what;
        IDirectDrawSurface* parent;
        IDirectDrawSurface* child;
        HRESULT expected;
    } cases[] = {
        {"a back buffer to the primary", primary, back1, DD_OK},
        {"the primary to a back buffer", back1, primary, DD_OK},
        {"a back buffer to another", back1, back2, DD_OK},
        {"a plain surface to the primary", primary, plain1, DDERR_CANNOTATTACHSURFACE},
        {"the primary to a plain surface", plain1, primary, DDERR_CANNOTATTACHSURFACE},
        {"two plain surfaces", plain1, plain2, DDERR_CANNOTATTACHSURFACE},
        {"a back buffer of another size", primary, small, DDERR_CANNOTATTACHSURFACE},
        {"the primary to one of another size", small, primary, DDERR_CANNOTATTACHSURFACE},
        {"a surface to itself", back1, back1, DDERR_CANNOTATTACHSURFACE},
    };
    // An accepted attachment is taken off again at the end of its turn, so the next case starts
    // with nothing attached.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ULONG before = ref_count(c.child);
        EXPECT_EQ(c.parent->AddAttachedSurface(c.child), c.expected);
        if (c.expected != DD_OK) {
            EXPECT_EQ(ref_count(c.child), before);
            continue;
        }
        EXPECT_EQ(ref_count(c.child), before + 1) << "the parent holds it";
        EXPECT_EQ(c.parent->AddAttachedSurface(c.child), DDERR_SURFACEALREADYATTACHED);
        // One link counts for both directions: the parent cannot be attached to its own child
        // while the child is attached to it.
        EXPECT_EQ(c.child->AddAttachedSurface(c.parent), DDERR_SURFACEALREADYATTACHED);
        // No caps bits are asked for, so whichever surface is attached matches.
        DDSCAPS caps = {0};
        IDirectDrawSurface* found = nullptr;
        ASSERT_EQ(c.parent->GetAttachedSurface(&caps, &found), DD_OK);
        EXPECT_EQ(found, c.child);
        found->Release();
        // The link can be undone only from the side that made it; the child cannot detach its
        // parent.
        EXPECT_EQ(c.child->DeleteAttachedSurface(0, c.parent), DDERR_CANNOTDETACHSURFACE);
        EXPECT_EQ(c.parent->DeleteAttachedSurface(1, c.child), DDERR_INVALIDPARAMS);
        EXPECT_EQ(c.parent->DeleteAttachedSurface(0, c.child), DD_OK);
        EXPECT_EQ(ref_count(c.child), before);
        EXPECT_EQ(c.parent->DeleteAttachedSurface(0, c.child), DDERR_CANNOTDETACHSURFACE);
        EXPECT_EQ(c.parent->GetAttachedSurface(&caps, &found), DDERR_NOTFOUND);
    }
    EXPECT_EQ(primary->AddAttachedSurface(nullptr), DDERR_INVALIDPARAMS);
    // No surface named: every attached one comes off.
    ASSERT_EQ(primary->AddAttachedSurface(back1), DD_OK);
    // Links primary to back1 and back1 to back2. Detaching from the primary then removes its
    // direct child alone, and back2 stays on back1.
    ASSERT_EQ(back1->AddAttachedSurface(back2), DD_OK);
    EXPECT_EQ(primary->DeleteAttachedSurface(0, nullptr), DD_OK);
    EXPECT_EQ(ref_count(back1), 1u);
    EXPECT_EQ(ref_count(back2), 2u) << "still on back1";
    EXPECT_EQ(back1->DeleteAttachedSurface(0, nullptr), DD_OK);
    EXPECT_EQ(ref_count(back2), 1u);

    // An attached surface lives while its parent holds it, and goes with it.
    ASSERT_EQ(back1->AddAttachedSurface(back2), DD_OK);
    // The caller's reference is given up, and the one left belongs to back1. From here on back2
    // must not be released by hand, and so it is missing from the clean-up at the end.
    EXPECT_EQ(back2->Release(), 1u);
    int counted = 0;
    // A lambda without captures converts to the callback type, so the counter travels through the
    // context pointer. The surface passed in carries a reference that the callback must release.
    auto count = [](LPDIRECTDRAWSURFACE surface, LPDDSURFACEDESC d, LPVOID context) -> HRESULT {
        EXPECT_TRUE(d->ddsCaps.dwCaps & DDSCAPS_BACKBUFFER);
        ++*static_cast<int*>(context);
        surface->Release();
        return DDENUMRET_OK;
    };
    EXPECT_EQ(back1->EnumAttachedSurfaces(&counted, count), DD_OK);
    EXPECT_EQ(counted, 1);
    int before = live_surfaces();
    EXPECT_EQ(back1->Release(), 0u);
    // Two surfaces go with this one release: back1 itself and back2, which nothing else held.
    EXPECT_EQ(live_surfaces(), before - 2);
    for (IDirectDrawSurface* surface : {primary, small, plain1, plain2}) surface->Release();
    EXPECT_EQ(live_surfaces(), 0);
}

TEST_F(ChainFixture, ItsBuffersCannotBeDetachedOrAttachedElsewhere)
{
    EXPECT_EQ(front->DeleteAttachedSurface(0, backs[0]), DDERR_CANNOTDETACHSURFACE);
    // Both surfaces already belong to the flipping chain. A further link between them is refused,
    // and the flip that follows shows that the chain still works.
    EXPECT_EQ(backs[0]->AddAttachedSurface(backs[2]), DDERR_CANNOTATTACHSURFACE);
    EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK) << "the chain is whole";
}

struct Enumerated {
    // Pointers are kept for comparison only. Their references were given back in the callback, so
    // an entry may point to a surface that no longer exists.
    std::vector<IDirectDrawSurface*> surfaces;
    std::vector<DWORD> widths;
    // At 0 the enumeration is never cancelled, because the log already holds one entry when the
    // two numbers are compared.
    std::size_t cancelAfter = 0;
};

// The return value is decided after the surface is logged, so cancelAfter = 1 records one surface
// and then stops.
HRESULT WINAPI enumerated(LPDIRECTDRAWSURFACE surface, LPDDSURFACEDESC d, LPVOID context)
{
    auto* log = static_cast<Enumerated*>(context);
    log->surfaces.push_back(surface);
    log->widths.push_back(d->dwWidth);
    surface->Release();  // each comes with a reference of its own
    return log->surfaces.size() == log->cancelAfter ? DDENUMRET_CANCEL : DDENUMRET_OK;
}

TEST(EnumSurfaces, EveryFlagCombination)
{
    Session s;
    IDirectDrawSurface* a = s.plain(4, 4, 32);
    IDirectDrawSurface* b = s.plain(8, 8, 32);
    IDirectDrawSurface* c = s.plain(4, 4, 16);
    // A second DirectDraw object with a surface like a. It must not turn up in the lists of the
    // first, though live_surfaces() counts it.
    Session other;
    IDirectDrawSurface* elsewhere = other.plain(4, 4, 32);
    // Fills in every field whatever the flags say, since only flagged fields may count. The width
    // 4 case shows it: its format says 32 bits, but the 16-bit surface c is found as well.
    auto describe = [](DWORD flags, DWORD width, int bpp) {
        DDSURFACEDESC d = desc108();
        d.dwFlags = flags;
        d.dwWidth = d.dwHeight = width;
        d.ddpfPixelFormat = pixel_format(bpp);
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        return d;
    };
    const DWORD exist = DDENUMSURFACES_DOESEXIST;
    // The expected lists are compared in order, so surfaces must arrive in the order they were
    // made. A description with no flags rules nothing out and so matches every surface, which is
    // why its NOMATCH case expects none.
    struct Case {
        const char* what;
        DWORD flags;
        std::optional<DDSURFACEDESC> desc;
        std::vector<IDirectDrawSurface*> expected;
    } cases[] = {
        {"all", DDENUMSURFACES_ALL | exist, std::nullopt, {a, b, c}},
        {"all, the description unread",
         DDENUMSURFACES_ALL | exist,
         describe(DDSD_WIDTH, 8, 32),
         {a, b, c}},
        {"width 4", DDENUMSURFACES_MATCH | exist, describe(DDSD_WIDTH, 4, 32), {a, c}},
        {"not width 4", DDENUMSURFACES_NOMATCH | exist, describe(DDSD_WIDTH, 4, 32), {b}},
        {"16 bits", DDENUMSURFACES_MATCH | exist, describe(DDSD_PIXELFORMAT, 0, 16), {c}},
        {"off-screen plain", DDENUMSURFACES_MATCH | exist, describe(DDSD_CAPS, 0, 32), {a, b, c}},
        {"no flag in the description", DDENUMSURFACES_NOMATCH | exist, describe(0, 0, 32), {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Enumerated log;
        // value_or only supplies something to copy when there is no description; the call itself
        // then gets null.
        DDSURFACEDESC desc = k.desc.value_or(desc108());
        EXPECT_EQ(s.dd->EnumSurfaces(k.flags, k.desc ? &desc : nullptr, &log, enumerated), DD_OK);
        EXPECT_EQ(log.surfaces, k.expected);
        // The callback released what it was given, so a count other than 1 would mean a reference
        // too many or too few was handed out.
        for (IDirectDrawSurface* surface : {a, b, c}) EXPECT_EQ(ref_count(surface), 1u);
    }

    // One that can be made: it is made, passed on and goes with its reference.
    DDSURFACEDESC made = describe(DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT, 6, 32);
    Enumerated log;
    ASSERT_EQ(s.dd->EnumSurfaces(DDENUMSURFACES_MATCH | DDENUMSURFACES_CANBECREATED, &made, &log,
                                 enumerated),
              DD_OK);
    ASSERT_EQ(log.widths, std::vector<DWORD>{6});
    // These are a, b, c and the other session's surface: the one made for the callback was freed
    // by its Release there.
    EXPECT_EQ(live_surfaces(), 4);

    // Cancelled after the first: the others' references are not left over.
    Enumerated first;
    first.cancelAfter = 1;
    // Cancelling is a normal end, so the result is still DD_OK.
    EXPECT_EQ(s.dd->EnumSurfaces(DDENUMSURFACES_ALL | exist, nullptr, &first, enumerated), DD_OK);
    EXPECT_EQ(first.surfaces, std::vector<IDirectDrawSurface*>{a});
    for (IDirectDrawSurface* surface : {a, b, c}) EXPECT_EQ(ref_count(surface), 1u);

    DDSURFACEDESC wrongSize = made;
    wrongSize.dwSize = 124;
    // A valid call names one of ALL, MATCH and NOMATCH and one of DOESEXIST and CANBECREATED, and
    // CANBECREATED goes with MATCH alone. The later entries add a missing or wrongly sized
    // description, a missing callback and an unknown flag.
    struct Refused {
        DWORD flags;
        DDSURFACEDESC* desc;
        LPDDENUMSURFACESCALLBACK callback;
    } refused[] = {
        {0, &made, enumerated},
        {DDENUMSURFACES_ALL, nullptr, enumerated},
        {exist, &made, enumerated},
        {DDENUMSURFACES_ALL | DDENUMSURFACES_MATCH | exist, &made, enumerated},
        {DDENUMSURFACES_MATCH | exist | DDENUMSURFACES_CANBECREATED, &made, enumerated},
        {DDENUMSURFACES_ALL | DDENUMSURFACES_CANBECREATED, &made, enumerated},
        {DDENUMSURFACES_NOMATCH | DDENUMSURFACES_CANBECREATED, &made, enumerated},
        {DDENUMSURFACES_MATCH | exist, nullptr, enumerated},
        {DDENUMSURFACES_MATCH | exist, &wrongSize, enumerated},
        {DDENUMSURFACES_ALL | exist, nullptr, nullptr},
        {DDENUMSURFACES_ALL | exist | 0x100, nullptr, enumerated},
    };
    for (const Refused& r : refused) {
        Enumerated none;
        EXPECT_EQ(s.dd->EnumSurfaces(r.flags, r.desc, &none, r.callback), DDERR_INVALIDPARAMS)
            << std::hex << r.flags;
        // Refusal has to come before the first callback, not part way through the list.
        EXPECT_TRUE(none.surfaces.empty());
    }
    for (IDirectDrawSurface* surface : {a, b, c, elsewhere}) surface->Release();
}

// The same chain rules as for a primary, but at a level that is not exclusive. With two buffers a
// plain flip and a flip to a named target both come down to a swap.
TEST(OffscreenChain, FlipsInMemoryWithoutExclusiveUse)
{
    Session s;
    DDSURFACEDESC d = desc108();
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_BACKBUFFERCOUNT | DDSD_PIXELFORMAT;
    d.dwWidth = 4;
    d.dwHeight = 2;
    d.dwBackBufferCount = 1;
    d.ddpfPixelFormat = pixel_format(32);
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    IDirectDrawSurface* front = nullptr;
    ASSERT_EQ(s.dd->CreateSurface(&d, &front, nullptr), DD_OK);
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
    fill_pixels(front, [](int, int) { return 1u; });
    fill_pixels(back, [](int, int) { return 2u; });
    EXPECT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(read_pixel(front, 0, 0), 2u);
    // The target is the buffer holding the front's first memory, so this flip undoes the one
    // before and the front reads 1 again.
    EXPECT_EQ(front->Flip(back, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(read_pixel(front, 3, 1), 1u);
    EXPECT_EQ(back->Flip(nullptr, 0), DDERR_NOTFLIPPABLE);
    back->Release();
    // The front's last reference takes the back buffer with it, so no surface is left.
    EXPECT_EQ(front->Release(), 0u);
    EXPECT_EQ(live_surfaces(), 0);
}

// The error depends on what exists: no primary gives DDERR_NOTFOUND, and a primary without back
// buffers gives DDERR_NOTFLIPPABLE. With a chain the call succeeds.
TEST(FlipToGDISurface, ShowsThePrimarysOwnMemoryAgain)
{
    Session s(kWindow, kExclusive);
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 8, 0, 0), DD_OK);
    EXPECT_EQ(s.dd->FlipToGDISurface(), DDERR_NOTFOUND) << "no primary";
    IDirectDrawSurface* single = s.primary();
    EXPECT_EQ(s.dd->FlipToGDISurface(), DDERR_NOTFLIPPABLE) << "a primary that cannot flip";
    // Must go before the chain is made, because a second primary is refused while one exists.
    single->Release();

    IDirectDrawSurface* front = s.primary(2);
    DDSCAPS caps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(front->GetAttachedSurface(&caps, &back), DD_OK);
    fill_pixels(front, [](int, int) { return 7u; });
    fill_pixels(back, [](int, int) { return 9u; });
    // The front now has the memory filled with 9, and its own, filled with 7, has moved down the
    // chain.
    ASSERT_EQ(front->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(read_pixel(front, 0, 0), 9u);
    EXPECT_EQ(s.dd->FlipToGDISurface(), DD_OK);
    // The front surface has its first memory back, although a flip among three buffers would have
    // brought up the third one's.
    EXPECT_EQ(read_pixel(front, 0, 0), 7u);
    EXPECT_EQ(s.dd->FlipToGDISurface(), DD_OK) << "already shown";
    EXPECT_EQ(read_pixel(front, 0, 0), 7u);
    back->Release();
    front->Release();
}

}  // namespace

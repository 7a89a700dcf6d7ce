// The rules a DirectDraw program written from the published documentation
// relies on, one table of cases for each: structure sizes, window handles,
// lost surfaces, exclusive use, capabilities, colour keys at each depth,
// raster operations, and stretches at large sizes.
#include "ddraw_test_support.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One window handle is shared by the tests that need one. It has to be a window the layer knows,
// because SetCooperativeLevel and SetHWnd refuse other non-null handles, and a clipper's GetHWnd
// result is compared with this same value.
const HWND kWindow = headless_window();
const DWORD kExclusive = DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN;

// Memory that ends where an inaccessible page begins: a structure placed at
// its end faults on any byte touched past it.
class GuardedBytes {
public:
    GuardedBytes()
    {
        // mprotect works on whole pages, so the boundary between usable and forbidden memory has
        // to fall on a real page edge. The page size is therefore asked for at run time.
        page_ = std::size_t(sysconf(_SC_PAGESIZE));
        base_ = static_cast<std::uint8_t*>(
            mmap(nullptr, page_ * 2, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        EXPECT_NE(base_, MAP_FAILED);
        // Only the second page is closed. The first stays readable and writable, so the fault
        // comes exactly at base_ + page_ and not earlier.
        EXPECT_EQ(mprotect(base_ + page_, page_, PROT_NONE), 0);
    }
    ~GuardedBytes() { munmap(base_, page_ * 2); }

    // size bytes, zeroed, ending at the guard page; 4-byte aligned.
    template <typename T>
    T* place(std::size_t size)
    {
        // With a 4096-byte page and a size of 108 the structure starts at base_ + 3988 and its
        // last byte is base_ + 4095. The alignment holds only for sizes that are multiples of
        // four, and size must not exceed one page. Every call ends at the same spot, so placing a
        // new structure overwrites the one placed before, and older pointers must no longer be
        // used.
        std::uint8_t* at = base_ + page_ - size;
        std::memset(at, 0, size);
        return reinterpret_cast<T*>(at);
    }

private:
    std::size_t page_ = 0;
    std::uint8_t* base_ = nullptr;
};

// ---- Structure sizes --------------------------------------------------------

TEST(StructureSizes, AcceptedSizesTouchNothingPastTheStructure)
{
    // The primary made below has a back buffer, and such a chain can only be created under
    // exclusive use.
    Session s(kWindow, kExclusive);
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
    IDirectDrawSurface* primary = s.primary(1);
    IDirectDrawSurface* plain = s.plain(8, 8, 32);
    GuardedBytes memory;
    for (DWORD size : {DWORD(DDSURFACEDESC_SIZE_32BIT), DWORD(DDSURFACEDESC_SIZE)}) {
        SCOPED_TRACE(size);
        // Both sizes name this build's whole structure.
        auto* desc = memory.place<DDSURFACEDESC>(sizeof(DDSURFACEDESC));
        desc->dwSize = size;
        EXPECT_EQ(primary->GetSurfaceDesc(desc), DD_OK);
        // The same structure goes on to Lock and GetDisplayMode without being set up again, so a
        // call that changed dwSize would spoil those that follow.
        EXPECT_EQ(desc->dwSize, size);
        EXPECT_EQ(desc->ddsCaps.dwCaps & DDSCAPS_PRIMARYSURFACE, DWORD(DDSCAPS_PRIMARYSURFACE));
        EXPECT_EQ(plain->Lock(nullptr, desc, DDLOCK_WAIT, nullptr), DD_OK);
        EXPECT_EQ(plain->Unlock(nullptr), DD_OK);
        EXPECT_EQ(s.dd->GetDisplayMode(desc), DD_OK);
        EXPECT_EQ(desc->dwWidth, 640u);
        // The structure now turns from output into input: dwFlags and dwWidth make it a filter for
        // the enumeration, which has to read it without running into the guard page. The callback
        // returns DDENUMRET_OK so that the enumeration goes on to its end.
        desc->dwFlags = DDSD_WIDTH;
        desc->dwWidth = 640;
        EXPECT_EQ(
            s.dd->EnumDisplayModes(0, desc, nullptr,
                                   [](LPDDSURFACEDESC, LPVOID) -> HRESULT { return DDENUMRET_OK; }),
            DD_OK);
        // The earlier calls left a whole display mode in the structure. CreateSurface must see
        // only the fields named in dwFlags, so everything is cleared and dwSize, which the
        // clearing wiped too, is set again.
        std::memset(desc, 0, sizeof *desc);
        desc->dwSize = size;
        desc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc->dwWidth = desc->dwHeight = 4;
        desc->ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        IDirectDrawSurface* made = nullptr;
        EXPECT_EQ(s.dd->CreateSurface(desc, &made, nullptr), DD_OK);
        // The check above records a failure but lets the test go on, so the pointer may still be
        // null here.
        if (made) made->Release();
    }
    // DDCAPS: read and filled up to the size given, wherever it ends.
    for (DWORD size : {DWORD(DDCAPS_SIZE_DX3), DWORD(DDCAPS_SIZE_DX5)}) {
        SCOPED_TRACE(size);
        // Unlike the surface description, the caps are placed by the size under test. For the
        // smaller size the guard page begins right behind the shorter structure, although DDCAPS
        // itself is longer, so filling the whole type would fault.
        auto* driver = memory.place<DDCAPS>(size);
        driver->dwSize = size;
        EXPECT_EQ(s.dd->GetCaps(driver, nullptr), DD_OK);
        EXPECT_EQ(driver->dwSize, size);
        EXPECT_NE(driver->dwCaps & DDCAPS_BLT, 0u);
    }
    auto* format = memory.place<DDPIXELFORMAT>(sizeof(DDPIXELFORMAT));
    format->dwSize = sizeof(DDPIXELFORMAT);
    EXPECT_EQ(plain->GetPixelFormat(format), DD_OK);
    // place() zeroes the structure, so this fills with colour 0. What matters is that Blt reads a
    // DDBLTFX no further than its end.
    auto* fx = memory.place<DDBLTFX>(sizeof(DDBLTFX));
    fx->dwSize = sizeof(DDBLTFX);
    EXPECT_EQ(plain->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, fx), DD_OK);
    plain->Release();
    primary->Release();
}

// Each refused structure is filled with a pattern, copied, passed in and compared byte for byte
// afterwards. This catches a call that returns the right error but has already written part of its
// answer.
TEST(StructureSizes, OtherSizesAreRefusedAndChangeNothing)
{
    Session s;
    IDirectDrawSurface* plain = s.plain(4, 4, 32);
    // 107 and 109 lie one byte either side of the accepted 108, so a check that merely asks for
    // "at least" or "at most" the right size would fail here. 0xFFFFFFFF catches arithmetic on the
    // size that wraps round.
    for (DWORD size : {0u, 4u, 104u, 107u, 109u, 112u, 116u, 124u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(size);
        DDSURFACEDESC desc;
        std::memset(&desc, 0x5A, sizeof desc);
        desc.dwSize = size;
        // The copy is taken after dwSize is set, so the comparison covers the size field as well.
        const DDSURFACEDESC before = desc;
        EXPECT_EQ(plain->GetSurfaceDesc(&desc), DDERR_INVALIDPARAMS);
        if (size != DDSURFACEDESC2_SIZE_32BIT) {  // which these two take
            EXPECT_EQ(plain->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_INVALIDPARAMS);
            EXPECT_EQ(s.dd->GetDisplayMode(&desc), DDERR_INVALIDPARAMS);
        }
        // Starts null so that the check after the call can tell whether a refused CreateSurface
        // handed anything out.
        IDirectDrawSurface* made = nullptr;
        EXPECT_EQ(s.dd->CreateSurface(&desc, &made, nullptr), DDERR_INVALIDPARAMS);
        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(std::memcmp(&desc, &before, sizeof desc), 0);
    }
    // The list has the neighbours on both sides of 316 and 364, so a size that is off by a single
    // byte must be refused just as firmly as 0 or 0xFFFFFFFF.
    for (DWORD size : {0u, 100u, 172u, 315u, 317u, 363u, 365u, 380u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(size);
        DDCAPS caps;
        std::memset(&caps, 0x5A, sizeof caps);
        caps.dwSize = size;
        const DDCAPS before = caps;
        EXPECT_EQ(s.dd->GetCaps(&caps, nullptr), DDERR_INVALIDPARAMS);
        EXPECT_EQ(std::memcmp(&caps, &before, sizeof caps), 0);
        // This structure is valid and the other is not. Its dwCaps must still be 0 after the call,
        // which means both sizes are checked before either structure is filled.
        DDCAPS good;
        std::memset(&good, 0, sizeof good);
        good.dwSize = sizeof good;
        EXPECT_EQ(s.dd->GetCaps(&good, &caps), DDERR_INVALIDPARAMS) << "one bad size fails both";
        EXPECT_EQ(good.dwCaps, 0u);
    }
    EXPECT_EQ(s.dd->GetCaps(nullptr, nullptr), DDERR_INVALIDPARAMS);
    DDPIXELFORMAT format;
    // Only dwSize is set, four bytes too large. The rest of the structure is left without a value,
    // since the call is expected to stop at the size.
    format.dwSize = sizeof format + 4;
    EXPECT_EQ(plain->GetPixelFormat(&format), DDERR_INVALIDPARAMS);
    plain->Release();
}

// Lock and GetDisplayMode also take a DDSURFACEDESC2, of either size: its
// DDSURFACEDESC part is filled, the rest zeroed, nothing past it touched.
TEST(StructureSizes, LockAndGetDisplayModeTakeTheSecondDescription)
{
    Session s(kWindow, kExclusive);
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 16, 0, 0), DD_OK);
    IDirectDrawSurface* plain = s.plain(8, 2, 32);
    GuardedBytes memory;
    for (DWORD size : {DWORD(DDSURFACEDESC2_SIZE_32BIT), DWORD(DDSURFACEDESC2_SIZE)}) {
        SCOPED_TRACE(size);
        auto* desc = memory.place<DDSURFACEDESC2>(sizeof(DDSURFACEDESC2));
        // place() has just zeroed the structure, which would hide a call that forgets to clear the
        // later fields. With the pattern in place, the zeros checked below must have been written
        // by the call.
        std::memset(desc, 0x5A, sizeof *desc);
        desc->dwSize = size;
        ASSERT_EQ(
            plain->Lock(nullptr, reinterpret_cast<DDSURFACEDESC*>(desc), DDLOCK_WAIT, nullptr),
            DD_OK);
        EXPECT_EQ(desc->dwSize, size);
        EXPECT_EQ(desc->dwWidth, 8u);
        // Eight pixels of four bytes each give a pitch of 32, with no padding added at this width.
        EXPECT_EQ(desc->lPitch, 32);
        EXPECT_NE(desc->lpSurface, nullptr);
        EXPECT_EQ(desc->ddpfPixelFormat.dwRGBBitCount, 32u);
        EXPECT_EQ(desc->ddsCaps.dwCaps & DDSCAPS_OFFSCREENPLAIN, DWORD(DDSCAPS_OFFSCREENPLAIN));
        // Joined with OR, the four fields give 0 only when each of them is 0, so one check covers
        // everything tested beyond the DDSURFACEDESC part.
        EXPECT_EQ(desc->ddsCaps.dwCaps2 | desc->ddsCaps.dwCaps3 | desc->ddsCaps.dwCaps4 |
                      desc->dwTextureStage,
                  0u);
        EXPECT_EQ(plain->Unlock(nullptr), DD_OK);
        // Lock has filled and cleared the structure, so the pattern is laid down again. Otherwise
        // GetDisplayMode could pass on what Lock left behind.
        std::memset(desc, 0x5A, sizeof *desc);
        desc->dwSize = size;
        ASSERT_EQ(s.dd->GetDisplayMode(reinterpret_cast<DDSURFACEDESC*>(desc)), DD_OK);
        EXPECT_EQ(desc->dwWidth, 640u);
        EXPECT_EQ(desc->ddpfPixelFormat.dwRGBBitCount, 16u);
        EXPECT_EQ(desc->dwTextureStage, 0u);
        // The other calls take only a DDSURFACEDESC.
        EXPECT_EQ(plain->GetSurfaceDesc(reinterpret_cast<DDSURFACEDESC*>(desc)),
                  DDERR_INVALIDPARAMS);
    }
    plain->Release();
}

// Both buffers have room for the larger structure and only dwSize differs. The small one starts as
// 0xAB throughout, so bytes the call should leave alone can be told from bytes it wrote.
TEST(StructureSizes, TheSmallerCapsSizeIsTheStartOfTheLargerOne)
{
    Session s;
    std::vector<std::uint8_t> small(DDCAPS_SIZE_DX5, 0xAB), large(DDCAPS_SIZE_DX5, 0);
    reinterpret_cast<DDCAPS*>(small.data())->dwSize = DDCAPS_SIZE_DX3;
    reinterpret_cast<DDCAPS*>(large.data())->dwSize = DDCAPS_SIZE_DX5;
    ASSERT_EQ(s.dd->GetCaps(nullptr, reinterpret_cast<DDCAPS*>(large.data())), DD_OK);
    ASSERT_EQ(s.dd->GetCaps(nullptr, reinterpret_cast<DDCAPS*>(small.data())), DD_OK);
    // The first four bytes are dwSize, which differs between the two by design, so the comparison
    // starts behind it and covers the rest of the smaller structure.
    EXPECT_EQ(std::memcmp(small.data() + 4, large.data() + 4, DDCAPS_SIZE_DX3 - 4), 0);
    for (std::size_t i = DDCAPS_SIZE_DX3; i < small.size(); ++i)
        ASSERT_EQ(small[i], 0xAB) << "byte " << i << " past the size given";
}

// ---- Window handles ---------------------------------------------------------

TEST(WindowHandles, OnlyWindowsTheLayerKnowsAreTaken)
{
    // None of these values has been registered as a window. The last is the highest address with
    // its low three bits clear, so it is aligned like a real pointer and cannot be turned down for
    // its alignment.
    const HWND unknown[] = {reinterpret_cast<HWND>(0x2000), reinterpret_cast<HWND>(0xDEADBEEF),
                            reinterpret_cast<HWND>(~std::uintptr_t(0) & ~std::uintptr_t(7))};
    Session s;
    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(s.dd->CreateClipper(0, &clipper, nullptr), DD_OK);
    // A known window is bound first. Each refused SetHWnd below is then followed by a GetHWnd that
    // must still give this one.
    ASSERT_EQ(clipper->SetHWnd(0, kWindow), DD_OK);
    for (HWND window : unknown) {
        for (DWORD flags : {DWORD(DDSCL_NORMAL), kExclusive})
            EXPECT_EQ(s.dd->SetCooperativeLevel(window, flags), DDERR_INVALIDPARAMS) << flags;
        EXPECT_EQ(clipper->SetHWnd(0, window), DDERR_INVALIDPARAMS);
        HWND bound = nullptr;
        EXPECT_EQ(clipper->GetHWnd(&bound), DD_OK);
        EXPECT_EQ(bound, kWindow) << "a refused handle changes nothing";
    }
    OrvaDDrawState state;
    // The layer's own state is read after two refused levels for each of the three handles. It
    // must still show the level the session began with: no window and DDSCL_NORMAL.
    orva_ddraw_test_get_state(&state);
    EXPECT_EQ(state.cooperativeWindow, nullptr);
    EXPECT_EQ(state.cooperativeFlags, DWORD(DDSCL_NORMAL));

    // A window that went is unknown from then on.
    const HWND gone = reinterpret_cast<HWND>(0x3000);
    // The handle is accepted first, so its refusal further down can only come from the removal and
    // not from the value itself.
    orva_ddraw_test_add_headless_window(gone);
    EXPECT_EQ(s.dd->SetCooperativeLevel(gone, kExclusive), DD_OK);
    // Exclusive use is given up before the window is removed, so the object does not hold on to a
    // window that is about to go.
    EXPECT_EQ(s.dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    orva_ddraw_test_remove_headless_window(gone);
    EXPECT_EQ(s.dd->SetCooperativeLevel(gone, kExclusive), DDERR_INVALIDPARAMS);
    EXPECT_EQ(clipper->SetHWnd(0, gone), DDERR_INVALIDPARAMS);
    EXPECT_EQ(clipper->SetHWnd(0, nullptr), DD_OK) << "no window at all is allowed";
    clipper->Release();
}

// ---- Lost surfaces and exclusive use ------------------------------------------

enum class ModeEvent {
    // SCOPED_TRACE prints the event as a number, so a failure names 0 to 3 in the order listed
    // here.
    SetDisplayMode,
    RestoreDisplayMode,
    LeavingExclusiveUse,
    OtherObjectTakesExclusiveUse
};

// Each event gets a session and surfaces of its own, so a loss cannot carry over into the next
// round. A round goes through the same stages: all surfaces usable, the event, every operation
// refused, and then Restore, whose result depends on the event.
TEST(LostSurfaces, EveryModeChangeLosesTheSurfacesMadeBefore)
{
    const ModeEvent events[] = {ModeEvent::SetDisplayMode, ModeEvent::RestoreDisplayMode,
                                ModeEvent::LeavingExclusiveUse,
                                ModeEvent::OtherObjectTakesExclusiveUse};
    for (ModeEvent event : events) {
        SCOPED_TRACE(int(event));
        auto s = std::make_unique<Session>(kWindow, kExclusive);
        // The mode has to differ from the 1280x1024 desktop, or RestoreDisplayMode would not
        // change anything the primary depends on.
        ASSERT_EQ(s->dd->SetDisplayMode(640, 480, 32, 0, 0), DD_OK);
        IDirectDrawSurface* primary = s->primary(1);
        IDirectDrawSurface* plain = s->plain(8, 8, 32);
        IDirectDrawSurface* back = nullptr;
        DDSCAPS backCaps = {DDSCAPS_BACKBUFFER};
        ASSERT_EQ(primary->GetAttachedSurface(&backCaps, &back), DD_OK);
        for (IDirectDrawSurface* surface : {primary, plain, back})
            EXPECT_EQ(surface->IsLost(), DD_OK);

        // Stays empty except in the last event, where it holds the second object. Keeping it out
        // here lets that object live on through the Restore checks until it is reset there.
        std::unique_ptr<Session> other;
        switch (event) {
        case ModeEvent::SetDisplayMode:
            ASSERT_EQ(s->dd->SetDisplayMode(800, 600, 32, 0, 0), DD_OK);
            break;
        case ModeEvent::RestoreDisplayMode: ASSERT_EQ(s->dd->RestoreDisplayMode(), DD_OK); break;
        case ModeEvent::LeavingExclusiveUse:
            ASSERT_EQ(s->dd->SetCooperativeLevel(kWindow, DDSCL_NORMAL), DD_OK);
            break;
        case ModeEvent::OtherObjectTakesExclusiveUse:
            // The first object steps down before the second claims exclusive use. The third event
            // shows that this step alone loses the surfaces; what the second object adds is that
            // Restore is refused for as long as it exists.
            ASSERT_EQ(s->dd->SetCooperativeLevel(kWindow, DDSCL_NORMAL), DD_OK);
            other = std::make_unique<Session>(kWindow, kExclusive);
            break;
        }
        DDSURFACEDESC desc = desc108();
        for (IDirectDrawSurface* surface : {primary, plain, back}) {
            EXPECT_EQ(surface->IsLost(), DDERR_SURFACELOST);
            EXPECT_EQ(surface->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DDERR_SURFACELOST);
            // A refused Lock must not hand out a pointer, since a program that misses the error
            // would write through it.
            EXPECT_EQ(desc.lpSurface, nullptr);
        }
        // The surface is its own source, so no surface that is still usable takes part in the
        // blit. The fill below covers the path without a source.
        EXPECT_EQ(plain->Blt(nullptr, plain, nullptr, DDBLT_WAIT, nullptr), DDERR_SURFACELOST);
        EXPECT_EQ(plain->BltFast(0, 0, plain, nullptr, 0), DDERR_SURFACELOST);
        DDBLTFX fx;
        std::memset(&fx, 0, sizeof fx);
        fx.dwSize = sizeof fx;
        EXPECT_EQ(plain->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DDERR_SURFACELOST);
        // Any failure will do here, as the event may have taken away the surfaces, the exclusive
        // use or both. ARestoredChainFlipsAgain and FlippingNeedsIt check the exact code.
        EXPECT_NE(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);

        // Restore as documented: a back buffer goes with its front; a
        // surface made for another mode cannot come back; while another
        // object holds exclusive use, nothing can.
        EXPECT_EQ(back->Restore(), DDERR_IMPLICITLYCREATED);
        switch (event) {
        case ModeEvent::SetDisplayMode:
            // The chain was made at 640x480 and the display is now at 800x600, so it does not fit.
            // The plain surface has a size of its own and comes back in the new mode.
            EXPECT_EQ(primary->Restore(), DDERR_WRONGMODE);
            EXPECT_EQ(plain->Restore(), DD_OK);
            break;
        case ModeEvent::RestoreDisplayMode:
            EXPECT_EQ(primary->Restore(), DDERR_WRONGMODE) << "the desktop is 1280x1024";
            EXPECT_EQ(plain->Restore(), DD_OK);
            break;
        case ModeEvent::LeavingExclusiveUse:
            EXPECT_EQ(primary->Restore(), DDERR_NOEXCLUSIVEMODE) << "a chain needs exclusive use";
            EXPECT_EQ(plain->Restore(), DD_OK);
            break;
        case ModeEvent::OtherObjectTakesExclusiveUse:
            EXPECT_EQ(plain->Restore(), DDERR_NOEXCLUSIVEMODE);
            // A refused Restore leaves the surface as it was, still lost.
            EXPECT_EQ(plain->IsLost(), DDERR_SURFACELOST);
            // Destroying the second session ends its exclusive use. After that Restore succeeds
            // although the first object is itself only at DDSCL_NORMAL, which is enough for a
            // plain surface.
            other.reset();
            EXPECT_EQ(plain->Restore(), DD_OK);
            break;
        }
        // All the events meet here in the same state: the plain surface is restored and can be
        // locked, while the primary is still lost because its Restore was refused or never tried.
        // Restoring one surface does not bring back another.
        EXPECT_EQ(plain->IsLost(), DD_OK);
        EXPECT_EQ(plain->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr), DD_OK);
        plain->Unlock(nullptr);
        EXPECT_EQ(primary->IsLost(), DDERR_SURFACELOST);
        back->Release();
        plain->Release();
        primary->Release();
    }
}

// The windowed object makes no call of its own between having a good surface and a lost one; the
// second session's constructor is what loses it. When the block ends that session is gone, and the
// same Restore that was refused inside it succeeds.
TEST(LostSurfaces, AnotherObjectTakingExclusiveUseLosesAWindowedSessionsSurfaces)
{
    Session windowed;
    IDirectDrawSurface* plain = windowed.plain(4, 4, 32);
    {
        Session exclusive(kWindow, kExclusive);
        IDirectDrawSurface* own = exclusive.plain(4, 4, 32);
        EXPECT_EQ(plain->IsLost(), DDERR_SURFACELOST);
        EXPECT_EQ(own->IsLost(), DD_OK) << "its own surfaces are not lost";
        EXPECT_EQ(plain->Restore(), DDERR_NOEXCLUSIVEMODE);
        // Released inside the block, before the session that made it is destroyed.
        own->Release();
    }
    EXPECT_EQ(plain->Restore(), DD_OK);
    EXPECT_EQ(plain->IsLost(), DD_OK);
    plain->Release();
}

// Lost is a state that is remembered, not worked out from the current mode. Going to 800x600 loses
// the chain, and going back to 640x480 does not revive it; it only makes Restore possible, where a
// chain in the wrong mode would get DDERR_WRONGMODE.
TEST(LostSurfaces, ARestoredChainFlipsAgain)
{
    Session s(kWindow, kExclusive);
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 8, 0, 0), DD_OK);
    IDirectDrawSurface* primary = s.primary(2);
    ASSERT_EQ(s.dd->SetDisplayMode(800, 600, 8, 0, 0), DD_OK);
    EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST);
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 8, 0, 0), DD_OK);
    EXPECT_EQ(primary->IsLost(), DDERR_SURFACELOST) << "lost stays lost until restored";
    EXPECT_EQ(primary->Restore(), DD_OK) << "the mode it was made for is back";
    EXPECT_EQ(primary->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    primary->Release();
}

// One description and one chain are taken through gaining, losing and regaining exclusive use. The
// description is the same for the refused and the accepted CreateSurface, so the level alone
// decides between them.
TEST(ExclusiveUse, FlippingNeedsIt)
{
    Session s;
    DDSURFACEDESC desc = desc108();
    // No width or height is given, as a primary takes its size from the display mode. No mode is
    // set in this test either, so the chain can be restored once exclusive use is back.
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    desc.dwBackBufferCount = 1;
    IDirectDrawSurface* chain = nullptr;
    EXPECT_EQ(s.dd->CreateSurface(&desc, &chain, nullptr), DDERR_NOEXCLUSIVEMODE);
    EXPECT_EQ(chain, nullptr);

    ASSERT_EQ(s.dd->SetCooperativeLevel(kWindow, kExclusive), DD_OK);
    ASSERT_EQ(s.dd->CreateSurface(&desc, &chain, nullptr), DD_OK);
    EXPECT_EQ(chain->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    ASSERT_EQ(s.dd->SetCooperativeLevel(kWindow, DDSCL_NORMAL), DD_OK);
    EXPECT_EQ(chain->Flip(nullptr, DDFLIP_WAIT), DDERR_SURFACELOST) << "lost with exclusive use";
    EXPECT_EQ(chain->Restore(), DDERR_NOEXCLUSIVEMODE);
    ASSERT_EQ(s.dd->SetCooperativeLevel(kWindow, kExclusive), DD_OK);
    // Restoring the front brings its back buffer along, as the flip that follows needs both. A
    // back buffer asked on its own answers DDERR_IMPLICITLYCREATED.
    EXPECT_EQ(chain->Restore(), DD_OK);
    EXPECT_EQ(chain->Flip(nullptr, DDFLIP_WAIT), DD_OK);
    chain->Release();
}

// ---- Later surface interfaces ----------------------------------------------------

TEST(SurfaceInterfaces, SecondAndThirdAreTheSameSurface)
{
    Session s(kWindow, kExclusive);
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 32, 0, 0), DD_OK);
    IDirectDrawSurface* primary = s.primary(1);
    IDirectDrawSurface* plain = s.plain(4, 4, 32);
    IDirectDrawSurface2* v2 = nullptr;
    IDirectDrawSurface3* v3 = nullptr;
    // The interfaces are asked for in a chain, the second from the first, the third from the
    // second and IUnknown from the third. This shows that each leads on to the others, not just
    // that the first one knows them all.
    ASSERT_EQ(primary->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&v2)),
              S_OK);
    ASSERT_EQ(v2->QueryInterface(IID_IDirectDrawSurface3, reinterpret_cast<void**>(&v3)), S_OK);
    IUnknown* unknown = nullptr;
    ASSERT_EQ(v3->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    // COM identifies an object by its IUnknown pointer: whichever interface is asked, the answer
    // must be the same address.
    EXPECT_EQ(static_cast<void*>(unknown), static_cast<void*>(primary)) << "one identity";
    // Each interface counts its own references, as on the home platform.
    EXPECT_EQ(ref_count(primary), 2u) << "the first and IUnknown";
    EXPECT_EQ(ref_count(v2), 1u);
    EXPECT_EQ(ref_count(v3), 1u);
    // Given back at once, so that the first interface is down to one reference and the last
    // Release of the test can be expected to return 0.
    unknown->Release();

    // The first interface's methods through the later ones.
    DDSCAPS backCaps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface2* back2 = nullptr;
    ASSERT_EQ(v2->GetAttachedSurface(&backCaps, &back2), DD_OK);
    ASSERT_NE(back2, nullptr);
    IDirectDrawSurface2* plain2 = nullptr;
    ASSERT_EQ(plain->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&plain2)),
              S_OK);
    fill_pixels(plain, [](int, int) { return 0x00ABCDEFu; });
    // The back buffer is 640x480, so a null destination would stretch the 4x4 source over all of
    // it. The corner keeps the copy at one to one, and pixel (1, 1), read after the flip, lies
    // inside it.
    RECT corner = {0, 0, 4, 4};
    EXPECT_EQ(back2->Blt(&corner, plain2, nullptr, DDBLT_WAIT, nullptr), DD_OK);
    // With a single back buffer, naming it gives the same flip as passing null, but it also tests
    // that a target given as a second interface is recognised as part of the chain.
    EXPECT_EQ(v2->Flip(back2, DDFLIP_WAIT), DD_OK);
    EXPECT_EQ(read_pixel(primary, 1, 1), 0x00ABCDEFu);
    DDSURFACEDESC desc = desc108();
    EXPECT_EQ(v3->GetSurfaceDesc(&desc), DD_OK);
    EXPECT_EQ(desc.dwWidth, 640u);
    // The argument is the address of a description. The call has to recognise this without calling
    // through it, as the first bytes there are dwSize and not a method table.
    EXPECT_EQ(v2->Blt(nullptr, reinterpret_cast<IDirectDrawSurface2*>(&desc), nullptr, 0, nullptr),
              DDERR_INVALIDOBJECT)
        << "a pointer that is no surface";

    // What they add. GetDDInterface gives the interface the surface was
    // made through (the second here), with a reference of its own.
    void* directDraw = nullptr;
    ASSERT_EQ(v2->GetDDInterface(&directDraw), DD_OK);
    EXPECT_EQ(directDraw, static_cast<void*>(s.dd));
    // One reference is the session's and the other the one GetDDInterface added, which is why the
    // pointer has to be released next.
    EXPECT_EQ(ref_count(s.dd), 2u);
    static_cast<IUnknown*>(directDraw)->Release();
    IDirectDraw* first = nullptr;
    ASSERT_EQ(s.dd->QueryInterface(IID_IDirectDraw, reinterpret_cast<void**>(&first)), S_OK);
    DDSURFACEDESC small = desc108();
    small.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
    small.dwWidth = small.dwHeight = 2;
    OrvaDDrawState state;
    orva_ddraw_test_get_state(&state);
    // The count is taken just before the surface is made, so the comparison after its last Release
    // does not depend on how many surfaces the rest of the test holds.
    const int before = state.surfaces;
    IDirectDrawSurface* madeByFirst = nullptr;
    ASSERT_EQ(first->CreateSurface(&small, &madeByFirst, nullptr), DD_OK);
    IDirectDrawSurface3* madeByFirst3 = nullptr;
    ASSERT_EQ(madeByFirst->QueryInterface(IID_IDirectDrawSurface3,
                                          reinterpret_cast<void**>(&madeByFirst3)),
              S_OK);
    ASSERT_EQ(madeByFirst3->GetDDInterface(&directDraw), DD_OK);
    EXPECT_EQ(directDraw, static_cast<void*>(first));
    static_cast<IUnknown*>(directDraw)->Release();
    // The surface lives while any interface is held.
    EXPECT_EQ(madeByFirst->Release(), 0u);
    EXPECT_EQ(madeByFirst3->GetSurfaceDesc(&small), DD_OK);
    EXPECT_EQ(small.dwWidth, 2u);
    EXPECT_EQ(madeByFirst3->Release(), 0u);
    first->Release();
    orva_ddraw_test_get_state(&state);
    EXPECT_EQ(state.surfaces, before) << "gone with its last interface";

    // A surface is asked for the DirectDraw object's interfaces: E_INVALIDARG.
    void* none = reinterpret_cast<void*>(0x1);
    for (const GUID* iid : {&IID_IDirectDraw, &IID_IDirectDraw2}) {
        EXPECT_EQ(v2->QueryInterface(*iid, &none), E_INVALIDARG);
        EXPECT_EQ(none, nullptr);
    }
    EXPECT_EQ(primary->QueryInterface(IID_IDirectDrawPalette, &none), E_NOINTERFACE);
    EXPECT_EQ(v2->GetDDInterface(nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(v2->PageLock(0), DD_OK);
    EXPECT_EQ(v2->PageUnlock(0), DD_OK);
    // The flags argument must be 0, so the same call that has just succeeded is refused with 1.
    EXPECT_EQ(v2->PageLock(1), DDERR_INVALIDPARAMS);
    // Correct arguments get DDERR_UNSUPPORTED, while a bad flag or a null description gets
    // DDERR_INVALIDPARAMS. The arguments are therefore looked at before the call says that it is
    // not supported.
    EXPECT_EQ(v3->SetSurfaceDesc(&desc, 0), DDERR_UNSUPPORTED);
    EXPECT_EQ(v3->SetSurfaceDesc(&desc, 1), DDERR_INVALIDPARAMS);
    EXPECT_EQ(v3->SetSurfaceDesc(nullptr, 0), DDERR_INVALIDPARAMS);

    plain2->Release();
    back2->Release();
    v3->Release();
    v2->Release();
    plain->Release();
    // A count of 0 shows that none of the queries, flips and attached-surface calls above left a
    // reference behind on the first interface.
    EXPECT_EQ(primary->Release(), 0u);
}

// ---- Error codes where several faults meet ----------------------------------------

TEST(ErrorCodes, TheHomePlatformsCodeAndOrder)
{
    Session s(kWindow, kExclusive);
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 32, 0, 0), DD_OK);
    IDirectDrawSurface* front = s.primary(1);
    IDirectDrawSurface* plain = s.plain(4, 4, 32);
    IDirectDrawSurface* other = s.plain(4, 4, 32);
    fill_pixels(plain, [](int, int) { return 0x00123456u; });
    DDBLTFX fx;
    std::memset(&fx, 0, sizeof fx);
    fx.dwSize = sizeof fx;
    // Differs from the colour plain is filled with, so a fill that ran in spite of its refusal
    // would show in the pixel read at the end.
    fx.dwFillColor = 0x00FFFFFF;
    DDSCAPS backCaps = {DDSCAPS_BACKBUFFER};
    IDirectDrawSurface* back = nullptr;
    ASSERT_EQ(front->GetAttachedSurface(&backCaps, &back), DD_OK);
    // A second DirectDraw object whose only purpose is to own a surface that the first object's
    // chain must reject.
    Session elsewhere;
    IDirectDrawSurface* foreign = elsewhere.plain(4, 4, 32);
    struct Case {
        const char* what;
        // The calls run in the loop below, not when the table is built. They capture by reference,
        // so the surfaces and fx must stay alive and unchanged until that loop is done.
        std::function<HRESULT()> call;
        HRESULT expected;
    } cases[] = {
        {"a fill with a source",
         [&] { return plain->Blt(nullptr, other, nullptr, DDBLT_COLORFILL, &fx); },
         DDERR_INVALIDPARAMS},
        {"a depth fill on a colour surface",
         [&] { return plain->Blt(nullptr, nullptr, nullptr, DDBLT_DEPTHFILL, &fx); },
         DDERR_INVALIDPARAMS},
        {"a flip to a surface not in the chain", [&] { return front->Flip(other, DDFLIP_WAIT); },
         DDERR_NOTFLIPPABLE},
        {"a flip to another object's surface", [&] { return front->Flip(foreign, 0); },
         DDERR_NOTFLIPPABLE},
        {"a flip of a plain surface", [&] { return plain->Flip(nullptr, 0); }, DDERR_NOTFLIPPABLE},
        {"a flip of a back buffer", [&] { return back->Flip(nullptr, 0); }, DDERR_NOTFLIPPABLE},
        {"a lock of the wrong size and a bad rectangle",
         [&] {
             DDSURFACEDESC d = desc108();
             d.dwSize = 4;
             // The rectangle runs backwards, from 3 to 1 in both directions, so the rectangle and
             // the size are both wrong in a single call.
             RECT r = {3, 3, 1, 1};
             return plain->Lock(&r, &d, 0, nullptr);
         },
         DDERR_INVALIDPARAMS},
        {"a surface made with no level before its description is read",
         [&] {
             // This object never gets a cooperative level and is also given a null description.
             // The missing level is reported and not the null pointer, which fixes the order of
             // the two checks.
             IDirectDraw* fresh = nullptr;
             DirectDrawCreate(nullptr, &fresh, nullptr);
             IDirectDrawSurface* out = nullptr;
             HRESULT hr = fresh->CreateSurface(nullptr, &out, nullptr);
             fresh->Release();
             return hr;
         },
         DDERR_NOCOOPERATIVELEVELSET},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(), c.expected) << c.what;
    EXPECT_EQ(read_pixel(plain, 1, 1), 0x00123456u) << "refusals change nothing";
    foreign->Release();
    back->Release();
    other->Release();
    plain->Release();
    front->Release();
}

// ---- Capabilities -----------------------------------------------------------

TEST(Capabilities, DriverAndEmulationTellWhatTheLayerDoes)
{
    Session s;
    DDCAPS driver, emulation;
    // Both structures are cleared because they are later compared as raw memory. Any byte the call
    // does not write then has the same value in both.
    std::memset(&driver, 0, sizeof driver);
    std::memset(&emulation, 0, sizeof emulation);
    driver.dwSize = emulation.dwSize = sizeof(DDCAPS);
    ASSERT_EQ(s.dd->GetCaps(&driver, &emulation), DD_OK);
    struct Case {
        const char* what;
        // A pointer to member, so each row names the field its bits belong to and one loop can
        // check different fields of both structures.
        DWORD DDCAPS::*field;
        DWORD bits;
    } cases[] = {
        {"blits", &DDCAPS::dwCaps, DDCAPS_BLT},
        {"stretched blits", &DDCAPS::dwCaps, DDCAPS_BLTSTRETCH},
        {"colour fills", &DDCAPS::dwCaps, DDCAPS_BLTCOLORFILL},
        {"colour keys", &DDCAPS::dwCaps, DDCAPS_COLORKEY},
        {"palettes", &DDCAPS::dwCaps, DDCAPS_PALETTE},
        {"clipped blits", &DDCAPS::dwCaps, DDCAPS_CANCLIP | DDCAPS_CANCLIPSTRETCHED},
        {"source colour keys", &DDCAPS::dwCKeyCaps, DDCKEYCAPS_SRCBLT},
        {"stretch and shrink", &DDCAPS::dwFXCaps,
         DDFXCAPS_BLTSTRETCHX | DDFXCAPS_BLTSTRETCHY | DDFXCAPS_BLTSHRINKX | DDFXCAPS_BLTSHRINKY},
        {"8-bit palettes of 256", &DDCAPS::dwPalCaps, DDPCAPS_8BIT | DDPCAPS_ALLOW256},
        {"system-to-system blits", &DDCAPS::dwSSBCaps, DDCAPS_BLT | DDCAPS_BLTSTRETCH},
        {"flip intervals and unsynchronised flips", &DDCAPS::dwCaps2,
         DDCAPS2_FLIPINTERVAL | DDCAPS2_FLIPNOVSYNC},
    };
    for (const DDCAPS* caps : {&driver, &emulation}) {
        for (const Case& c : cases) EXPECT_EQ(caps->*c.field & c.bits, c.bits) << c.what;
        // The comparison is exact, unlike the table above, which accepts further bits. Both the
        // general and the system-to-system key caps must list these four and nothing else.
        for (DWORD keys : {caps->dwCKeyCaps, caps->dwSSBCKeyCaps})
            EXPECT_EQ(keys, DWORD(DDCKEYCAPS_SRCBLT | DDCKEYCAPS_SRCBLTCLRSPACE |
                                  DDCKEYCAPS_DESTBLT | DDCKEYCAPS_DESTBLTCLRSPACE))
                << "source and destination keys, single colours and ranges";
        for (DWORD rop : {SRCCOPY, BLACKNESS, WHITENESS, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY,
                          DSTINVERT, PATCOPY}) {
            // dwRops is a map of 256 bits, indexed by bits 16 to 23 of the operation code. SRCCOPY
            // is 0x00CC0020, so its index is 0xCC or 204, which is bit 12 of word 6.
            const unsigned index = (rop >> 16) & 0xFF;
            EXPECT_TRUE(caps->dwRops[index / 32] & (1u << (index % 32))) << std::hex << rop;
            EXPECT_TRUE(caps->dwSSBRops[index / 32] & (1u << (index % 32))) << std::hex << rop;
        }
        EXPECT_EQ(caps->ddsCaps.dwCaps & DDSCAPS_OVERLAY, 0u);
        EXPECT_EQ(caps->dwVidMemTotal, 0u) << "every surface is in system memory";
    }
    // The surface caps, as the home platform reports them.
    const DWORD always = DDSCAPS_FLIP | DDSCAPS_OFFSCREENPLAIN | DDSCAPS_PRIMARYSURFACE;
    const DWORD never = DDSCAPS_SYSTEMMEMORY | DDSCAPS_VISIBLE | DDSCAPS_WRITEONLY | DDSCAPS_ALPHA |
                        DDSCAPS_MODEX | DDSCAPS_ALLOCONLOAD | DDSCAPS_RESERVED1 | DDSCAPS_RESERVED2;
    const DWORD chains = DDSCAPS_BACKBUFFER | DDSCAPS_COMPLEX | DDSCAPS_FRONTBUFFER;
    const DWORD videoMemory = DDSCAPS_VIDEOMEMORY | DDSCAPS_LOCALVIDMEM | DDSCAPS_NONLOCALVIDMEM;
    struct SurfaceCase {
        const char* what;
        // A reference and not a copy, so the loop below has to run before emulation.ddsCaps is
        // overwritten further down.
        const DDCAPS& caps;
        DWORD required, refused;
    } surfaceCases[] = {
        {"driver", driver, always | chains, never},
        {"emulation", emulation, always, never | chains | videoMemory},
    };
    for (const SurfaceCase& c : surfaceCases) {
        EXPECT_EQ(c.caps.ddsCaps.dwCaps & c.required, c.required) << c.what;
        EXPECT_EQ(c.caps.ddsCaps.dwCaps & c.refused, 0u) << c.what;
    }
    // Otherwise both do the same: all is done in software.
    emulation.ddsCaps = driver.ddsCaps;
    EXPECT_EQ(std::memcmp(&driver, &emulation, sizeof driver), 0);

    // An object made for the emulation alone has no driver caps at all.
    IDirectDraw* emulated = nullptr;
    ASSERT_EQ(DirectDrawCreate(DDCREATE_EMULATIONONLY, &emulated, nullptr), DD_OK);
    // One starts as a pattern and the other as zeros. After the call they must match, so the
    // driver caps must have been actively cleared, with only dwSize kept.
    DDCAPS none, expected;
    std::memset(&none, 0x5A, sizeof none);
    std::memset(&expected, 0, sizeof expected);
    none.dwSize = expected.dwSize = sizeof none;
    // The emulation structure still has a valid dwSize from the first query, and this call also
    // refills the surface caps overwritten above.
    ASSERT_EQ(emulated->GetCaps(&none, &emulation), DD_OK);
    EXPECT_EQ(std::memcmp(&none, &expected, sizeof none), 0);
    EXPECT_EQ(emulation.ddsCaps.dwCaps & always, always);
    emulated->Release();
}

// The primary bit belongs to where the palette is set, not to how it was made. Neither palette is
// created with it; setting one on the primary adds it and taking it off removes it again. The
// exact comparisons also show that the creation flags come back unchanged.
TEST(Capabilities, APaletteOnThePrimaryIsAPrimaryPalette)
{
    Session s(kWindow, kExclusive);
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 8, 0, 0), DD_OK);
    IDirectDrawSurface* primary = s.primary(1);
    IDirectDrawSurface* plain = s.plain(4, 4, 8);
    PALETTEENTRY entries[256] = {};
    IDirectDrawPalette* onPrimary = s.palette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries);
    IDirectDrawPalette* onPlain = s.palette(DDPCAPS_8BIT, entries);
    ASSERT_EQ(primary->SetPalette(onPrimary), DD_OK);
    ASSERT_EQ(plain->SetPalette(onPlain), DD_OK);
    DWORD caps = 0;
    ASSERT_EQ(onPrimary->GetCaps(&caps), DD_OK);
    EXPECT_EQ(caps, DWORD(DDPCAPS_8BIT | DDPCAPS_ALLOW256 | DDPCAPS_PRIMARYSURFACE));
    ASSERT_EQ(onPlain->GetCaps(&caps), DD_OK);
    EXPECT_EQ(caps, DWORD(DDPCAPS_8BIT));
    ASSERT_EQ(primary->SetPalette(nullptr), DD_OK);
    ASSERT_EQ(onPrimary->GetCaps(&caps), DD_OK);
    EXPECT_EQ(caps & DDPCAPS_PRIMARYSURFACE, 0u) << "no longer on the primary";
    onPrimary->Release();
    onPlain->Release();
    plain->Release();
    primary->Release();
}

// ---- Colour keys, colour fills and raster operations at each depth ----------

struct Depth {
    int bpp;
    // These are raw pixel values for the given depth, not colours to be converted. At each depth
    // all four differ, so every pixel of a result shows whether it was copied, left alone or taken
    // from the key.
    std::uint32_t key, a, b, dest;
};
const Depth kDepths[] = {
    {8, 0x07, 0x21, 0x42, 0x99},
    {16, 0xF81F, 0x07E0, 0x001F, 0x1234},
    {24, 0xFF00FF, 0x00FF00, 0x0000FF, 0x123456},
    {32, 0xFF00FF, 0x00FF00, 0x0000FF, 0x123456},
};

std::vector<std::uint32_t> row(IDirectDrawSurface* s, int width)
{
    std::vector<std::uint32_t> out;
    for (int x = 0; x < width; ++x) out.push_back(read_pixel(s, x, 0));
    return out;
}

// A source row of key, a, key, b is blitted in several ways onto a row of the destination colour.
// Wherever the key in force matches, the destination must show through, and elsewhere the source
// value must arrive unchanged.
TEST(ColourKeys, SourceKeysAtEveryDepth)
{
    Session s;
    for (const Depth& d : kDepths) {
        SCOPED_TRACE(d.bpp);
        IDirectDrawSurface* src = s.plain(4, 1, d.bpp);
        // Twice as wide as the source, so an unstretched blit leaves four columns that must stay
        // untouched, and a stretched one shows every source column twice.
        IDirectDrawSurface* dst = s.plain(8, 1, d.bpp);
        const std::uint32_t pattern[] = {d.key, d.a, d.key, d.b};
        fill_pixels(src, [&](int x, int) { return pattern[x]; });
        DDCOLORKEY key = {d.key, d.key};
        ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, &key), DD_OK);
        DDCOLORKEY back = {};
        ASSERT_EQ(src->GetColorKey(DDCKEY_SRCBLT, &back), DD_OK);
        EXPECT_EQ(back.dwColorSpaceLowValue, d.key);

        const std::uint32_t D = d.dest;
        // Over eight columns the source row becomes key, key, a, a, key, key, b, b. With the key
        // left out, that is D, D, a, a, D, D, b, b, so the key is tested on source pixels and not
        // on blended ones.
        RECT left = {0, 0, 4, 1}, stretched = {0, 0, 8, 1};
        DDBLTFX fx;
        std::memset(&fx, 0, sizeof fx);
        fx.dwSize = sizeof fx;
        // This key is deliberately not the surface's own. With the override, a is left out and the
        // surface key is copied like any other colour, which turns key, a, key, b into key, D,
        // key, b.
        fx.ddckSrcColorkey = {d.a, d.a};
        struct Case {
            const char* what;
            std::function<HRESULT()> blit;
            std::vector<std::uint32_t> expected;
        } cases[] = {
            {"Blt DDBLT_KEYSRC",
             [&] { return dst->Blt(&left, src, nullptr, DDBLT_KEYSRC | DDBLT_WAIT, nullptr); },
             {D, d.a, D, d.b, D, D, D, D}},
            {"Blt DDBLT_KEYSRCOVERRIDE",
             [&] { return dst->Blt(&left, src, nullptr, DDBLT_KEYSRCOVERRIDE, &fx); },
             {d.key, D, d.key, d.b, D, D, D, D}},
            {"BltFast DDBLTFAST_SRCCOLORKEY",
             [&] { return dst->BltFast(4, 0, src, nullptr, DDBLTFAST_SRCCOLORKEY); },
             {D, D, D, D, D, d.a, D, d.b}},
            {"stretched with the key",
             [&] { return dst->Blt(&stretched, src, nullptr, DDBLT_KEYSRC, nullptr); },
             {D, D, d.a, d.a, D, D, d.b, d.b}},
            {"no key: all copied",
             [&] { return dst->BltFast(0, 0, src, nullptr, 0); },
             {d.key, d.a, d.key, d.b, D, D, D, D}},
        };
        for (const Case& c : cases) {
            // The destination is reset before each case, so every expected row stands by itself
            // and the order of the cases does not matter.
            fill_pixels(dst, [&](int, int) { return D; });
            EXPECT_EQ(c.blit(), DD_OK) << c.what;
            EXPECT_EQ(row(dst, 8), c.expected) << c.what;
        }
        // Removing the key: a keyed blit is refused and changes nothing.
        ASSERT_EQ(src->SetColorKey(DDCKEY_SRCBLT, nullptr), DD_OK);
        fill_pixels(dst, [&](int, int) { return D; });
        // A blit that asks for the source key when none is set fails. It does not fall back to
        // copying everything, and the row read afterwards must still be all D.
        EXPECT_EQ(dst->Blt(nullptr, src, nullptr, DDBLT_KEYSRC, nullptr), DDERR_NOCOLORKEY);
        EXPECT_EQ(dst->BltFast(0, 0, src, nullptr, DDBLTFAST_SRCCOLORKEY), DDERR_NOCOLORKEY);
        EXPECT_EQ(row(dst, 8), std::vector<std::uint32_t>(8, D));
        src->Release();
        dst->Release();
    }
}

// Each depth first goes through two fills and a copy that must succeed, and then a series of
// refusals on a freshly filled row. A single read at the end shows that none of them drew
// anything.
TEST(ColourFillAndRops, EveryDepth)
{
    Session s;
    for (const Depth& d : kDepths) {
        SCOPED_TRACE(d.bpp);
        IDirectDrawSurface* src = s.plain(4, 1, d.bpp);
        IDirectDrawSurface* dst = s.plain(4, 1, d.bpp);
        DDBLTFX fx;
        std::memset(&fx, 0, sizeof fx);
        fx.dwSize = sizeof fx;
        fx.dwFillColor = d.a;
        // The right and bottom edges are not included, so columns 1 and 2 are filled and the row
        // reads a, b, b, a.
        RECT part = {1, 0, 3, 1};
        ASSERT_EQ(dst->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx), DD_OK);
        fx.dwFillColor = d.b;
        ASSERT_EQ(dst->Blt(&part, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
        EXPECT_EQ(row(dst, 4), (std::vector<std::uint32_t>{d.a, d.b, d.b, d.a}));

        // The source has no colour key set, so pixels that happen to have the key value are copied
        // like the others.
        fill_pixels(src, [&](int x, int) { return x % 2 ? d.key : d.dest; });
        fx.dwROP = SRCCOPY;
        EXPECT_EQ(dst->Blt(nullptr, src, nullptr, DDBLT_ROP | DDBLT_WAIT, &fx), DD_OK);
        EXPECT_EQ(row(dst, 4), (std::vector<std::uint32_t>{d.dest, d.key, d.dest, d.key}));

        // Refused: what is no raster operation, fills with a source key.
        fill_pixels(dst, [&](int, int) { return d.a; });
        // 0x01CC0020 is SRCCOPY with one more bit set in the top byte. Looking only at bits 16 to
        // 23 would find a known operation, so the bits above them have to count as well.
        for (DWORD rop : {0x01CC0020u, 0xFF000000u}) {
            fx.dwROP = rop;
            EXPECT_EQ(dst->Blt(nullptr, src, nullptr, DDBLT_ROP, &fx), DDERR_NORASTEROPHW) << rop;
        }
        EXPECT_EQ(dst->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_KEYSRC, &fx),
                  DDERR_INVALIDPARAMS);
        // The two flags name different places for the same key, the surface and the DDBLTFX, so
        // asking for both at once is refused.
        EXPECT_EQ(dst->Blt(nullptr, src, nullptr, DDBLT_KEYSRC | DDBLT_KEYSRCOVERRIDE, &fx),
                  DDERR_INVALIDPARAMS);
        fx.dwSize = sizeof fx - 4;
        // The operation is set back to a good one, leaving the size as the only thing wrong with
        // this call.
        fx.dwROP = SRCCOPY;
        EXPECT_EQ(dst->Blt(nullptr, src, nullptr, DDBLT_ROP, &fx), DDERR_INVALIDPARAMS);
        EXPECT_EQ(row(dst, 4), std::vector<std::uint32_t>(4, d.a)) << "refusals change nothing";
        src->Release();
        dst->Release();
    }
}

// ---- Stretches at large sizes -------------------------------------------------

// The source column destination column x of [left, left + length) shows,
// computed from the whole rectangle in long double: the one under the
// pixel's centre, a centre exactly on a boundary going to the lower one.
int reference_column(long long x, long long left, long long length, int sourceLength)
{
    // In the first case of the table, 2 columns are stretched over 2000 from -968. Column 31 gives
    // 999.5 * 2 / 2000 = 0.9995 and column 32 gives 1.0005, so the source column changes from 0 to
    // 1 between them. The difference is taken in long long before the conversion, so distant left
    // edges stay exact.
    long double centre = (static_cast<long double>(x - left) + 0.5L) * sourceLength / length;
    // Taking ceil and then 1 off differs from floor only on whole numbers. When 4096 columns
    // shrink to 64, column 0 has its centre at exactly 32 and must show column 31, where floor
    // would give 32.
    long double below = std::ceil(centre) - 1;
    return int(below);
}

// Only 64 columns of each destination rectangle lie on the surface. They must look as though the
// whole rectangle had been stretched and then cut, so a blit may not clip first and work out its
// scale from the clipped part.
TEST(LargeStretches, ClippedPartsMatchTheWholeRectangle)
{
    Session s;
    IDirectDrawClipper* clipper = nullptr;
    ASSERT_EQ(s.dd->CreateClipper(0, &clipper, nullptr), DD_OK);
    // The clipper is what allows a destination to reach beyond the surface. Its single rectangle
    // contains every destination in the table, so the surface edges alone decide which columns are
    // drawn.
    ASSERT_EQ(set_clip_list(clipper, {{-16000000, 0, 16000000, 1}}), DD_OK);
    struct Case {
        int sourceWidth;
        // The right edge is left + width, so the second case runs from -40000 to 40064 and its
        // middle falls on column 32. The colour boundary is thus visible there too, and an error
        // of a single column would show.
        long left, width;  // destination rectangle; the surface is 64 wide
    } cases[] = {
        {2, -968, 2000},          // the colour boundary lies at column 32
        {2, -40000, 80064},       // past 32,767 pixels
        {3, -999000, 1000064},    // a million pixels
        {7, -8000000, 16000001},  // near the largest rectangle allowed
        {4096, 0, 64},            // a large source shrunk
        {5, -12345, 54321},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.sourceWidth << " -> " << c.width << " at " << c.left);
        IDirectDrawSurface* src = s.plain(DWORD(c.sourceWidth), 1, 32);
        IDirectDrawSurface* dst = s.plain(64, 1, 32);
        ASSERT_EQ(dst->SetClipper(clipper), DD_OK);
        // Column x holds x + 1, so 0, the colour the destination is cleared to, marks a pixel the
        // blit never wrote.
        fill_pixels(src, [](int x, int) { return std::uint32_t(x) + 1; });
        fill_pixels(dst, [](int, int) { return 0u; });
        RECT dest = {LONG(c.left), 0, LONG(c.left + c.width), 1};
        ASSERT_EQ(dst->Blt(&dest, src, nullptr, DDBLT_WAIT, nullptr), DD_OK);
        std::vector<std::uint32_t> expected;
        // The reference is asked for surface columns 0 to 63 but is given the unclipped rectangle.
        // The 1 added matches the way the source was filled.
        for (long x = 0; x < 64; ++x)
            expected.push_back(std::uint32_t(reference_column(x, c.left, c.width, c.sourceWidth)) +
                               1);
        EXPECT_EQ(row(dst, 64), expected);
        src->Release();
        dst->Release();
    }
    clipper->Release();
}

}  // namespace

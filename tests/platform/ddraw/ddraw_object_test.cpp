// The DirectDraw object: creation, interfaces, display modes, cooperative
// levels, display mode changes, the fault hook and the call record.
#include "ddraw_test_support.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>

namespace {

// One window shared by the tests that need a non-null handle. Exclusive use is refused without a
// window, so those tests cannot pass null instead.
const HWND kWindow = headless_window();

TEST(DirectDrawCreate, DefaultDeviceAndRefusals)
{
    IDirectDraw* dd = nullptr;
    EXPECT_EQ(DirectDrawCreate(nullptr, nullptr, nullptr), DDERR_INVALIDPARAMS);

    // A GUID that names no device. It must be refused as such, not taken for the default device.
    GUID unknown = {0x12345678, 1, 2, {1, 2, 3, 4, 5, 6, 7, 8}};
    // The pointer starts at a non-null marker, so finding null afterwards proves that the refused
    // call cleared it.
    dd = reinterpret_cast<IDirectDraw*>(0x1);
    EXPECT_EQ(DirectDrawCreate(&unknown, &dd, nullptr), DDERR_INVALIDDIRECTDRAWGUID);
    EXPECT_EQ(dd, nullptr);

    // Aggregation is refused because the outer pointer is not null. The address is not a real
    // object, so the call must refuse without touching it.
    IUnknown* outer = reinterpret_cast<IUnknown*>(0x1);
    EXPECT_EQ(DirectDrawCreate(nullptr, &dd, outer), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(dd, nullptr);

    // The refusals above must leave no half-made object behind: the library's count of live
    // objects is still 0.
    OrvaDDrawState state;
    orva_ddraw_test_get_state(&state);
    EXPECT_EQ(state.directDrawObjects, 0);

    // Both ways of asking for a device without a real GUID. DDCREATE_EMULATIONONLY is a small
    // constant cast to a pointer, so the library has to compare it and must not read through it.
    for (GUID* guid : {static_cast<GUID*>(nullptr), DDCREATE_EMULATIONONLY}) {
        ASSERT_EQ(DirectDrawCreate(guid, &dd, nullptr), DD_OK);
        ASSERT_NE(dd, nullptr);
        // The creation gave exactly one reference, so a single release reaches 0 and each round
        // ends with its object gone.
        EXPECT_EQ(dd->Release(), 0u);
    }
}

// Each interface counts its own references, as the published COM rules
// allow and the home platform does; the object lives while any is held.
TEST(DirectDrawObject, InterfacesCountApart)
{
    IDirectDraw* v1 = nullptr;
    ASSERT_EQ(DirectDrawCreate(nullptr, &v1, nullptr), DD_OK);
    EXPECT_EQ(ref_count(v1), 1u);

    // Taking the second interface starts that interface's own count at 1 and leaves the first at
    // 1, where a shared count would read 2 on both.
    IDirectDraw2* v2 = nullptr;
    ASSERT_EQ(v1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&v2)), S_OK);
    EXPECT_EQ(ref_count(v1), 1u);
    EXPECT_EQ(ref_count(v2), 1u);
    // COM asks that IUnknown be the same pointer whichever interface it is requested from. Here
    // that pointer is the first interface, so this request raises v1's count to 2, and the next
    // one raises it to 3.
    IUnknown* unknown = nullptr;
    ASSERT_EQ(v2->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(static_cast<void*>(unknown), static_cast<void*>(v1));  // one identity
    IDirectDraw* again = nullptr;
    ASSERT_EQ(v2->QueryInterface(IID_IDirectDraw, reinterpret_cast<void**>(&again)), S_OK);
    EXPECT_EQ(again, v1);
    // Asking again returns the existing second interface with one more reference, not a new
    // object, so v2's count is now 2.
    IDirectDraw2* secondV2 = nullptr;
    ASSERT_EQ(v1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&secondV2)), S_OK);
    EXPECT_EQ(secondV2, v2);

    // An interface the object lacks gives E_NOINTERFACE and clears the output, as COM requires.
    // The marker value shows the clearing.
    void* other = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(v1->QueryInterface(IID_IDirectDrawSurface, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(v1->QueryInterface(IID_IDirectDraw2, nullptr), E_POINTER);

    // At this point the first interface stands at 3 and the second at 2. Releasing again, unknown
    // and v1, which are one pointer, gives 2, 1, 0; secondV2 then takes the other count from 2 to
    // 1.
    struct Step {
        IUnknown* release;
        ULONG expected;
    } steps[] = {{again, 2u}, {unknown, 1u}, {v1, 0u}, {secondV2, 1u}};
    for (const Step& step : steps) EXPECT_EQ(step.release->Release(), step.expected);
    // Calling v1 at count 0 works only because v2 still keeps the object alive. The extra release
    // must not wrap below zero or take a reference from v2.
    EXPECT_EQ(v1->Release(), 0u) << "an interface at 0 stays at 0";
    // The session keeps working through the second interface alone.
    EXPECT_EQ(v2->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    OrvaDDrawState state;
    orva_ddraw_test_get_state(&state);
    EXPECT_EQ(state.directDrawObjects, 1);
    // This is the last reference on either interface, so the object itself goes and the live count
    // falls from 1 to 0.
    EXPECT_EQ(v2->Release(), 0u);
    orva_ddraw_test_get_state(&state);
    EXPECT_EQ(state.directDrawObjects, 0);
}

// ---- Display modes ----------------------------------------------------------

struct ModeLog {
    // Width, height, depth and rate, in that order, so that comparing tuples gives the same order
    // as the mode list.
    std::vector<std::tuple<DWORD, DWORD, DWORD, DWORD>> modes;
    // The callback cancels once this many modes are logged; -1 lets the enumeration run to its
    // end.
    int cancelAfter = -1;
};

// Enumeration callback. Each test passes its ModeLog as the context, and every description is
// checked before it is logged. The checks are EXPECT and not ASSERT, because ASSERT returns
// without a value and so cannot be used in a function with a result.
HRESULT WINAPI collect_mode(LPDDSURFACEDESC d, LPVOID context)
{
    auto* log = static_cast<ModeLog*>(context);
    EXPECT_EQ(d->dwSize, sizeof(DDSURFACEDESC));
    EXPECT_EQ(d->lPitch % 4, 0);
    // The pitch is the row's bytes rounded up to a multiple of 4. A row 1366 pixels wide at 8 bits
    // would have 1366 bytes and a pitch of (1366 + 3) & ~3 = 1368.
    EXPECT_EQ(DWORD(d->lPitch), (d->dwWidth * d->ddpfPixelFormat.dwRGBBitCount / 8 + 3) & ~3u);
    log->modes.emplace_back(d->dwWidth, d->dwHeight, d->ddpfPixelFormat.dwRGBBitCount,
                            d->dwRefreshRate);
    // Tested after the mode is stored, so the mode that triggers the cancel is in the log too:
    // cancelAfter 3 leaves three entries.
    if (log->cancelAfter >= 0 && int(log->modes.size()) >= log->cancelAfter)
        return DDENUMRET_CANCEL;
    return DDENUMRET_OK;
}

// Gives the headless desktop a rate other than 60 Hz, so that its own rate shows up as separate
// entries in the list.
struct DesktopFixture : ::testing::Test {
    void SetUp() override { orva_ddraw_test_set_headless_desktop(1280, 1024, 75); }
    // The desktop setting outlives the test, so 60 Hz is put back for the tests that follow.
    void TearDown() override { orva_ddraw_test_set_headless_desktop(1280, 1024, 60); }
};

using DisplayModes = DesktopFixture;

TEST_F(DisplayModes, EnumeratesDesktopAndClassicModes)
{
    Session s;
    ModeLog log;
    ASSERT_EQ(s.dd->EnumDisplayModes(DDEDM_REFRESHRATES, nullptr, &log, collect_mode), DD_OK);
    // Looks for one exact combination of width, height, depth and rate in the log.
    auto has = [&](DWORD w, DWORD h, DWORD bpp, DWORD rate) {
        return std::find(log.modes.begin(), log.modes.end(), std::make_tuple(w, h, bpp, rate)) !=
               log.modes.end();
    };
    for (DWORD bpp : {8u, 16u, 32u}) {
        EXPECT_TRUE(has(320, 200, bpp, 60));
        EXPECT_TRUE(has(640, 480, bpp, 60));
        EXPECT_TRUE(has(1280, 1024, bpp, 60));
        EXPECT_TRUE(has(1280, 1024, bpp, 75)) << "the desktop's own rate";
        EXPECT_FALSE(has(1280, 1024, 24, 60));
    }
    // 42 modes at 60 Hz and 3 at 75 Hz, one for each depth: 45 in all.
    EXPECT_EQ(log.modes.size(), 14u * 3 + 3)
        << "14 sizes up to 1280x1024, and the desktop at 75 Hz";
    // Tuples compare field by field from the left, so this checks width, then height, depth and
    // rate.
    EXPECT_TRUE(std::is_sorted(log.modes.begin(), log.modes.end()));

    ModeLog again;
    s.dd->EnumDisplayModes(DDEDM_REFRESHRATES, nullptr, &again, collect_mode);
    EXPECT_EQ(again.modes, log.modes) << "stable order";

    // Without DDEDM_REFRESHRATES the rate is reported as 0, and modes that differ in rate alone
    // are given once. The desktop's 60 and 75 Hz entries merge, and 45 becomes 42.
    ModeLog noRates;
    ASSERT_EQ(s.dd->EnumDisplayModes(0, nullptr, &noRates, collect_mode), DD_OK);
    EXPECT_EQ(noRates.modes.size(), 14u * 3);
    for (auto& m : noRates.modes) EXPECT_EQ(std::get<3>(m), 0u);
}

TEST_F(DisplayModes, FilterAndCancel)
{
    Session s;
    DDSURFACEDESC filter = desc108();
    // Only the fields named in dwFlags take part in the match. The height is not named, so both
    // 640x400 and 640x480 pass.
    filter.dwFlags = DDSD_WIDTH | DDSD_PIXELFORMAT;
    filter.dwWidth = 640;
    filter.ddpfPixelFormat.dwRGBBitCount = 8;
    ModeLog log;
    ASSERT_EQ(s.dd->EnumDisplayModes(DDEDM_REFRESHRATES, &filter, &log, collect_mode), DD_OK);
    ASSERT_EQ(log.modes.size(), 2u);
    EXPECT_EQ(log.modes[0], std::make_tuple(640u, 400u, 8u, 60u));
    EXPECT_EQ(log.modes[1], std::make_tuple(640u, 480u, 8u, 60u));

    ModeLog cancelled;
    // The caller stopping early is not an error: the enumeration returns DD_OK, and no callback
    // follows the third.
    cancelled.cancelAfter = 3;
    ASSERT_EQ(s.dd->EnumDisplayModes(0, nullptr, &cancelled, collect_mode), DD_OK);
    EXPECT_EQ(cancelled.modes.size(), 3u);

    // The size field is how the library recognises the structure, so a filter with a wrong size is
    // refused even though its other fields are still good.
    filter.dwSize = 12;
    EXPECT_EQ(s.dd->EnumDisplayModes(0, &filter, &log, collect_mode), DDERR_INVALIDPARAMS);
    // A missing callback and an unknown flag bit are refused as well, each with otherwise valid
    // arguments.
    EXPECT_EQ(s.dd->EnumDisplayModes(0, nullptr, &log, nullptr), DDERR_INVALIDPARAMS);
    EXPECT_EQ(s.dd->EnumDisplayModes(0x80, nullptr, &log, collect_mode), DDERR_INVALIDPARAMS);
}

// ---- Cooperative level and display mode -------------------------------------

TEST(CooperativeLevel, RefusesBadCombinations)
{
    Session s(nullptr, DDSCL_NORMAL);
    // Each row breaks one rule: no level given, exclusive without full screen, full screen alone,
    // normal with exclusive but no full screen, an unknown bit, and exclusive use without a
    // window.
    struct Case {
        HWND window;
        DWORD flags;
    } cases[] = {
        {kWindow, 0},
        {kWindow, DDSCL_EXCLUSIVE},
        {kWindow, DDSCL_FULLSCREEN},
        {kWindow, DDSCL_NORMAL | DDSCL_EXCLUSIVE},
        {kWindow, DDSCL_NORMAL | 0x80000000},
        {nullptr, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(s.dd->SetCooperativeLevel(c.window, c.flags), DDERR_INVALIDPARAMS)
            << std::hex << c.flags;

    // Exclusive use is held by one DirectDraw object at a time. The second object asks with the
    // same window and flags and is still refused, so the owner is the object and not the window.
    ASSERT_EQ(s.dd->SetCooperativeLevel(kWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    Session other;
    EXPECT_EQ(other.dd->SetCooperativeLevel(kWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
              DDERR_EXCLUSIVEMODEALREADYSET);
    // The session holds the only reference, so this release destroys the object. The pointer is
    // cleared because it must not be used or released again.
    s.dd->Release();
    s.dd = nullptr;
    EXPECT_EQ(other.dd->SetCooperativeLevel(kWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK)
        << "releasing the exclusive object ends its exclusive use";
}

TEST(CooperativeLevel, AcceptsTheHomePlatformsCombinations)
{
    // Full screen passes when the normal level comes with it, and needs no window then. Adding
    // DDSCL_EXCLUSIVE makes the use exclusive, and the window is required again.
    struct Case {
        HWND window;
        DWORD flags;
        HRESULT expected;
        // Whether the object is in exclusive use after the call; for the refused row this shows
        // that the level did not change.
        bool exclusive;
    } cases[] = {
        {kWindow, DDSCL_NORMAL | DDSCL_FULLSCREEN, DD_OK, false},
        {nullptr, DDSCL_NORMAL | DDSCL_FULLSCREEN, DD_OK, false},
        {kWindow, DDSCL_NORMAL | DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE, DD_OK, true},
        {nullptr, DDSCL_NORMAL | DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE, DDERR_INVALIDPARAMS, false},
        {kWindow, DDSCL_SETFOCUSWINDOW, DD_OK, false},
        {kWindow, DDSCL_NORMAL | DDSCL_MULTITHREADED, DD_OK, false},
    };
    for (const Case& c : cases) {
        // A new session at the normal level for each row, so that exclusive use gained in one row
        // cannot affect the next.
        Session s(nullptr, DDSCL_NORMAL);
        EXPECT_EQ(s.dd->SetCooperativeLevel(c.window, c.flags), c.expected) << std::hex << c.flags;
        OrvaDDrawState state;
        orva_ddraw_test_get_state(&state);
        EXPECT_EQ(bool(state.exclusive), c.exclusive) << std::hex << c.flags;
        // Setting the focus window alone succeeds but is not a level of its own, so the flags
        // still read DDSCL_NORMAL from the session's start.
        if (c.flags == DDSCL_SETFOCUSWINDOW) {
            EXPECT_EQ(state.cooperativeFlags, DWORD(DDSCL_NORMAL)) << "the level stays";
        }
    }
}

// Leaving exclusive use through the second interface's SetCooperativeLevel
// restores the display mode, until the first interface has set a level.
TEST(CooperativeLevel, LeavingExclusiveUseRestoresTheModeUntilTheFirstInterfaceSetALevel)
{
    // What the first interface does before exclusive use is entered and left. Only a call that
    // succeeds counts as having set a level.
    enum class Before {
        Nothing,
        FirstSetsFocus,
        FirstSetsNormal,
        FirstFails,
        FirstEntersAndLeaves
    };
    struct Case {
        const char* what;
        Before before;
        // True when leaving exclusive use is expected to bring the desktop's mode back, false when
        // the 640x480 mode stays in force.
        bool restored;
    } cases[] = {
        {"a new object", Before::Nothing, true},
        {"after the first set the focus window", Before::FirstSetsFocus, false},
        {"after the first set the normal level", Before::FirstSetsNormal, false},
        {"a failed call of the first changes nothing", Before::FirstFails, true},
        {"through the first interface alone", Before::FirstEntersAndLeaves, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IDirectDraw* v1 = nullptr;
        // Each row needs a new object, because what the first interface has done is remembered for
        // the object's lifetime.
        ASSERT_EQ(DirectDrawCreate(nullptr, &v1, nullptr), DD_OK);
        IDirectDraw2* v2 = nullptr;
        ASSERT_EQ(v1->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&v2)), S_OK);
        switch (c.before) {
        case Before::Nothing: break;
        case Before::FirstSetsFocus:
            ASSERT_EQ(v1->SetCooperativeLevel(kWindow, DDSCL_SETFOCUSWINDOW), DD_OK);
            break;
        case Before::FirstSetsNormal:
            ASSERT_EQ(v1->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
            break;
        case Before::FirstFails:
            // Exclusive without full screen is a refused combination, so this call fails on
            // purpose and must leave no trace.
            ASSERT_EQ(v1->SetCooperativeLevel(kWindow, DDSCL_EXCLUSIVE), DDERR_INVALIDPARAMS);
            break;
        // Nothing to do yet: in this row the first interface makes its calls below, where
        // exclusive use is entered and left.
        case Before::FirstEntersAndLeaves: break;
        }
        // Selects the interface that both enters and leaves exclusive use. The first interface
        // does so in the last row, the second in the others.
        bool first = c.before == Before::FirstEntersAndLeaves;
        ASSERT_EQ(first ? v1->SetCooperativeLevel(kWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN)
                        : v2->SetCooperativeLevel(kWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN),
                  DD_OK);
        // Made through the second interface in every row, even when the first one entered
        // exclusive use: that use belongs to the object, and both interfaces share it.
        ASSERT_EQ(v2->SetDisplayMode(640, 480, 8, 0, 0), DD_OK);
        ASSERT_EQ(first ? v1->SetCooperativeLevel(kWindow, DDSCL_NORMAL)
                        : v2->SetCooperativeLevel(kWindow, DDSCL_NORMAL),
                  DD_OK);
        DDSURFACEDESC mode = desc108();
        ASSERT_EQ(v2->GetDisplayMode(&mode), DD_OK);
        // 1280 is the width of the headless desktop, 640 that of the mode set above.
        EXPECT_EQ(mode.dwWidth, c.restored ? 1280u : 640u);
        // A new primary has the depth of the mode in force.
        DDSURFACEDESC d = desc108();
        d.dwFlags = DDSD_CAPS;
        d.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        IDirectDrawSurface* primary = nullptr;
        ASSERT_EQ(v2->CreateSurface(&d, &primary, nullptr), DD_OK);
        // The description that asked for the primary is filled again with what was made. A
        // restored desktop gives 1280 wide at 32 bits; a mode still in force gives 640 wide at 8
        // bits.
        ASSERT_EQ(primary->GetSurfaceDesc(&d), DD_OK);
        EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, c.restored ? 32u : 8u);
        EXPECT_EQ(d.dwWidth, c.restored ? 1280u : 640u);
        primary->Release();
        // Releasing both interfaces destroys the object, and a mode left in force must not outlast
        // it: the fourth row expects 1280 again although the two rows before it ended at 640.
        v2->Release();
        v1->Release();
    }
}

TEST(DisplayMode, OnlyListedModesInExclusiveUse)
{
    Session s;
    // The mode itself is listed and would be accepted; what is missing is exclusive use, which
    // this session has not taken yet.
    EXPECT_EQ(s.dd->SetDisplayMode(640, 480, 8, 60, 0), DDERR_NOEXCLUSIVEMODE);
    ASSERT_EQ(s.dd->SetCooperativeLevel(kWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN), DD_OK);
    // Each refusal changes one argument of a good call: the width, the depth, the rate, then the
    // flags. The first three make a mode that is not in the list, while a bad flag is a parameter
    // error.
    EXPECT_EQ(s.dd->SetDisplayMode(641, 480, 8, 60, 0), DDERR_INVALIDMODE);
    EXPECT_EQ(s.dd->SetDisplayMode(640, 480, 24, 60, 0), DDERR_INVALIDMODE);
    EXPECT_EQ(s.dd->SetDisplayMode(640, 480, 8, 61, 0), DDERR_INVALIDMODE);
    EXPECT_EQ(s.dd->SetDisplayMode(640, 480, 8, 60, 0x10), DDERR_INVALIDPARAMS);
    ASSERT_EQ(s.dd->SetDisplayMode(640, 480, 8, 0, 0), DD_OK) << "rate 0: the default rate";

    // The state shows the mode as it was resolved: the requested rate 0 is stored as 60. Setting a
    // mode leaves the cooperative level as it was.
    OrvaDDrawState state;
    orva_ddraw_test_get_state(&state);
    EXPECT_TRUE(state.displayModeSet);
    EXPECT_EQ(state.modeWidth, 640u);
    EXPECT_EQ(state.modeRefreshRate, 60u);
    EXPECT_EQ(state.cooperativeFlags, DWORD(DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN));

    // The request for a primary names no size or format; both come from the mode, and an 8-bit
    // mode gives a palettized surface.
    IDirectDrawSurface* primary = s.primary();
    DDSURFACEDESC d = desc108();
    ASSERT_EQ(primary->GetSurfaceDesc(&d), DD_OK);
    EXPECT_EQ(d.dwWidth, 640u);
    EXPECT_EQ(d.dwHeight, 480u);
    EXPECT_EQ(d.ddpfPixelFormat.dwRGBBitCount, 8u);
    EXPECT_TRUE(d.ddpfPixelFormat.dwFlags & DDPF_PALETTEINDEXED8);
    primary->Release();

    // The first interface's three-argument form selects the same modes.
    IDirectDraw* v1 = nullptr;
    // This interface belongs to the same object, so the exclusive use taken through the second
    // interface covers it too. Its form of the call has no rate or flags to pass.
    ASSERT_EQ(s.dd->QueryInterface(IID_IDirectDraw, reinterpret_cast<void**>(&v1)), S_OK);
    EXPECT_EQ(v1->SetDisplayMode(800, 600, 16), DD_OK);
    EXPECT_EQ(v1->SetDisplayMode(801, 600, 16), DDERR_INVALIDMODE);
    v1->Release();
}

// ---- Fault hook ---------------------------------------------------------------

TEST(FaultHook, NthCreateSurfaceFailsOnce)
{
    Session s;
    // The count starts when the failure is set. The first plain surface is call 1 and succeeds,
    // the direct call below is call 2 and fails, and the third succeeds because the failure is
    // spent.
    orva_ddraw_fail_nth(ORVA_DDRAW_FAULT_CREATESURFACE, 2);
    IDirectDrawSurface* first = s.plain(4, 4);
    DDSURFACEDESC d = desc108();
    d.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = d.dwHeight = 4;
    // Unlike the clipper and palette calls, a CreateSurface that fails this way does not clear the
    // output, and the marker must survive.
    IDirectDrawSurface* second = reinterpret_cast<IDirectDrawSurface*>(0x1);
    EXPECT_EQ(s.dd->CreateSurface(&d, &second, nullptr), DDERR_OUTOFMEMORY);
    EXPECT_EQ(second, reinterpret_cast<IDirectDrawSurface*>(0x1)) << "left alone";
    IDirectDrawSurface* third = s.plain(4, 4);
    EXPECT_NE(third, nullptr);
    first->Release();
    third->Release();
}

TEST(FaultHook, EachKindFailsItsCall)
{
    // Full-screen exclusive use with a back buffer lets the display mode and flip calls succeed by
    // themselves, so an error can come only from the injected failure.
    Session s(kWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    IDirectDrawSurface* front = s.primary(1);
    IDirectDrawSurface* plain = s.plain(8, 8);
    PALETTEENTRY entries[256] = {};
    DDSURFACEDESC d = desc108();
    void* out = reinterpret_cast<void*>(0x1);

    // One row for each kind of failure: the error it should produce and a well-formed call that
    // would otherwise succeed. The lambdas capture by reference, so they see the marker put back
    // into out before each call.
    struct Case {
        int kind;
        HRESULT expected;
        std::function<HRESULT()> call;
    } cases[] = {
        {ORVA_DDRAW_FAULT_DIRECTDRAWCREATE, DDERR_NODIRECTDRAWHW,
         [&] { return DirectDrawCreate(nullptr, reinterpret_cast<IDirectDraw**>(&out), nullptr); }},
        {ORVA_DDRAW_FAULT_QUERYINTERFACE, E_NOINTERFACE,
         [&] { return s.dd->QueryInterface(IID_IDirectDraw2, &out); }},
        {ORVA_DDRAW_FAULT_SETCOOPERATIVELEVEL, DDERR_EXCLUSIVEMODEALREADYSET,
         [&] { return s.dd->SetCooperativeLevel(kWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN); }},
        {ORVA_DDRAW_FAULT_SETDISPLAYMODE, DDERR_UNSUPPORTEDMODE,
         [&] { return s.dd->SetDisplayMode(640, 480, 8, 60, 0); }},
        {ORVA_DDRAW_FAULT_CREATECLIPPER, DDERR_OUTOFMEMORY,
         [&] {
             return s.dd->CreateClipper(0, reinterpret_cast<IDirectDrawClipper**>(&out), nullptr);
         }},
        {ORVA_DDRAW_FAULT_CREATEPALETTE, DDERR_OUTOFMEMORY,
         [&] {
             return s.dd->CreatePalette(DDPCAPS_8BIT, entries,
                                        reinterpret_cast<IDirectDrawPalette**>(&out), nullptr);
         }},
        {ORVA_DDRAW_FAULT_LOCK, DDERR_SURFACELOST,
         [&] { return plain->Lock(nullptr, &d, DDLOCK_WAIT, nullptr); }},
        {ORVA_DDRAW_FAULT_FLIP, DDERR_SURFACELOST, [&] { return front->Flip(nullptr, 0); }},
        {ORVA_DDRAW_FAULT_BLT, DDERR_SURFACELOST,
         [&] { return plain->Blt(nullptr, plain, nullptr, DDBLT_WAIT, nullptr); }},
    };
    for (const Case& c : cases) {
        // Set just before the call with a count of 1, so the next call of this kind fails and
        // nothing is left pending for the following row.
        orva_ddraw_fail_nth(c.kind, 1);
        out = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(c.call(), c.expected) << orva_ddraw_fault_name(c.kind);
        // Creation, QueryInterface, clipper and palette calls clear their output on failure. The
        // other calls in the table do not use out, so it is not checked for them. The <= depends
        // on the numbering of the fault constants.
        if (c.kind <= ORVA_DDRAW_FAULT_QUERYINTERFACE || c.kind == ORVA_DDRAW_FAULT_CREATECLIPPER ||
            c.kind == ORVA_DDRAW_FAULT_CREATEPALETTE) {
            EXPECT_EQ(out, nullptr) << orva_ddraw_fault_name(c.kind);
        }
    }
    // Nothing changed, and the next calls succeed.
    EXPECT_EQ(ref_count(s.dd), 1u);
    // A surface can be locked here only if the injected Lock failure did not leave it marked as
    // locked.
    EXPECT_EQ(plain->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK);
    EXPECT_EQ(plain->Unlock(nullptr), DD_OK);
    EXPECT_EQ(front->Flip(nullptr, 0), DD_OK);
    OrvaDDrawState state;
    orva_ddraw_test_get_state(&state);
    // No failed creation left an object behind, and the failed SetDisplayMode did not record a
    // mode.
    EXPECT_EQ(state.directDrawObjects, 1);
    EXPECT_EQ(state.palettes, 0);
    EXPECT_EQ(state.clippers, 0);
    EXPECT_FALSE(state.displayModeSet);
    plain->Release();
    front->Release();
}

// A pending failure waits for a call that passes the method's own checks of
// what it was passed: a refused call keeps its documented error and is not
// counted. The failure then falls on the next well-formed call.
TEST(FaultHook, RefusedCallKeepsItsErrorAndTheFailureWaits)
{
    Session s(kWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
    IDirectDrawSurface* front = s.primary(1);
    IDirectDrawSurface* plain = s.plain(8, 8);
    PALETTEENTRY entries[256] = {};
    DDSURFACEDESC d = desc108();
    DDSURFACEDESC unsized = desc108();
    // A description without its size is refused before anything else in it matters.
    unsized.dwSize = 0;
    // The surface is 8x8, so a right and bottom edge of 9 reach one pixel outside it.
    RECT outside = {0, 0, 9, 9};
    DDBLTFX fx = {};
    // The structure has its proper size, so the refusal is not about fx: the call below pairs a
    // colour fill with a source surface.
    fx.dwSize = sizeof fx;
    auto* outer = reinterpret_cast<IUnknown*>(0x1);
    // The typed pointers below are all views of this one variable. Each failing call leaves no
    // object in it, so nothing has to be released between rows.
    void* out = nullptr;
    auto* asDraw = reinterpret_cast<IDirectDraw**>(&out);
    auto* asClipper = reinterpret_cast<IDirectDrawClipper**>(&out);
    auto* asPalette = reinterpret_cast<IDirectDrawPalette**>(&out);
    auto* asSurface = reinterpret_cast<IDirectDrawSurface**>(&out);

    // Each row pairs a call that is refused for its arguments with a good call of the same method.
    // The two errors differ, which shows whether the refusal or the injected failure answered.
    struct Case {
        int kind;
        HRESULT refusedError;
        std::function<HRESULT()> refused;
        HRESULT injected;
        std::function<HRESULT()> wellFormed;
    } cases[] = {
        {ORVA_DDRAW_FAULT_DIRECTDRAWCREATE, CLASS_E_NOAGGREGATION,
         [&] { return DirectDrawCreate(nullptr, asDraw, outer); }, DDERR_NODIRECTDRAWHW,
         [&] { return DirectDrawCreate(nullptr, asDraw, nullptr); }},
        {ORVA_DDRAW_FAULT_QUERYINTERFACE, E_POINTER,
         [&] { return s.dd->QueryInterface(IID_IDirectDraw, nullptr); }, E_NOINTERFACE,
         [&] { return s.dd->QueryInterface(IID_IDirectDraw, &out); }},
        {ORVA_DDRAW_FAULT_CREATECLIPPER, DDERR_INVALIDPARAMS,
         [&] { return s.dd->CreateClipper(1, asClipper, nullptr); }, DDERR_OUTOFMEMORY,
         [&] { return s.dd->CreateClipper(0, asClipper, nullptr); }},
        {ORVA_DDRAW_FAULT_CREATEPALETTE, DDERR_INVALIDPARAMS,
         [&] { return s.dd->CreatePalette(DDPCAPS_8BIT, nullptr, asPalette, nullptr); },
         DDERR_OUTOFMEMORY,
         [&] { return s.dd->CreatePalette(DDPCAPS_8BIT, entries, asPalette, nullptr); }},
        {ORVA_DDRAW_FAULT_CREATESURFACE, DDERR_INVALIDPARAMS,
         [&] { return s.dd->CreateSurface(&unsized, asSurface, nullptr); }, DDERR_OUTOFMEMORY,
         [&] {
             // A small plain surface described by its size alone; this is valid, so the injected
             // failure is what stops it.
             DDSURFACEDESC plainDesc = desc108();
             plainDesc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
             plainDesc.dwWidth = plainDesc.dwHeight = 4;
             return s.dd->CreateSurface(&plainDesc, asSurface, nullptr);
         }},
        {ORVA_DDRAW_FAULT_LOCK, DDERR_INVALIDPARAMS,
         [&] { return plain->Lock(&outside, &d, DDLOCK_WAIT, nullptr); }, DDERR_SURFACELOST,
         [&] { return plain->Lock(nullptr, &d, DDLOCK_WAIT, nullptr); }},
        {ORVA_DDRAW_FAULT_FLIP, DDERR_INVALIDPARAMS,
         [&] { return front->Flip(nullptr, 0x80000000u); }, DDERR_SURFACELOST,
         [&] { return front->Flip(nullptr, 0); }},
        {ORVA_DDRAW_FAULT_BLT, DDERR_INVALIDPARAMS,
         [&] { return plain->Blt(nullptr, plain, nullptr, DDBLT_COLORFILL, &fx); },
         DDERR_SURFACELOST,
         [&] { return plain->Blt(nullptr, plain, nullptr, DDBLT_WAIT, nullptr); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(orva_ddraw_fault_name(c.kind));
        // With a count of 1, the first call that counts will fail. Two refused calls go first; if
        // either had been counted, the failure would be used up and the good call would succeed.
        orva_ddraw_fail_nth(c.kind, 1);
        EXPECT_EQ(c.refused(), c.refusedError);
        EXPECT_EQ(c.refused(), c.refusedError) << "counted towards the failure";
        out = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(c.wellFormed(), c.injected);
    }
    // Clears whatever is still pending, so that a row that went wrong cannot make later tests
    // fail.
    orva_ddraw_fail_reset();
    OrvaDDrawState state;
    orva_ddraw_test_get_state(&state);
    EXPECT_EQ(state.directDrawObjects, 1);
    // The front surface, its one back buffer and the plain surface make 3. The injected
    // CreateSurface failure added none.
    EXPECT_EQ(state.surfaces, 3);
    EXPECT_EQ(state.palettes, 0);
    EXPECT_EQ(state.clippers, 0);
    plain->Release();
    front->Release();
}

TEST(FaultHook, ZeroAndResetTurnItOff)
{
    Session s;
    orva_ddraw_fail_nth(ORVA_DDRAW_FAULT_CREATESURFACE, 1);
    // A count of 0 cancels the failure set on the line above.
    orva_ddraw_fail_nth(ORVA_DDRAW_FAULT_CREATESURFACE, 0);
    orva_ddraw_fail_nth(ORVA_DDRAW_FAULT_LOCK, 1);
    // The reset drops every pending failure, here the one for Lock.
    orva_ddraw_fail_reset();
    // Creating the surface would meet the first failure and reading a pixel the second, so both
    // calls have to succeed.
    IDirectDrawSurface* surface = s.plain(2, 2);
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(read_pixel(surface, 0, 0), 0u);
    surface->Release();
    // The name is the same word that the environment's failure list uses. 0 is not a kind and has
    // no name.
    EXPECT_STREQ(orva_ddraw_fault_name(ORVA_DDRAW_FAULT_CREATESURFACE), "createsurface");
    EXPECT_EQ(orva_ddraw_fault_name(0), nullptr);
}

// ---- Call record ----------------------------------------------------------------

TEST(CallRecord, KeepsWhatCallersPassed)
{
    // Switched on before the session exists, so that the calls that create it and set its level
    // are in the record too.
    orva_ddraw_test_record_calls(TRUE);
    {
        // The inner block ends the session while recording is still on, which makes the final
        // release the last call recorded.
        Session s(kWindow, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN);
        s.dd->SetDisplayMode(640, 480, 8, 60, 0);
        IDirectDrawSurface* front = s.primary(3);
        front->Flip(nullptr, 0x01000000);
        // The rectangles have the same 2x2 size but different corners, so a record that swapped
        // source and destination would show.
        RECT dest = {1, 2, 3, 4}, src = {0, 0, 2, 2};
        front->Blt(&dest, front, &src, DDBLT_WAIT, nullptr);
        front->Release();
    }
    std::vector<OrvaDDrawCall> calls;
    // Copies the records out, so that the searches below do not depend on the library keeping
    // them.
    for (size_t i = 0; i < orva_ddraw_test_call_count(); ++i) {
        OrvaDDrawCall c;
        ASSERT_TRUE(orva_ddraw_test_get_call(i, &c));
        calls.push_back(c);
    }
    orva_ddraw_test_record_calls(FALSE);

    // Returns the first call of the given method. If there is none, the test is marked as failed
    // and an empty record comes back, so the checks after it still run.
    auto find = [&](int method) {
        for (auto& c : calls)
            if (c.method == method) return c;
        ADD_FAILURE() << orva_ddraw_test_method_name(method) << " not recorded";
        return OrvaDDrawCall{};
    };
    OrvaDDrawCall create = find(ORVA_DDRAW_CALL_CREATESURFACE);
    EXPECT_EQ(create.desc.dwSize, 108u);
    // 0x21 is DDSD_CAPS (0x1) with DDSD_BACKBUFFERCOUNT (0x20).
    EXPECT_EQ(create.desc.dwFlags, 0x21u);
    // 0x218 is DDSCAPS_PRIMARYSURFACE (0x200), DDSCAPS_FLIP (0x10) and DDSCAPS_COMPLEX (0x8): a
    // primary with its flipping chain.
    EXPECT_EQ(create.desc.ddsCaps.dwCaps, 0x218u);
    EXPECT_EQ(create.desc.dwBackBufferCount, 3u);
    EXPECT_EQ(create.result, DD_OK);
    // 0x11 is DDSCL_EXCLUSIVE (0x10) with DDSCL_FULLSCREEN (0x1), the level the session was opened
    // with.
    EXPECT_EQ(find(ORVA_DDRAW_CALL_SETCOOPERATIVELEVEL).flags, 0x11u);
    OrvaDDrawCall mode = find(ORVA_DDRAW_CALL_SETDISPLAYMODE);
    // The values follow the order of the arguments: width, height, depth, rate.
    EXPECT_EQ(mode.values[0], 640u);
    EXPECT_EQ(mode.values[2], 8u);
    EXPECT_EQ(mode.values[3], 60u);
    EXPECT_EQ(find(ORVA_DDRAW_CALL_FLIP).flags, 0x01000000u);
    OrvaDDrawCall blt = find(ORVA_DDRAW_CALL_BLT);
    EXPECT_TRUE(blt.hasDestRect);
    EXPECT_EQ(blt.destRect.right, 3);
    EXPECT_EQ(blt.sourceRect.bottom, 2);
    EXPECT_EQ(blt.flags, DWORD(DDBLT_WAIT));
    // The last call is the release of the DirectDraw object, to 0.
    EXPECT_EQ(calls.back().method, ORVA_DDRAW_CALL_RELEASE);
    EXPECT_EQ(calls.back().values[0], 0u);
    // Released through the interface the session kept, which counts apart.
    EXPECT_EQ(calls.back().object, find(ORVA_DDRAW_CALL_QUERYINTERFACE).argument);
}

// What a call gave back is in its record: the objects returned (null when
// refused), the callbacks an enumeration made through to the caller's own,
// the description filled.
TEST(CallRecord, KeepsWhatEachCallGaveBack)
{
    // Everything the calls need is prepared before recording starts, so the record holds exactly
    // the seven calls under test.
    Session s;
    IDirectDrawSurface* surface = s.plain(6, 5);
    ModeLog log;
    // The enumeration stops after two callbacks, and that number is expected in its record.
    log.cancelAfter = 2;
    IDirectDrawClipper* clipper = nullptr;
    IDirectDrawClipper* refused = reinterpret_cast<IDirectDrawClipper*>(0x1);
    DDSURFACEDESC d = desc108();
    RECT part = {1, 1, 3, 4};
    void* other = nullptr;
    orva_ddraw_test_record_calls(TRUE);
    s.dd->EnumDisplayModes(0, nullptr, &log, collect_mode);
    s.dd->CreateClipper(0, &clipper, nullptr);
    s.dd->CreateClipper(1, &refused, nullptr);
    s.dd->QueryInterface(IID_IDirectDrawSurface, &other);
    surface->GetSurfaceDesc(&d);
    surface->Lock(&part, &d, DDLOCK_WAIT, nullptr);
    // Kept because Lock returns the address in the description, and the record of Unlock must show
    // the same pointer.
    void* bits = d.lpSurface;
    surface->Unlock(bits);
    std::vector<OrvaDDrawCall> calls;
    for (size_t i = 0; i < orva_ddraw_test_call_count(); ++i) {
        OrvaDDrawCall c;
        ASSERT_TRUE(orva_ddraw_test_get_call(i, &c));
        calls.push_back(c);
    }
    orva_ddraw_test_record_calls(FALSE);
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(log.modes.size(), 2u);
    EXPECT_EQ(refused, nullptr);

    // One row for each call, in the order they were made. The argument is the returned object, or
    // for Unlock the pointer passed. The first value is the callback count for the enumeration and
    // the start of the requested identifier for QueryInterface.
    struct Expected {
        int method;
        const void* argument;
        DWORD value0;
        HRESULT result;
    } expected[] = {
        {ORVA_DDRAW_CALL_ENUMDISPLAYMODES, nullptr, 2, DD_OK},
        {ORVA_DDRAW_CALL_CREATECLIPPER, clipper, 0, DD_OK},
        {ORVA_DDRAW_CALL_CREATECLIPPER, nullptr, 0, DDERR_INVALIDPARAMS},
        {ORVA_DDRAW_CALL_QUERYINTERFACE, nullptr, IID_IDirectDrawSurface.Data1, E_NOINTERFACE},
        {ORVA_DDRAW_CALL_GETSURFACEDESC, nullptr, 0, DD_OK},
        {ORVA_DDRAW_CALL_LOCK, nullptr, 0, DD_OK},
        {ORVA_DDRAW_CALL_UNLOCK, bits, 0, DD_OK},
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(orva_ddraw_test_method_name(expected[i].method));
        EXPECT_EQ(calls[i].method, expected[i].method);
        EXPECT_EQ(calls[i].argument, expected[i].argument);
        EXPECT_EQ(calls[i].values[0], expected[i].value0);
        EXPECT_EQ(calls[i].result, expected[i].result);
    }
    // Record 4 is GetSurfaceDesc; its description holds what the call filled in, the 6x5 size of
    // the surface.
    EXPECT_EQ(calls[4].desc.dwWidth, 6u);
    EXPECT_EQ(calls[4].desc.dwHeight, 5u);
    // Record 5 is Lock. The locked rectangle is kept in the destination slot, and the source slot
    // stays unused.
    EXPECT_TRUE(calls[5].hasDestRect);
    EXPECT_EQ(calls[5].destRect.bottom, 4);
    EXPECT_FALSE(calls[5].hasSourceRect);
    clipper->Release();
    surface->Release();
}

TEST(CallRecord, OffByDefaultAndBounded)
{
    // Earlier tests may have recorded calls, so the record is switched off and emptied before the
    // count is checked.
    orva_ddraw_test_record_calls(FALSE);
    orva_ddraw_test_clear_calls();
    {
        Session s;
    }
    EXPECT_EQ(orva_ddraw_test_call_count(), 0u);

    orva_ddraw_test_record_calls(TRUE);
    Session s;
    IDirectDrawSurface* surface = s.plain(1, 1);
    // The index that the next recorded call will get.
    size_t start = orva_ddraw_test_call_count();
    // 5000 AddRef and 5000 Release calls leave the surface's count where it was, at 1, but add
    // 10000 records.
    for (int i = 0; i < 5000; ++i) surface->AddRef();
    for (int i = 0; i < 5000; ++i) surface->Release();
    OrvaDDrawCall c;
    // Indexes keep counting from the first call even when old records are dropped, so this index
    // stays below the count and yet has no record any more. The newest record is still found at
    // count - 1.
    EXPECT_FALSE(orva_ddraw_test_get_call(start, &c)) << "the oldest calls are dropped";
    ASSERT_TRUE(orva_ddraw_test_get_call(orva_ddraw_test_call_count() - 1, &c));
    EXPECT_EQ(c.method, ORVA_DDRAW_CALL_RELEASE);
    // The last release brings the surface back to the one reference held here.
    EXPECT_EQ(c.values[0], 1u);
    // The count itself is one past the last index and must be refused.
    EXPECT_FALSE(orva_ddraw_test_get_call(orva_ddraw_test_call_count(), &c));
    orva_ddraw_test_record_calls(FALSE);
    surface->Release();
}

// ---- Environment: run by a second registration with the variables set ----------

TEST(FromEnvironment, FailListAndTraceFile)
{
    const char* trace = std::getenv("ORVA_DDRAW_TRACE");
    // In an ordinary run the variables are not set, and the test is skipped instead of failing.
    if (!std::getenv("ORVA_DDRAW_FAIL") || !trace) GTEST_SKIP() << "needs the environment";
    // ORVA_DDRAW_FAIL="createsurface:2,bogus:1,lock:"
    Session s;
    // The first CreateSurface call, which passes; the direct call below is the second and meets
    // the failure set by createsurface:2.
    IDirectDrawSurface* a = s.plain(2, 2);
    DDSURFACEDESC d = desc108();
    d.dwFlags = DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = d.dwHeight = 2;
    IDirectDrawSurface* b = nullptr;
    EXPECT_EQ(s.dd->CreateSurface(&d, &b, nullptr), DDERR_OUTOFMEMORY);
    // The entry for lock has no count, so it must not fail the Lock that reading a pixel needs.
    EXPECT_EQ(read_pixel(a, 1, 1), 0u) << "a malformed entry turns nothing on";
    a->Release();

    // The session is still open while the trace is read, so the library must have written its
    // lines out by now and not hold them until it closes.
    std::ifstream in(trace);
    std::string line, all;
    while (std::getline(in, line)) all += line + "\n";
    EXPECT_NE(all.find("CreateSurface object="), std::string::npos);
    // 0x8007000e is the value of DDERR_OUTOFMEMORY, so the injected failure is in the trace along
    // with the successful calls.
    EXPECT_NE(all.find("hr=0x8007000e"), std::string::npos) << all;
    EXPECT_NE(all.find("Lock object="), std::string::npos);
    struct stat info;
    // lstat does not follow links, so this checks the trace path itself and not a file it might
    // point to.
    ASSERT_EQ(::lstat(trace, &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "created for this user alone";
}

// ORVA_DDRAW_FAIL="lock:4294967297,blt:-1,flip:x": each entry is refused on
// stderr when the library first reads it, and no call fails.
TEST(FaultListFromEnvironment, RefusedEntriesAreSaidAndInjectNothing)
{
    // Runs only with exactly this list, because the messages expected below quote its entries.
    const char* fail = std::getenv("ORVA_DDRAW_FAIL");
    if (!fail || std::string(fail) != "lock:4294967297,blt:-1,flip:x")
        GTEST_SKIP() << "needs the environment";
    // The capture has to begin before the session, since the messages come when the list is first
    // read. Had an earlier test in the same process already made the library read it, they would
    // not appear again.
    testing::internal::CaptureStderr();
    Session s;
    std::string said = testing::internal::GetCapturedStderr();
    // 4294967297 is 2^32 + 1. Cut to 32 bits it would become 1 and fail the first Lock, so it has
    // to be refused as too large, not shortened.
    for (const char* entry : {"\"lock:4294967297\"", "\"blt:-1\"", "\"flip:x\""})
        EXPECT_NE(said.find(std::string("ORVA_DDRAW_FAIL entry ") + entry), std::string::npos)
            << said;

    IDirectDrawSurface* a = s.plain(2, 2);
    IDirectDrawSurface* b = s.plain(2, 2);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Several rounds, so that a failure wrongly set for the first, second or third Lock or Blt
    // would show.
    for (int i = 0; i < 3; ++i) {
        DDSURFACEDESC d = desc108();
        EXPECT_EQ(a->Lock(nullptr, &d, DDLOCK_WAIT, nullptr), DD_OK) << "Lock " << i + 1;
        a->Unlock(nullptr);
        EXPECT_EQ(b->Blt(nullptr, a, nullptr, DDBLT_WAIT, nullptr), DD_OK) << "Blt " << i + 1;
    }
    b->Release();
    a->Release();
}

// ORVA_DDRAW_TRACE names a symbolic link (to a file another user might own):
// nothing is written through it, and the calls still work.
TEST(FromEnvironment, TraceThroughALinkIsRefused)
{
    // The path of the file behind the link comes in a variable of its own, so that the file can be
    // examined directly.
    const char* target = std::getenv("ORVA_DDRAW_TRACE_LINK_TARGET");
    if (!target) GTEST_SKIP() << "needs the environment";
    Session s;
    IDirectDrawSurface* a = s.plain(2, 2);
    ASSERT_NE(a, nullptr);
    // A refused trace must not disturb drawing: creating a surface and reading from it succeed as
    // usual.
    EXPECT_EQ(read_pixel(a, 0, 0), 0u);
    a->Release();
    struct stat info;
    // The file has to exist and still be empty; a single trace line written through the link would
    // give it a size.
    ASSERT_EQ(::stat(target, &info), 0);
    EXPECT_EQ(info.st_size, 0) << "written through the link";
}

}  // namespace

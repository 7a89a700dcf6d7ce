// DirectDraw from several threads: objects of their own side by side, and
// one DDSCL_MULTITHREADED object shared by several. Run under
// ThreadSanitizer too (make test), which sees any access the layer leaves
// unguarded.
#include "ddraw_test_support.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

namespace {

// Both workloads repeat this often per thread, which gives the threads many chances to interleave.
constexpr int kRounds = 40;

// Runs work(i) on `threads` threads that start together.
void run_together(int threads, const std::function<void(int)>& work)
{
    // Counts the workers only: the calling thread never arrives, and the last worker to arrive
    // lets the others go.
    std::latch start(threads);
    std::vector<std::thread> running;
    for (int i = 0; i < threads; ++i)
        running.emplace_back([&, i] {
            // `i` is captured by copy because the loop moves on; the latch and `work` are captured
            // by reference.
            start.arrive_and_wait();
            work(i);
        });
    // Joining here keeps those references valid and lets callers read results without further
    // synchronisation.
    for (std::thread& t : running) t.join();
}

OrvaDDrawState layer_state()
{
    OrvaDDrawState state;
    orva_ddraw_test_get_state(&state);
    return state;
}

// What a program does with a session of its own: surfaces of each
// interface, locks, blits, a palette, and the releases.
void use_own_session(std::atomic<int>& faults)
{
    // Failures are counted in an atomic that the test checks once the threads are joined.
    auto expect = [&](bool ok) {
        if (!ok) ++faults;
    };
    for (int round = 0; round < kRounds; ++round) {
        // Made and destroyed inside the loop, so creating and tearing down the object also run
        // against the other thread.
        Session s;
        IDirectDrawSurface* a = s.plain(16, 16, 32);
        IDirectDrawSurface* b = s.plain(16, 16, 32);
        IDirectDrawSurface* indexed = s.plain(8, 8, 8);
        expect(a && b && indexed);
        // The failure is already counted, and the calls below would go through a null pointer.
        if (!a || !b || !indexed) return;
        IDirectDrawSurface2* a2 = nullptr;
        IDirectDrawSurface3* b3 = nullptr;
        expect(a->QueryInterface(IID_IDirectDrawSurface2, reinterpret_cast<void**>(&a2)) == S_OK);
        expect(b->QueryInterface(IID_IDirectDrawSurface3, reinterpret_cast<void**>(&b3)) == S_OK);
        // Differs by round, so pixels left from an earlier one cannot pass: round 0 gives
        // 0x00010203, round 39 gives 0x00285078.
        const std::uint32_t colour = 0x00010203u * std::uint32_t(round + 1);
        DDSURFACEDESC d = desc108();
        expect(a->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) == DD_OK);
        // The pitch is in bytes, hence the division by 4 to index 32-bit pixels: with a pitch of
        // 64, row 2 starts at index 32.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                static_cast<std::uint32_t*>(d.lpSurface)[y * d.lPitch / 4 + x] = colour;
        expect(a->Unlock(nullptr) == DD_OK);
        // Source and destination are deliberately of different interface versions; the cast only
        // satisfies the signature.
        expect(b3->Blt(nullptr, reinterpret_cast<IDirectDrawSurface3*>(a2), nullptr, DDBLT_WAIT,
                       nullptr) == DD_OK);
        expect(b->BltFast(0, 0, a, nullptr, 0) == DD_OK);
        d = desc108();
        expect(b3->Lock(nullptr, &d, DDLOCK_WAIT, nullptr) == DD_OK);
        expect(static_cast<std::uint32_t*>(d.lpSurface)[5] == colour);
        expect(b3->Unlock(nullptr) == DD_OK);
        PALETTEENTRY entries[256] = {};
        IDirectDrawPalette* palette = s.palette(DDPCAPS_8BIT, entries);
        expect(palette && indexed->SetPalette(palette) == DD_OK);
        // The surface holds its own reference to an attached palette, so the palette lasts until
        // `indexed` is released.
        if (palette) palette->Release();
        b3->Release();
        a2->Release();
        for (IDirectDrawSurface* surface : {a, b, indexed}) surface->Release();
    }
}

TEST(Threads, TwoObjectsFromTwoThreads)
{
    std::atomic<int> faults{0};
    run_together(2, [&](int) { use_own_session(faults); });
    EXPECT_EQ(faults.load(), 0);
    // Read after the join, when both threads have ended their sessions, so anything still counted
    // was leaked.
    const OrvaDDrawState state = layer_state();
    EXPECT_EQ(state.directDrawObjects, 0);
    EXPECT_EQ(state.surfaces, 0);
    EXPECT_EQ(state.palettes, 0);
}

// Four threads share one object and one surface: each makes surfaces of
// its own through the object, blits its band of the shared surface, takes
// and drops interfaces and references on both, and enumerates.
TEST(Threads, OneMultithreadedObjectFromFourThreads)
{
    constexpr int kThreads = 4;
    Session s(nullptr, DDSCL_NORMAL | DDSCL_MULTITHREADED);
    IDirectDrawSurface* shared = s.plain(16, 4 * kThreads, 32);
    ASSERT_NE(shared, nullptr);
    std::atomic<int> faults{0};
    run_together(kThreads, [&](int id) {
        auto expect = [&](bool ok) {
            if (!ok) ++faults;
        };
        // Never zero, so a band that was not painted cannot pass as black: thread 0 has
        // 0x00100000, thread 3 has 0x00400000.
        const std::uint32_t colour = 0x00100000u * std::uint32_t(id + 1);
        for (int round = 0; round < kRounds; ++round) {
            // Paired with the Release that ends the round, so the threads contend for one
            // reference count.
            s.dd->AddRef();
            IDirectDrawSurface* own = s.plain(16, 4, 32);
            expect(own != nullptr);
            if (!own) return;
            DDBLTFX fx;
            std::memset(&fx, 0, sizeof fx);
            fx.dwSize = sizeof fx;
            fx.dwFillColor = colour;
            expect(own->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL, &fx) == DD_OK);
            // Right and bottom are exclusive: thread 2 gets rows 8 to 11, so no two bands overlap.
            RECT band = {0, 4 * id, 16, 4 * id + 4};
            expect(shared->Blt(&band, own, nullptr, DDBLT_WAIT, nullptr) == DD_OK);
            IDirectDrawSurface2* shared2 = nullptr;
            expect(shared->QueryInterface(IID_IDirectDrawSurface2,
                                          reinterpret_cast<void**>(&shared2)) == S_OK);
            DDSURFACEDESC d = desc108();
            expect(shared2->GetSurfaceDesc(&d) == DD_OK && d.dwHeight == 4u * kThreads);
            shared2->Release();
            int seen = 0;
            // Enumeration hands the callback a reference to the surface, which it must release;
            // the counter belongs to this thread alone.
            expect(s.dd->EnumSurfaces(
                       DDENUMSURFACES_ALL | DDENUMSURFACES_DOESEXIST, nullptr, &seen,
                       [](LPDIRECTDRAWSURFACE surface, LPDDSURFACEDESC, LPVOID context) -> HRESULT {
                           ++*static_cast<int*>(context);
                           surface->Release();
                           return DDENUMRET_OK;
                       }) == DD_OK);
            // The shared surface and this thread's own are certainly alive, hence 2; the other
            // three threads may each add one, hence at most 5.
            expect(seen >= 2 && seen <= 1 + kThreads);
            IDirectDrawClipper* clipper = nullptr;
            expect(s.dd->CreateClipper(0, &clipper, nullptr) == DD_OK);
            if (clipper) clipper->Release();
            own->Release();
            s.dd->Release();
        }
    });
    EXPECT_EQ(faults.load(), 0);
    // Samples inside each band, such as row 14 for thread 3, whose band is rows 12 to 15.
    for (int id = 0; id < kThreads; ++id)
        EXPECT_EQ(read_pixel(shared, 7, 4 * id + 2), 0x00100000u * std::uint32_t(id + 1)) << id;
    // Only the session's reference may remain; a lost or doubled update in the threads would show
    // here.
    EXPECT_EQ(ref_count(s.dd), 1u);
    EXPECT_EQ(shared->Release(), 0u);
    EXPECT_EQ(layer_state().surfaces, 0);
}

}  // namespace

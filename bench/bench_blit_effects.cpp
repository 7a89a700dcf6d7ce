// Blt with what goes beyond a copy: raster operations, destination keys,
// colour-space keys and a clip list, each beside the plain copy and its
// memory bound, 640x480 at 32 bits.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "plain_surfaces.h"
#include "ratio_table.h"

namespace {

constexpr LONG kWidth = 640, kHeight = 480;

// The static is built on the first call, so every case here takes its surfaces, and the clip case
// its clipper, from one and the same object.
PlainSurfaces& Surfaces()
{
    static PlainSurfaces surfaces;
    return surfaces;
}

// One row of the table. The flags go to Blt as they stand; prepare runs once, before the timed
// loop, and either fills the fields of fx that those flags make Blt read or changes the
// destination surface itself.
struct EffectCase {
    const char* name;
    DWORD flags;
    std::function<void(IDirectDrawSurface* to, DDBLTFX& fx)> prepare;
};

void SetClipList(IDirectDrawSurface* to, const std::vector<RECT>& rects)
{
    IDirectDrawClipper* clipper = nullptr;
    if (FAILED(Surfaces().Object()->CreateClipper(0, &clipper, nullptr))) return;
    // RGNDATA is a header with the rectangles straight behind it, so one block is sized for both:
    // for the list of four, the header plus four RECTs.
    std::vector<std::uint8_t> bytes(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATAHEADER header{sizeof(RGNDATAHEADER), RDH_RECTANGLES, DWORD(rects.size()), 0, {}};
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
    clipper->SetClipList(reinterpret_cast<RGNDATA*>(bytes.data()), 0);
    to->SetClipper(clipper);
    // SetClipper takes a reference of its own, so the clipper lives on with the surface after this
    // one is dropped.
    clipper->Release();
}

const EffectCase kCases[] = {
    {"copy", DDBLT_WAIT, [](IDirectDrawSurface*, DDBLTFX&) {}},
    {"SRCINVERT", DDBLT_WAIT | DDBLT_ROP,
     [](IDirectDrawSurface*, DDBLTFX& fx) { fx.dwROP = SRCINVERT; }},
    {"PATCOPY", DDBLT_WAIT | DDBLT_ROP,
     [](IDirectDrawSurface*, DDBLTFX& fx) {
         // PATCOPY's result depends on the pattern alone, although the loop still passes a source
         // surface.
         fx.dwROP = PATCOPY;
         fx.dwFillColor = 0x123456;
     }},
    {"destination key", DDBLT_WAIT | DDBLT_KEYDESTOVERRIDE,
     [](IDirectDrawSurface*, DDBLTFX& fx) {
         // A key is a low and a high value. With both 0 it is the single colour 0, and pixels are
         // written only where the destination holds it.
         fx.ddckDestColorkey = {0, 0};
     }},
    {"source key", DDBLT_WAIT | DDBLT_KEYSRCOVERRIDE,
     [](IDirectDrawSurface*, DDBLTFX& fx) {
         fx.ddckSrcColorkey = {0x808080, 0x808080};
     }},
    {"source key range", DDBLT_WAIT | DDBLT_KEYSRCOVERRIDE,
     [](IDirectDrawSurface*, DDBLTFX& fx) {
         // Low and high differ here, so the key spans a range of colours where the case above
         // matches just one.
         fx.ddckSrcColorkey = {0x000000, 0x7F7F7F};
     }},
    {"clip list of 4", DDBLT_WAIT,
     [](IDirectDrawSurface* to, DDBLTFX&) {
         // The four quarters meet without overlap and cover all 640x480 pixels, so as many bytes
         // are written as in the plain copy and the difference is the cost of walking the list.
         SetClipList(
             to, {{0, 0, 320, 240}, {320, 0, 640, 240}, {0, 240, 320, 480}, {320, 240, 640, 480}});
     }},
};

void Register(const EffectCase& c)
{
    // The bound is the destination written once: 640 * 480 * 4 = 1228800 bytes.
    RegisterWithBound(std::string("Blt effects/") + c.name, std::size_t(kWidth) * kHeight * 4,
                      [c](benchmark::State& state) {
                          IDirectDrawSurface* from = Surfaces().Create(kWidth, kHeight, 32);
                          IDirectDrawSurface* to = Surfaces().Create(kWidth, kHeight, 32);
                          if (!from || !to) return state.SkipWithError("no surface");
                          DDBLTFX fx;
                          // Zeroed before prepare runs, so that fields a case doesn't set are 0
                          // and not stack leftovers.
                          std::memset(&fx, 0, sizeof fx);
                          fx.dwSize = sizeof fx;
                          c.prepare(to, fx);
                          for (auto _ : state) {
                              if (FAILED(to->Blt(nullptr, from, nullptr, c.flags, &fx)))
                                  return state.SkipWithError("Blt failed");
                          }
                          to->Release();
                          from->Release();
                      });
}

}  // namespace

int main(int argc, char** argv)
{
    for (const EffectCase& c : kCases) Register(c);
    return RunBenchmarksWithTable(argc, argv);
}

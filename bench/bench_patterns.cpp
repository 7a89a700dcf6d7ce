// Each pattern generator alone, into a buffer laid out like a surface of the
// mode, as the frame drawing hands it over.
#include <memory>
#include <vector>

#include "bench_modes.h"
#include "direct_gradient.h"
#include "gdi_patterns.h"
#include "plain_surfaces.h"
#include "ratio_table.h"
#include "surface_image.h"

namespace {

using GdiGenerator = void (*)(IDirectDrawSurface*, HWND, DDSURFACEDESC, BYTE*);

struct NamedGenerator {
    const char* name;
    GdiGenerator draw;
};

constexpr NamedGenerator kGdiGenerators[] = {{"DrawColorBands", DrawColorBands},
                                             {"DrawRedRamp", DrawRedRamp},
                                             {"DrawGreenRamp", DrawGreenRamp},
                                             {"DrawBlueRamp", DrawBlueRamp}};

PlainSurfaces& Surfaces()
{
    static PlainSurfaces surfaces;
    return surfaces;
}

void RegisterMode(const BenchMode& mode)
{
    const std::size_t bytes = SurfaceBytes(mode);
    RegisterWithBound("DrawDirectGradient/" + ModeName(mode), bytes,
                      [mode](benchmark::State& state) {
                          IDirectDrawSurface* surface =
                              Surfaces().Create(mode.width, mode.height, mode.bpp);
                          if (!surface) return state.SkipWithError("no surface");
                          const DDSURFACEDESC description = DescribeSurface(surface);
                          std::vector<BYTE> buffer(SurfaceImageBytes(description));
                          for (auto _ : state) {
                              DrawDirectGradient(buffer.data(), DescribeSurfaceImage(description));
                              benchmark::DoNotOptimize(buffer.data());
                              benchmark::ClobberMemory();
                          }
                          surface->Release();
                      });
    for (const NamedGenerator& generator : kGdiGenerators) {
        // The GDI image is drawn and the buffer written: both count.
        RegisterWithBound(std::string(generator.name) + "/" + ModeName(mode), 2 * bytes,
                          [mode, generator](benchmark::State& state) {
                              // The palette surface, as the test passes its drawing surface.
                              IDirectDrawSurface* surface =
                                  Surfaces().Create(mode.width, mode.height, mode.bpp);
                              if (!surface) return state.SkipWithError("no surface");
                              const DDSURFACEDESC description = DescribeSurface(surface);
                              std::vector<BYTE> buffer(SurfaceImageBytes(description));
                              for (auto _ : state) {
                                  generator.draw(surface, nullptr, description, buffer.data());
                                  benchmark::DoNotOptimize(buffer.data());
                                  benchmark::ClobberMemory();
                              }
                              surface->Release();
                          });
    }
}

}  // namespace

int main(int argc, char** argv)
{
    for (const BenchMode& mode : kBenchModes) RegisterMode(mode);
    return RunBenchmarksWithTable(argc, argv);
}

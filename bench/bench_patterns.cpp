// Each pattern generator alone, into a buffer laid out like a surface of the
// mode, as the frame drawing hands it over.
#include <memory>
#include <string>
#include <vector>

#include "bench_modes.h"
#include "direct_gradient.h"
#include "gdi_patterns.h"
#include "plain_surfaces.h"
#include "ratio_table.h"
#include "surface_image.h"

namespace {

PlainSurfaces& Surfaces()
{
    static PlainSurfaces surfaces;
    return surfaces;
}

// One generator drawing into a buffer shaped like a surface of the mode;
// the surface also serves as the palette surface, as the test passes it.
template <typename Draw>
void RegisterDrawing(const std::string& name, std::size_t boundBytes, const BenchMode& mode,
                     Draw draw)
{
    RegisterWithBound(name, boundBytes, [mode, draw](benchmark::State& state) {
        IDirectDrawSurface* surface = Surfaces().Create(mode.width, mode.height, mode.bpp);
        if (!surface) return state.SkipWithError("no surface");
        const DDSURFACEDESC description = DescribeSurface(surface);
        std::vector<BYTE> buffer(SurfaceImageBytes(description));
        for (auto _ : state) {
            draw(surface, description, buffer.data());
            benchmark::DoNotOptimize(buffer.data());
            benchmark::ClobberMemory();
        }
        surface->Release();
    });
}

void RegisterMode(const BenchMode& mode)
{
    const std::size_t bytes = SurfaceBytes(mode);
    RegisterDrawing("DrawDirectGradient/" + ModeName(mode), bytes, mode,
                    [](IDirectDrawSurface*, const DDSURFACEDESC& description, BYTE* buffer) {
                        DrawDirectGradient(buffer, DescribeSurfaceImage(description));
                    });
    for (std::size_t k = 0; k < std::size(kGdiPatterns); ++k) {
        // The GDI image is drawn and the buffer written: both count.
        const GdiPatternDrawer draw = kGdiPatternDrawers[k];
        RegisterDrawing(std::string("Draw") + kGdiPatterns[k].name + "/" + ModeName(mode),
                        2 * bytes, mode,
                        [draw](IDirectDrawSurface* surface, const DDSURFACEDESC& description,
                               BYTE* buffer) { draw(surface, nullptr, description, buffer); });
    }
}

}  // namespace

int main(int argc, char** argv)
{
    for (const BenchMode& mode : kBenchModes) RegisterMode(mode);
    return RunBenchmarksWithTable(argc, argv);
}

// Blt between off-screen surfaces of the real libddraw.so, plain and
// stretched, and the presentation's conversion of a front buffer of each
// mode into the picture of a full-screen window (0x00RRGGBB) on a 1920x1080
// screen, or on a 3840x2160 one for the modes larger than the first.
#include <cstring>
#include <vector>

#include "bench_modes.h"
#include "direct_gradient.h"
#include "picture_scaler.h"
#include "pixel_ops.h"
#include "plain_surfaces.h"
#include "ratio_table.h"
#include "surface_image.h"
#include "test_palette.h"

namespace {

PlainSurfaces& Surfaces()
{
    static PlainSurfaces surfaces;
    return surfaces;
}

// There is no depth for the destination: it takes the source's, so these cases stretch but never
// convert between formats.
struct BltCase {
    BenchMode source;
    std::uint32_t destWidth;
    std::uint32_t destHeight;
};

// For 640x480 at 32 bits there is an equal size, an exact doubling and a factor of 1.25 (800 / 640
// and 600 / 480), where source pixels can't all be repeated equally often.
constexpr BltCase kBltCases[] = {
    {{640, 480, 32}, 640, 480}, {{640, 480, 32}, 1280, 960}, {{640, 480, 32}, 800, 600},
    {{640, 480, 16}, 640, 480}, {{640, 480, 16}, 1280, 960}, {{1920, 1080, 32}, 1920, 1080},
};

void RegisterBlt(const BltCase& blt)
{
    // The bound counts the bytes written, not those read: 640x480x32 to 1280x960 gives 1280 * 4 *
    // 960 = 4915200, four times the source's size.
    const BenchMode dest{blt.destWidth, blt.destHeight, blt.source.bpp};
    const bool stretched = blt.destWidth != blt.source.width || blt.destHeight != blt.source.height;
    const std::string name = std::string(stretched ? "Blt stretched/" : "Blt/") +
                             ModeName(blt.source) + "->" + std::to_string(blt.destWidth) + "x" +
                             std::to_string(blt.destHeight);
    RegisterWithBound(name, SurfaceBytes(dest), [blt](benchmark::State& state) {
        IDirectDrawSurface* from =
            Surfaces().Create(blt.source.width, blt.source.height, blt.source.bpp);
        IDirectDrawSurface* to = Surfaces().Create(blt.destWidth, blt.destHeight, blt.source.bpp);
        if (!from || !to) return state.SkipWithError("no surface");
        // Right and bottom are exclusive, so both rectangles cover their whole surface and the
        // ratio of their sizes alone decides whether Blt stretches.
        RECT destination = {0, 0, LONG(blt.destWidth), LONG(blt.destHeight)};
        RECT source = {0, 0, LONG(blt.source.width), LONG(blt.source.height)};
        for (auto _ : state) {
            if (FAILED(to->Blt(&destination, from, &source, DDBLT_WAIT, NULL)))
                return state.SkipWithError("Blt failed");
        }
        to->Release();
        from->Release();
    });
}

// The front buffer of a session in this mode, with the gradient in it.
struct FrontBuffer {
    explicit FrontBuffer(const BenchMode& mode) : mode(mode), bytes(SurfaceBytes(mode))
    {
        ImageDescription image;
        image.width = mode.width;
        image.height = mode.height;
        image.bitsPerPixel = mode.bpp;
        // The division is exact, because SurfaceBytes is the padded row length times the height:
        // at 1024x768x16 it gives back 2048. View derives its pitch the same way, so the drawing
        // and the conversion agree on where rows start.
        image.pitch = std::int32_t(bytes.size() / mode.height);
        DrawDirectGradient(bytes.data(), image);
        // Packed as 0x00RRGGBB, the layout of the picture. The table is filled at every depth,
        // since View passes it along whatever the format.
        for (int i = 0; i < 256; ++i)
            colors[i] = std::uint32_t(testPalette[i].red) << 16 |
                        std::uint32_t(testPalette[i].green) << 8 | testPalette[i].blue;
    }

    // The view points into bytes and colors and owns nothing, so this object must outlive it and
    // stay where it is.
    orva_ddraw::PixelView View()
    {
        using orva_ddraw::Format;
        // Any depth other than 8 or 16 is taken as 32 bits; kBenchModes holds no others.
        const Format format = mode.bpp == 8    ? Format::Palette8
                              : mode.bpp == 16 ? Format::Rgb565
                                               : Format::Xrgb8888;
        return {bytes.data(), int(mode.width), int(mode.height), int(bytes.size() / mode.height),
                format,       &colors};
    }

    BenchMode mode;
    std::vector<std::uint8_t> bytes;
    orva_ddraw::PaletteColors colors{};
};

void RegisterConversion(const BenchMode& mode)
{
    // The comparison is strict, so 1920x1080 itself still goes to the 1920x1080 screen, as a
    // conversion without scaling; only the 3840x2160 modes get the larger one.
    const bool large = mode.width > 1920 || mode.height > 1080;
    const BenchMode screen{large ? 3840u : 1920u, large ? 2160u : 1080u, 32};
    const int kScreenWidth = int(screen.width), kScreenHeight = int(screen.height);
    // The bound is the screen's bytes, whatever the mode: 1920 * 1080 * 4 = 8294400 for 640x480x8
    // as well as for 640x480x32.
    RegisterWithBound(
        "present full-screen/" + ModeName(mode) + "->" + std::to_string(kScreenWidth) + "x" +
            std::to_string(kScreenHeight),
        SurfaceBytes(screen), [mode, kScreenWidth, kScreenHeight](benchmark::State& state) {
            FrontBuffer front(mode);
            // One 32-bit word per pixel without padding, hence the pitch of width * 4 below, 7680
            // bytes for 1920 pixels. The picture and the front buffer are made before the loop, so
            // their allocation and the gradient stay out of the timing.
            std::vector<std::uint32_t> picture(std::size_t(kScreenWidth) * kScreenHeight);
            const orva_ddraw::PixelView target{reinterpret_cast<std::uint8_t*>(picture.data()),
                                               kScreenWidth,
                                               kScreenHeight,
                                               kScreenWidth * 4,
                                               orva_ddraw::Format::Xrgb8888,
                                               nullptr};
            const orva_ddraw::PixelView source = front.View();
            for (auto _ : state) {
                if (!orva_ddraw::scale_into_picture(target, source))
                    return state.SkipWithError("conversion failed");
                // Makes the compiler treat the picture as read after each pass, so that its writes
                // can't be dropped.
                benchmark::ClobberMemory();
            }
        });
}

}  // namespace

int main(int argc, char** argv)
{
    // Registration has to come first: RunBenchmarksWithTable can run only what is registered by
    // then.
    for (const BltCase& blt : kBltCases) RegisterBlt(blt);
    for (const BenchMode& mode : kBenchModes) RegisterConversion(mode);
    return RunBenchmarksWithTable(argc, argv);
}

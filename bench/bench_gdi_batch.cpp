// The GDI calls the pattern generators make by the thousand: one
// CreateSolidBrush, FillRect and DeleteObject per column, into a DIB section
// whose fills are batched (as the generators' are) and into one drawn
// directly; nanoseconds per triple. Then the generators where their fills
// cover the whole DIB, and where the pitch leaves columns uncovered, so the
// copy out of the DIB takes one fault to store the batch.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "gdi_patterns.h"
#include "plain_surfaces.h"
#include "ratio_table.h"
#include "surface_image.h"
#include "windows.h"

namespace {

struct Target {
    Target(LONG width, LONG height, bool direct) : width(width), height(height)
    {
        unsigned char bytes[sizeof(BITMAPINFOHEADER) + 16] = {};
        auto* info = reinterpret_cast<BITMAPINFO*>(bytes);
        info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info->bmiHeader.biWidth = width;
        info->bmiHeader.biHeight = -height;
        info->bmiHeader.biPlanes = 1;
        info->bmiHeader.biBitCount = 32;
        dib = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (direct) GdiFlush();
        dc = CreateCompatibleDC(nullptr);
        kept = SelectObject(dc, dib);
    }
    ~Target()
    {
        SelectObject(dc, kept);
        DeleteDC(dc);
        DeleteObject(dib);
    }
    LONG width, height;
    void* bits = nullptr;
    HBITMAP dib = nullptr;
    HDC dc = nullptr;
    HGDIOBJ kept = nullptr;
};

// A band's columns, as the colour bands fill them; a fresh DIB section every
// so many triples, outside the timing, so the batch never fills up.
void TripleIntoBatch(benchmark::State& state)
{
    constexpr int kPerDib = 8192;
    auto target = std::make_unique<Target>(1920, 1080, false);
    int count = 0;
    for (auto _ : state) {
        const LONG x = count % 1919;
        const RECT column{x, 0, x + 1, 154};
        HBRUSH brush = CreateSolidBrush(RGB(x & 0xFF, 0, 0));
        FillRect(target->dc, &column, brush);
        DeleteObject(brush);
        if (++count == kPerDib) {
            state.PauseTiming();
            target = std::make_unique<Target>(1920, 1080, false);
            count = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(TripleIntoBatch);

// The calls alone: one pixel drawn at once.
void TripleDrawnDirectly(benchmark::State& state)
{
    Target target(16, 16, true);
    int count = 0;
    for (auto _ : state) {
        const RECT pixel{count % 16, 0, count % 16 + 1, 1};
        HBRUSH brush = CreateSolidBrush(RGB(count & 0xFF, 0, 0));
        FillRect(target.dc, &pixel, brush);
        DeleteObject(brush);
        ++count;
    }
}
BENCHMARK(TripleDrawnDirectly);

void BrushPair(benchmark::State& state)
{
    int count = 0;
    for (auto _ : state) {
        HBRUSH brush = CreateSolidBrush(RGB(count++ & 0xFF, 0, 0));
        benchmark::DoNotOptimize(brush);
        DeleteObject(brush);
    }
}
BENCHMARK(BrushPair);

// 1366 pixels at 8 bits: a pitch of 1368, two columns never filled.
void RegisterGenerators(std::uint32_t width, std::uint32_t height, std::uint32_t bpp)
{
    static PlainSurfaces surfaces;
    const std::string mode =
        std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(bpp);
    for (std::size_t k = 0; k < std::size(kGdiPatterns); ++k) {
        const GdiPatternEntry& entry = kGdiPatterns[k];
        const GdiPatternDrawer draw = kGdiPatternDrawers[k];
        const std::size_t bytes = std::size_t(width + 3) / 4 * 4 * height * (bpp / 8);
        RegisterWithBound(std::string("Draw") + entry.name + "/" + mode, 2 * bytes,
                          [=](benchmark::State& state) {
                              IDirectDrawSurface* surface = surfaces.Create(width, height, bpp);
                              if (!surface) return state.SkipWithError("no surface");
                              const DDSURFACEDESC description = DescribeSurface(surface);
                              std::vector<BYTE> buffer(SurfaceImageBytes(description));
                              for (auto _ : state) {
                                  draw(surface, nullptr, description, buffer.data());
                                  benchmark::DoNotOptimize(buffer.data());
                              }
                              surface->Release();
                          });
    }
}

}  // namespace

int main(int argc, char** argv)
{
    RegisterGenerators(1368, 768, 8);
    RegisterGenerators(1366, 768, 8);
    return RunBenchmarksWithTable(argc, argv);
}

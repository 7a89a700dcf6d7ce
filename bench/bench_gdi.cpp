// The GDI calls the pattern generators make by the thousand: one
// CreateSolidBrush, FillRect and DeleteObject per column, into a DIB section
// whose fills are batched (as the generators' are) and into one drawn
// directly. Nanoseconds per triple.
#include <benchmark/benchmark.h>

#include <memory>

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

}  // namespace

BENCHMARK_MAIN();

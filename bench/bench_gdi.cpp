// GDI on memory DCs over DIB sections: blits plain, converting, combining
// and stretched, and a line of text, each beside the memcpy of the bytes it
// writes.
#include <memory>
#include <string>

#include "ratio_table.h"
#include "win32/gdi.h"

namespace {

// A DIB section selected into its own memory DC, filled with a pattern.
struct Dib {
    Dib(LONG width, LONG height, WORD bitCount)
    {
        alignas(4) unsigned char bytes[sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD)] = {};
        auto* info = reinterpret_cast<BITMAPINFO*>(bytes);
        info->bmiHeader = {
            sizeof(BITMAPINFOHEADER), width, -height, 1, bitCount, BI_RGB, 0, 0, 0, 0, 0};
        auto* table = reinterpret_cast<RGBQUAD*>(bytes + sizeof(BITMAPINFOHEADER));
        for (int i = 0; i < 256; ++i) table[i] = {BYTE(i * 7), BYTE(i * 3), BYTE(i), 0};
        void* bits = nullptr;
        dib = CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
        dc = CreateCompatibleDC(nullptr);
        kept = SelectObject(dc, dib);
        for (LONG x = 0; x < width; x += 8) {
            HBRUSH brush = CreateSolidBrush(RGB(x * 5, x * 3, x));
            const RECT band{x, 0, x + 8, height};
            FillRect(dc, &band, brush);
            DeleteObject(brush);
        }
        size = (std::size_t(width) * bitCount + 31) / 32 * 4 * std::size_t(height);
    }
    ~Dib()
    {
        SelectObject(dc, kept);
        DeleteDC(dc);
        DeleteObject(dib);
    }
    HBITMAP dib = nullptr;
    HDC dc = nullptr;
    HGDIOBJ kept = nullptr;
    std::size_t size = 0;
};

struct BlitCase {
    const char* name;
    WORD fromBits, toBits;
    LONG width, height, destWidth, destHeight;
    DWORD rop;
};

constexpr BlitCase kBlits[] = {
    {"BitBlt SRCCOPY", 8, 8, 640, 480, 640, 480, SRCCOPY},
    {"BitBlt SRCCOPY", 16, 16, 640, 480, 640, 480, SRCCOPY},
    {"BitBlt SRCCOPY", 32, 32, 640, 480, 640, 480, SRCCOPY},
    {"BitBlt SRCCOPY", 32, 32, 1920, 1080, 1920, 1080, SRCCOPY},
    {"BitBlt SRCINVERT", 16, 16, 640, 480, 640, 480, SRCINVERT},
    {"BitBlt MERGEPAINT", 32, 32, 640, 480, 640, 480, MERGEPAINT},
    {"BitBlt converting", 32, 16, 640, 480, 640, 480, SRCCOPY},
    {"BitBlt converting", 32, 8, 640, 480, 640, 480, SRCCOPY},
    {"StretchBlt", 32, 32, 640, 480, 1280, 960, SRCCOPY},
};

void RegisterBlit(const BlitCase& c)
{
    const std::string name = std::string(c.name) + "/" + std::to_string(c.width) + "x" +
                             std::to_string(c.height) + "x" + std::to_string(c.fromBits) + "->" +
                             std::to_string(c.destWidth) + "x" + std::to_string(c.destHeight) +
                             "x" + std::to_string(c.toBits);
    const std::size_t destBytes =
        (std::size_t(c.destWidth) * c.toBits + 31) / 32 * 4 * std::size_t(c.destHeight);
    RegisterWithBound(name, destBytes, [c](benchmark::State& state) {
        const auto from = std::make_unique<Dib>(c.width, c.height, c.fromBits);
        const auto to = std::make_unique<Dib>(c.destWidth, c.destHeight, c.toBits);
        for (auto _ : state)
            if (!StretchBlt(to->dc, 0, 0, c.destWidth, c.destHeight, from->dc, 0, 0, c.width,
                            c.height, c.rop))
                return state.SkipWithError("blit failed");
    });
}

// A score line as a game draws it every frame, opaque, on a 16-bit DIB.
void RegisterText(WORD bitCount)
{
    static const char16_t kLine[] = u"SCORE 0012345  LIVES 3";
    const auto dib = std::make_shared<Dib>(640, 480, bitCount);
    SIZE extent{};
    GetTextExtentPoint32W(dib->dc, kLine, int(std::size(kLine) - 1), &extent);
    const std::size_t cellBytes = std::size_t(extent.cx) * std::size_t(extent.cy) * bitCount / 8;
    RegisterWithBound("TextOutW/system font x" + std::to_string(bitCount), cellBytes,
                      [dib](benchmark::State& state) {
                          SetBkColor(dib->dc, RGB(0, 0, 64));
                          SetTextColor(dib->dc, RGB(255, 255, 0));
                          for (auto _ : state)
                              if (!TextOutW(dib->dc, 8, 8, kLine, int(std::size(kLine) - 1)))
                                  return state.SkipWithError("TextOutW failed");
                      });
}

}  // namespace

int main(int argc, char** argv)
{
    for (const BlitCase& c : kBlits) RegisterBlit(c);
    RegisterText(16);
    RegisterText(8);
    return RunBenchmarksWithTable(argc, argv);
}

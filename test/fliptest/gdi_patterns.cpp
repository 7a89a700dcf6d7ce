#include "gdi_patterns.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

#include "pattern_fills.h"

namespace {

// BITMAPINFO with room for a full colour table: 40 + 256 * 4 bytes.
struct DibDescription {
    BITMAPINFOHEADER header;
    RGBQUAD colors[256];
};
static_assert(sizeof(DibDescription) == 1064, "header and 256 colours");
static_assert(sizeof(BITMAPINFOHEADER) == 40, "biSize is the home platform's header size");

// biHeight is the negated height (rows top down), so the height must fit a LONG.
constexpr DWORD kMaxDibHeight = DWORD(std::numeric_limits<LONG>::max());

// The palette of the drawing surface into the colour table; false when the
// surface has none to give.
bool ReadPalette(IDirectDrawSurface* paletteSurface, RGBQUAD* colors)
{
    if (!paletteSurface) return false;
    IDirectDrawPalette* palette = nullptr;
    if (FAILED(paletteSurface->GetPalette(&palette)) || !palette) return false;
    PALETTEENTRY entries[256];
    const bool read = SUCCEEDED(palette->GetEntries(0, 0, 256, entries));
    palette->Release();
    if (!read) return false;
    for (int i = 0; i < 256; ++i) {
        colors[i].rgbRed = entries[i].peRed;
        colors[i].rgbGreen = entries[i].peGreen;
        colors[i].rgbBlue = entries[i].peBlue;
        colors[i].rgbReserved = 0;
    }
    return true;
}

// Copies height rows of pitch bytes out of the DIB. Its rows are padded to
// four bytes, so they match the buffer's exactly unless the pitch is not a
// multiple of four; then each row is copied on its own.
void CopyFromDib(const BYTE* bits, std::size_t dibRowBytes, BYTE* buffer, std::size_t height,
                 std::size_t pitch)
{
    if (dibRowBytes == pitch) {
        std::memcpy(buffer, bits, height * pitch);
        return;
    }
    const std::size_t rowBytes = dibRowBytes < pitch ? dibRowBytes : pitch;
    for (std::size_t y = 0; y < height; ++y)
        std::memcpy(buffer + y * pitch, bits + y * dibRowBytes, rowBytes);
}

// The common GDI steps: a DIB section as wide as the pitch allows, filled
// rectangle by rectangle with a brush each, copied into the buffer.
template <typename FillPlan>
void DrawWithGdi(IDirectDrawSurface* paletteSurface, HWND window, const DDSURFACEDESC& description,
                 BYTE* buffer, FillPlan plan)
{
    const DWORD depth = description.ddpfPixelFormat.dwRGBBitCount;
    const DWORD height = description.dwHeight;
    if (depth < 8 || description.lPitch <= 0 || height > kMaxDibHeight) return;
    const DWORD pitch = DWORD(description.lPitch);

    DibDescription info;
    std::memset(&info, 0, sizeof info);
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = LONG(pitch / (depth / 8));
    info.header.biHeight = -LONG(height);
    info.header.biPlanes = 1;
    info.header.biBitCount = WORD(depth);
    info.header.biCompression = depth == 16 ? BI_BITFIELDS : BI_RGB;
    if (depth == 8) {
        if (!ReadPalette(paletteSurface, info.colors)) return;
    } else if (depth == 16) {
        const DWORD masks[3] = {description.ddpfPixelFormat.dwRBitMask,
                                description.ddpfPixelFormat.dwGBitMask,
                                description.ddpfPixelFormat.dwBBitMask};
        std::memcpy(info.colors, masks, sizeof masks);
    }

    HDC windowContext = GetDC(window);
    if (!windowContext) return;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(windowContext, reinterpret_cast<const BITMAPINFO*>(&info),
                                   DIB_RGB_COLORS, &bits, NULL, 0);
    HDC memory = dib && bits ? CreateCompatibleDC(windowContext) : nullptr;
    HGDIOBJ kept = memory ? SelectObject(memory, dib) : nullptr;
    if (kept && kept != HGDI_ERROR) {
        plan(description.dwWidth, height, [memory](const PatternRect& area, std::uint32_t colour) {
            RECT rect = {area.left, area.top, area.right, area.bottom};
            HBRUSH brush = CreateSolidBrush(colour);
            FillRect(memory, &rect, brush);
            DeleteObject(brush);
        });
        const std::size_t dibRowBytes = (std::size_t(info.header.biWidth) * depth + 31) / 32 * 4;
        CopyFromDib(static_cast<const BYTE*>(bits), dibRowBytes, buffer, height, pitch);
        SelectObject(memory, kept);
    }
    if (memory) DeleteDC(memory);
    if (dib) DeleteObject(dib);
    ReleaseDC(window, windowContext);
}

void DrawPattern(GdiPattern pattern, IDirectDrawSurface* paletteSurface, HWND window,
                 const DDSURFACEDESC& description, BYTE* buffer)
{
    DrawWithGdi(
        paletteSurface, window, description, buffer,
        [pattern](DWORD w, DWORD h, auto fill) { ForEachPatternFill(pattern, w, h, fill); });
}

}  // namespace

void DrawColorBands(IDirectDrawSurface* paletteSurface, HWND window, DDSURFACEDESC description,
                    BYTE* buffer)
{
    DrawPattern(GdiPattern::ColorBands, paletteSurface, window, description, buffer);
}

void DrawRedRamp(IDirectDrawSurface* paletteSurface, HWND window, DDSURFACEDESC description,
                 BYTE* buffer)
{
    DrawPattern(GdiPattern::RedRamp, paletteSurface, window, description, buffer);
}

void DrawGreenRamp(IDirectDrawSurface* paletteSurface, HWND window, DDSURFACEDESC description,
                   BYTE* buffer)
{
    DrawPattern(GdiPattern::GreenRamp, paletteSurface, window, description, buffer);
}

void DrawBlueRamp(IDirectDrawSurface* paletteSurface, HWND window, DDSURFACEDESC description,
                  BYTE* buffer)
{
    DrawPattern(GdiPattern::BlueRamp, paletteSurface, window, description, buffer);
}

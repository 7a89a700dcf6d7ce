// Builds the DirectDraw session of a test window. Results are not examined,
// except that a creation which yields no object ends the set-up with the
// window not ready: nothing is ever called through an interface not obtained.
#include "flip_test_window.h"

#include <cstring>

#include "native_handle.h"
#include "test_palette.h"

namespace {

// Zeroed so that no stale field is read, with the size DirectDraw checks before it accepts the
// structure.
DDSURFACEDESC EmptySurfaceDescription()
{
    DDSURFACEDESC description;
    std::memset(&description, 0, sizeof description);
    description.dwSize = DDSURFACEDESC_SIZE_32BIT;
    return description;
}

}  // namespace

// An early return leaves ready false, so OnPaint draws nothing; interfaces obtained by then stay
// in their fields until OnClose releases them.
void DDFlipTestWindow::InitDirectDraw()
{
    const HWND handle = NativeHandle(this);

    IDirectDraw* object = nullptr;
    if (FAILED(DirectDrawCreate(NULL, &object, NULL)) || !object) return;
    if (FAILED(object->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&directDraw))))
        directDraw = nullptr;
    // A successful query gave directDraw its own reference, so this one goes either way.
    object->Release();
    if (!directDraw) return;

    // DirectDraw wants the cooperative level set before the mode changes or a surface is created.
    directDraw->SetCooperativeLevel(handle,
                                    fullscreen ? DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN : DDSCL_NORMAL);
    if (fullscreen) {
        directDraw->SetDisplayMode(width, height, bpp, refreshRate, 0);
    } else {
        if (!resizable) SetWindowStyleFlag(GetWindowStyleFlag() & ~long(wxRESIZE_BORDER));
        // Sizes the client area, not the outer frame, so that OnPaint's blit of width by height
        // need not scale.
        SetClientSize(width, height);
    }

    DDSURFACEDESC description = EmptySurfaceDescription();
    description.dwFlags = DDSD_CAPS;
    description.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    if (fullscreen) {
        description.dwBackBufferCount = backBufferCount;
        // A flipping chain needs at least one back buffer: a count of 2 asks for three surfaces in
        // all, 0 for a plain primary.
        if (backBufferCount != 0) {
            description.dwFlags |= DDSD_BACKBUFFERCOUNT;
            description.ddsCaps.dwCaps |= DDSCAPS_FLIP | DDSCAPS_COMPLEX;
        }
    }
    if (FAILED(directDraw->CreateSurface(&description, &primary, NULL))) primary = nullptr;
    if (!primary) return;

    if (fullscreen) {
        drawSurface = primary;
        // Both fields now name one surface and OnClose releases each, so the second needs its own
        // reference.
        drawSurface->AddRef();
    } else {
        if (FAILED(directDraw->CreateClipper(0, &clipper, NULL))) clipper = nullptr;
        if (!clipper) return;
        clipper->SetHWnd(0, handle);
        primary->SetClipper(clipper);

        // No pixel format is given, so the off-screen surface takes that of the primary.
        description = EmptySurfaceDescription();
        description.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH;
        description.dwWidth = width;
        description.dwHeight = height;
        description.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN;
        if (FAILED(directDraw->CreateSurface(&description, &drawSurface, NULL)))
            drawSurface = nullptr;
        if (!drawSurface) return;
    }

    // A windowed test presents by blit and has no chain to flip.
    if (fullscreen && backBufferCount > 0) {
        flipTimer = new wxTimer(this, ID_FLIP_TIMER);
        flipTimer->Start(1000, wxTIMER_CONTINUOUS);
    }

    if (bpp == 8) {
        // The table is copied as raw bytes, so entry size and count must both match.
        static_assert(sizeof(PALETTEENTRY) == sizeof(PaletteColor) &&
                      std::tuple_size_v<decltype(testPalette)> == 256);
        PALETTEENTRY entries[256];
        std::memcpy(entries, testPalette.data(), sizeof entries);
        IDirectDrawPalette* palette = nullptr;
        if (FAILED(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette,
                                             NULL)))
            palette = nullptr;
        if (!palette) {
            // The set-up stops here: the timer started above must not flip
            // a session that never became ready.
            delete flipTimer;
            flipTimer = nullptr;
            return;
        }
        drawSurface->SetPalette(palette);
        // The surface keeps its own reference to the palette.
        palette->Release();
    }

    ready = true;
}

// What the tests read back from the DirectDraw library's test hooks: the
// calls the flip test made, and the faults to inject into it.
#pragma once

#include <optional>
#include <vector>

#include <ddraw.h>

struct SurfaceRequest {
    DWORD flags, caps, backBufferCount, width, height;
};
struct CooperativeLevel {
    HWND window;
    DWORD flags;
};
struct DisplayModeRequest {
    DWORD width, height, bpp, refreshRate, flags;
};
struct BlitCall {
    RECT destination, source;
    DWORD flags;
};

struct ObservedCalls {
    std::vector<SurfaceRequest> surfaces;       // every CreateSurface, in order
    std::vector<CooperativeLevel> cooperative;  // every SetCooperativeLevel
    std::vector<DisplayModeRequest> modes;      // every SetDisplayMode
    std::vector<DWORD> paletteFlags;            // every CreatePalette
    std::vector<HWND> clipperWindows;           // every IDirectDrawClipper::SetHWnd
    std::vector<DWORD> flipFlags;               // every Flip
    std::vector<BlitCall> blits;                // every Blt
    int locks = 0;
    // References the test took by GetAttachedSurface or GetPalette and had
    // not released when it flipped or blitted, summed over those moments.
    int lookupsHeldAtPresent = 0;
    // References to created palettes the caller still holds.
    int palettesHeld = 0;
};

enum class Fault {
    DirectDrawCreate,
    QueryInterface,
    CreateSurface,
    CreateClipper,
    CreatePalette,
    Lock,
    SetDisplayMode
};

void ResetObservations();
ObservedCalls Observed();
// Makes the nth call (1 = the next one) of a kind fail once.
void InjectFault(Fault fault, int nth);
void ClearFaults();
// DirectDraw objects (DirectDraw, surfaces, palettes, clippers) alive now.
int LiveDirectDrawObjects();

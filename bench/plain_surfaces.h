// Off-screen surfaces of a chosen format from the real libddraw.so, in a
// session of their own with no window: what a component benchmark draws on.
#pragma once

#include <ddraw.h>

#include <cstdint>

class PlainSurfaces {
public:
    PlainSurfaces();
    ~PlainSurfaces();
    PlainSurfaces(const PlainSurfaces&) = delete;
    PlainSurfaces& operator=(const PlainSurfaces&) = delete;

    // A new surface (the caller releases it); at 8 bits it carries the test
    // palette. Null when the library refuses.
    IDirectDrawSurface* Create(std::uint32_t width, std::uint32_t height, std::uint32_t bpp);
    IDirectDraw2* Object() const { return directDraw_; }

private:
    IDirectDraw2* directDraw_ = nullptr;
    IDirectDrawPalette* palette_ = nullptr;
};

// The surface's description as GetSurfaceDesc gives it.
DDSURFACEDESC DescribeSurface(IDirectDrawSurface* surface);

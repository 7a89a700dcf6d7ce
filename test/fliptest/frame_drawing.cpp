// Each paint redraws every buffer of the session from scratch and presents
// it; the timer adds one flip a second in a full-screen test with back buffers.
#include "flip_test_window.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>

#include "gdi_patterns.h"
#include "native_handle.h"
#include "surface_image.h"

namespace {

// Every flip passes the value of the blit's wait bit, DDBLT_WAIT, which
// Flip reads as a presentation interval of one refresh; the flip's own wait
// bit, DDFLIP_WAIT, stays clear.
constexpr DWORD kFlipFlags = DDFLIP_INTERVAL1;
static_assert(kFlipFlags == DDBLT_WAIT);

// Locks the whole surface and copies the buffer into it. The lock refills
// the description; a surface whose lock failed is left alone, and no more
// is copied than the buffer holds.
void CopyIntoSurface(IDirectDrawSurface* surface, DDSURFACEDESC& description, const BYTE* buffer,
                     std::size_t bufferSize)
{
    if (FAILED(surface->Lock(NULL, &description, DDLOCK_WAIT, NULL))) return;
    if (description.lpSurface)
        std::memcpy(description.lpSurface, buffer,
                    std::min(bufferSize, SurfaceImageBytes(description)));
    surface->Unlock(NULL);
}

}  // namespace

void DDFlipTestWindow::OnPaint(wxPaintEvent&)
{
    if (!ready) return;
    if (!fullscreen) backBufferCount = 0;

    DDSURFACEDESC description;
    std::memset(&description, 0, sizeof description);
    description.dwSize = DDSURFACEDESC_SIZE_32BIT;
    drawSurface->GetSurfaceDesc(&description);

    const HWND handle = NativeHandle(this);
    const std::size_t bufferSize = SurfaceImageBytes(description);
    std::unique_ptr<BYTE[]> buffer(new (std::nothrow) BYTE[bufferSize]);
    if (buffer) {
        DrawDirectGradient(buffer.get(), DescribeSurfaceImage(description));
        CopyIntoSurface(drawSurface, description, buffer.get(), bufferSize);

        // Each back buffer is asked of the one before it; the reference a
        // lookup returns is dropped as soon as the next one is obtained.
        // Back buffers in chain order, one pattern each; later ones are never drawn.
        const int drawn = std::min(backBufferCount, int(std::size(kGdiPatternDrawers)));
        IDirectDrawSurface* previous = drawSurface;
        IDirectDrawSurface* held = nullptr;
        for (int k = 1; k <= drawn; ++k) {
            DDSCAPS caps;
            caps.dwCaps = k == 1 ? DDSCAPS_BACKBUFFER : DDSCAPS_FLIP;
            IDirectDrawSurface* next = nullptr;
            const HRESULT found = previous->GetAttachedSurface(&caps, &next);
            if (held) held->Release();
            held = nullptr;
            if (FAILED(found) || !next) break;
            held = previous = next;
            kGdiPatternDrawers[k - 1](drawSurface, handle, description, buffer.get());
            CopyIntoSurface(next, description, buffer.get(), bufferSize);
        }
        if (held) held->Release();
    }
    buffer.reset();

    if (fullscreen) {
        primary->Flip(NULL, kFlipFlags);
        return;
    }
    POINT origin = {0, 0};
    ::ClientToScreen(handle, &origin);
    RECT destination = {0, 0, 0, 0};
    ::GetClientRect(handle, &destination);
    ::OffsetRect(&destination, origin.x, origin.y);
    RECT source;
    ::SetRect(&source, 0, 0, width, height);
    primary->Blt(&destination, drawSurface, &source, DDBLT_WAIT, NULL);
}

void DDFlipTestWindow::OnTimer(wxTimerEvent&)
{
    if (primary) primary->Flip(NULL, kFlipFlags);
}

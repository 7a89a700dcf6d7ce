// Implementation classes of the software DirectDraw: one class per COM
// object, the device state they share, and the helpers they have in common.
// The DirectDraw object is in direct_draw.cpp; a surface's methods are split
// by concern over surface*.cpp (life cycle, lock, blit, flip, colour key,
// palette and clipper, and what it tells the presentation); the scan-out
// clock is in presentation.h, the pictures in the windows in
// window_picture.h.
#pragma once

#include <ddraw.h>
#include <ddraw_test_hooks.h>

#include "display_modes.h"
#include "pixel_format.h"
#include "pixel_ops.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace orva_ddraw {

class Presentation;
class Surface;
class Palette;
class Clipper;
struct ScanSource;
struct SurfaceFaces;

// COM count, plus the references other layer objects hold on this one.
// Release never gives up a reference that another object holds, so a caller
// that releases too often cannot pull an object from under its holder.
struct RefCount {
    ULONG refs = 1;
    ULONG held = 0;

    ULONG add() { return ++refs; }
    // True when the last reference went and the object must be freed.
    bool release(ULONG& count)
    {
        if (refs <= held) {
            count = refs;
            return false;
        }
        count = --refs;
        return count == 0;
    }
    void hold()
    {
        ++refs;
        ++held;
    }
    bool drop()
    {
        --held;
        return --refs == 0;
    }
};

// What a DirectDraw object and its surfaces share. Surfaces keep it alive
// after the DirectDraw object is gone; presentation stops then.
struct Device {
    Device();
    ~Device();

    bool released = false;
    // Advances whenever this device's surfaces are lost.
    std::uint64_t generation = 0;
    DWORD cooperativeFlags = 0;
    HWND window = nullptr;  // nulled when the window is finalised
    bool watchingWindow = false;
    DisplayMode desktop{};
    std::vector<DisplayMode> modes;
    std::optional<DisplayMode> mode;  // the emulated mode, while exclusive
    Surface* primary = nullptr;
    IDirectDraw* directDraw = nullptr;  // null once the object is released
    std::unique_ptr<Presentation> presentation;

    bool exclusive() const { return (cooperativeFlags & DDSCL_EXCLUSIVE) != 0; }
    // Another DirectDraw object has exclusive use now.
    bool exclusiveElsewhere() const;
    // Every surface made so far is lost.
    void loseSurfaces() { ++generation; }
    // Format and size the primary takes now.
    Format displayFormat() const;
    std::uint32_t displayWidth() const;
    std::uint32_t displayHeight() const;
    // Ends exclusive use: the window is restored and no longer painted.
    void leaveExclusive();
    // The palette colours of the primary, for 8-bit surfaces without one.
    const PaletteColors* primaryColors() const;
    void setWindow(HWND newWindow);
};

// Each interface of the DirectDraw object counts its own references; the
// object lives while either interface holds one.
enum class DirectDrawInterface { V1, V2 };

struct DirectDrawV1 : IDirectDraw {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
};

struct DirectDrawV2 : IDirectDraw2 {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
};

class DirectDraw final : public DirectDrawV1, public DirectDrawV2 {
public:
    DirectDraw();

    HRESULT queryInterface(REFIID riid, void** object);
    ULONG addRef(DirectDrawInterface which);
    ULONG release(DirectDrawInterface which);
    HRESULT STDMETHODCALLTYPE Compact() override;
    HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper,
                                            IUnknown* outer) override;
    HRESULT STDMETHODCALLTYPE CreatePalette(DWORD flags, LPPALETTEENTRY entries,
                                            LPDIRECTDRAWPALETTE* palette, IUnknown* outer) override;
    HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface,
                                            IUnknown* outer) override;
    HRESULT STDMETHODCALLTYPE DuplicateSurface(LPDIRECTDRAWSURFACE source,
                                               LPDIRECTDRAWSURFACE* duplicate) override;
    HRESULT STDMETHODCALLTYPE EnumDisplayModes(DWORD flags, LPDDSURFACEDESC filter, LPVOID context,
                                               LPDDENUMMODESCALLBACK callback) override;
    HRESULT STDMETHODCALLTYPE EnumSurfaces(DWORD flags, LPDDSURFACEDESC desc, LPVOID context,
                                           LPDDENUMSURFACESCALLBACK callback) override;
    HRESULT STDMETHODCALLTYPE FlipToGDISurface() override;
    HRESULT STDMETHODCALLTYPE GetCaps(LPDDCAPS driverCaps, LPDDCAPS helCaps) override;
    HRESULT STDMETHODCALLTYPE GetDisplayMode(LPDDSURFACEDESC desc) override;
    HRESULT STDMETHODCALLTYPE GetFourCCCodes(LPDWORD count, LPDWORD codes) override;
    HRESULT STDMETHODCALLTYPE GetGDISurface(LPDIRECTDRAWSURFACE* surface) override;
    HRESULT STDMETHODCALLTYPE GetMonitorFrequency(LPDWORD frequency) override;
    HRESULT STDMETHODCALLTYPE GetScanLine(LPDWORD line) override;
    HRESULT STDMETHODCALLTYPE GetVerticalBlankStatus(LPBOOL inBlank) override;
    HRESULT STDMETHODCALLTYPE Initialize(GUID* guid) override;
    HRESULT STDMETHODCALLTYPE RestoreDisplayMode() override;
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp) override;
    HRESULT STDMETHODCALLTYPE SetDisplayMode(DWORD width, DWORD height, DWORD bpp,
                                             DWORD refreshRate, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE WaitForVerticalBlank(DWORD flags, HANDLE event) override;
    HRESULT STDMETHODCALLTYPE GetAvailableVidMem(LPDDSCAPS caps, LPDWORD total,
                                                 LPDWORD free) override;

    const std::shared_ptr<Device>& device() const { return device_; }
    IDirectDraw* asV1() { return static_cast<IDirectDraw*>(this); }

private:
    ~DirectDraw();
    HRESULT createPrimary(const DDSURFACEDESC& desc, Surface** out);
    HRESULT createPlain(const DDSURFACEDESC& desc, Surface** out);

    const void* interfacePointer(DirectDrawInterface which) const;
    RefCount& refsOf(DirectDrawInterface which)
    {
        return which == DirectDrawInterface::V1 ? refV1_ : refV2_;
    }

    RefCount refV1_;        // DirectDrawCreate gives the first interface
    RefCount refV2_{0, 0};  // none until asked for
    std::shared_ptr<Device> device_;
};

class Surface final : public IDirectDrawSurface {
public:
    // Allocates memory for width x height; null when it cannot be had.
    static Surface* create(std::shared_ptr<Device> device, Format format, std::uint32_t width,
                           std::uint32_t height, DWORD caps);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE AddAttachedSurface(LPDIRECTDRAWSURFACE surface) override;
    HRESULT STDMETHODCALLTYPE AddOverlayDirtyRect(LPRECT rect) override;
    HRESULT STDMETHODCALLTYPE Blt(LPRECT destRect, LPDIRECTDRAWSURFACE source, LPRECT sourceRect,
                                  DWORD flags, LPDDBLTFX fx) override;
    HRESULT STDMETHODCALLTYPE BltBatch(LPDDBLTBATCH batch, DWORD count, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE BltFast(DWORD x, DWORD y, LPDIRECTDRAWSURFACE source,
                                      LPRECT sourceRect, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE DeleteAttachedSurface(DWORD flags,
                                                    LPDIRECTDRAWSURFACE surface) override;
    HRESULT STDMETHODCALLTYPE EnumAttachedSurfaces(LPVOID context,
                                                   LPDDENUMSURFACESCALLBACK callback) override;
    HRESULT STDMETHODCALLTYPE EnumOverlayZOrders(DWORD flags, LPVOID context,
                                                 LPDDENUMSURFACESCALLBACK callback) override;
    HRESULT STDMETHODCALLTYPE Flip(LPDIRECTDRAWSURFACE target, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetAttachedSurface(LPDDSCAPS caps,
                                                 LPDIRECTDRAWSURFACE* surface) override;
    HRESULT STDMETHODCALLTYPE GetBltStatus(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetCaps(LPDDSCAPS caps) override;
    HRESULT STDMETHODCALLTYPE GetClipper(LPDIRECTDRAWCLIPPER* clipper) override;
    HRESULT STDMETHODCALLTYPE GetColorKey(DWORD flags, LPDDCOLORKEY key) override;
    HRESULT STDMETHODCALLTYPE GetDC(HDC* dc) override;
    HRESULT STDMETHODCALLTYPE GetFlipStatus(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE GetOverlayPosition(LPLONG x, LPLONG y) override;
    HRESULT STDMETHODCALLTYPE GetPalette(LPDIRECTDRAWPALETTE* palette) override;
    HRESULT STDMETHODCALLTYPE GetPixelFormat(LPDDPIXELFORMAT format) override;
    HRESULT STDMETHODCALLTYPE GetSurfaceDesc(LPDDSURFACEDESC desc) override;
    HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW directDraw, LPDDSURFACEDESC desc) override;
    HRESULT STDMETHODCALLTYPE IsLost() override;
    HRESULT STDMETHODCALLTYPE Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags,
                                   HANDLE event) override;
    HRESULT STDMETHODCALLTYPE ReleaseDC(HDC dc) override;
    HRESULT STDMETHODCALLTYPE Restore() override;
    HRESULT STDMETHODCALLTYPE SetClipper(LPDIRECTDRAWCLIPPER clipper) override;
    HRESULT STDMETHODCALLTYPE SetColorKey(DWORD flags, LPDDCOLORKEY key) override;
    HRESULT STDMETHODCALLTYPE SetOverlayPosition(LONG x, LONG y) override;
    HRESULT STDMETHODCALLTYPE SetPalette(LPDIRECTDRAWPALETTE palette) override;
    HRESULT STDMETHODCALLTYPE Unlock(LPVOID surfaceData) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlay(LPRECT sourceRect, LPDIRECTDRAWSURFACE destSurface,
                                            LPRECT destRect, DWORD flags,
                                            LPDDOVERLAYFX fx) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlayDisplay(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE UpdateOverlayZOrder(DWORD flags,
                                                  LPDIRECTDRAWSURFACE reference) override;

    // Turns this surface into the front of a chain with these back buffers,
    // which it then holds.
    void attachChain(std::vector<Surface*> backBuffers);
    // The write path: every change to a surface's memory stands between
    // beginWrite and endWrite (WriteScope does both), so that the display
    // shows the memory as it was before at refreshes already passed, and the
    // change (area, in surface coordinates) from the next refresh on, when
    // this memory is scanned out.
    void beginWrite();
    void endWrite(const PixelRect& area);
    class WriteScope {
    public:
        WriteScope(Surface& surface, const PixelRect& area) : surface_(surface), area_(area)
        {
            surface_.beginWrite();
        }
        ~WriteScope() { surface_.endWrite(area_); }
        WriteScope(const WriteScope&) = delete;
        WriteScope& operator=(const WriteScope&) = delete;

    private:
        Surface& surface_;
        PixelRect area_;
    };
    // A palette change counts as a write: the colours shown change.
    void paletteChanged();
    PixelView view() const;
    Format format() const { return format_; }
    bool isPrimary() const { return (caps_ & DDSCAPS_PRIMARYSURFACE) != 0; }
    // GetDDInterface of the later interfaces: the DirectDraw object made it.
    HRESULT directDrawInterface(LPVOID* directDraw);
    // The attached palette's colours, null when none is attached.
    const PaletteColors* paletteColors() const;

private:
    Surface(std::shared_ptr<Device> device, Format format, std::uint32_t width,
            std::uint32_t height, std::uint32_t pitch, DWORD caps, std::uint8_t* bits);
    ~Surface();
    void destroy();
    void fillDesc(DDSURFACEDESC& desc) const;
    // Colours for 8-bit pixels: own palette, the chain's, the primary's.
    const PaletteColors* colors() const;
    bool isFront() const { return !chain_.empty(); }
    Surface* nextInChain() const;
    PixelRect bounds() const { return {0, 0, int(width_), int(height_)}; }
    HRESULT blit(const RECT* destRect, Surface* source, const RECT* sourceRect, bool clipped,
                 const std::optional<SourceKey>& key);
    HRESULT colorFill(const RECT* destRect, DWORD color);
    // Where a write to dest may land: the surface, cut to the clipper's
    // window when the write is clipped; none when dest is unusable or, not
    // clipped, reaches outside the surface.
    std::optional<PixelRect> writeClip(const RECT& dest, bool clipped) const;
    // A colour key as the pixel copy compares it, in this surface's format.
    std::optional<SourceKey> sourceKey(const DDCOLORKEY& key) const;
    // Lost when the display mode changed since the surface was made or
    // restored, or another object took exclusive use.
    bool lost() const { return generation_ != device_->generation; }
    // The window a windowed presentation of this surface shows in.
    HWND presentTarget() const;
    // What the display shows of this surface's memory while it is the
    // primary's front; none for any other surface.
    std::optional<ScanSource> scanSource() const;
    // The memory is about to be freed: the pictures keep what they show.
    void forgetPictures();

    RefCount ref_;
    std::shared_ptr<Device> device_;
    Format format_;
    std::uint32_t width_;
    std::uint32_t height_;
    std::uint32_t pitch_;
    DWORD caps_;
    std::uint8_t* bits_ = nullptr;  // allocate_surface_bits; a flip moves it to another surface
    // Flipping chain: the front holds every buffer, itself first; the others
    // point at the front. All null outside a chain.
    Surface* front_ = nullptr;
    std::vector<Surface*> chain_;
    Palette* palette_ = nullptr;
    Clipper* clipper_ = nullptr;
    bool locked_ = false;
    void* lockPointer_ = nullptr;
    PixelRect lockRect_{};
    std::optional<DDCOLORKEY> srcBltKey_, destBltKey_;
    std::uint64_t generation_;
    std::unique_ptr<SurfaceFaces> faces_;  // the later interfaces, once asked for
};

class Palette final : public IDirectDrawPalette {
public:
    // entries: 256 colours; without DDPCAPS_ALLOW256, 0 and 255 are fixed.
    Palette(DWORD caps, const PALETTEENTRY* entries);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetCaps(LPDWORD caps) override;
    HRESULT STDMETHODCALLTYPE GetEntries(DWORD flags, DWORD start, DWORD count,
                                         LPPALETTEENTRY entries) override;
    HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW directDraw, DWORD flags,
                                         LPPALETTEENTRY entries) override;
    HRESULT STDMETHODCALLTYPE SetEntries(DWORD flags, DWORD start, DWORD count,
                                         LPPALETTEENTRY entries) override;

    const PaletteColors& colors() const { return colors_; }
    void attach(Surface* surface);  // takes a held reference
    void detach(Surface* surface);  // drops it; may free the palette

private:
    ~Palette();
    void store(DWORD start, DWORD count, const PALETTEENTRY* entries);

    RefCount ref_;
    DWORD caps_;
    PALETTEENTRY entries_[256];
    PaletteColors colors_{};
    std::vector<Surface*> users_;
};

class Clipper final : public IDirectDrawClipper {
public:
    Clipper();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetClipList(LPRECT rect, LPRGNDATA clipList, LPDWORD size) override;
    HRESULT STDMETHODCALLTYPE GetHWnd(HWND* window) override;
    HRESULT STDMETHODCALLTYPE Initialize(LPDIRECTDRAW directDraw, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE IsClipListChanged(BOOL* changed) override;
    HRESULT STDMETHODCALLTYPE SetClipList(LPRGNDATA clipList, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE SetHWnd(DWORD flags, HWND window) override;

    // The window, null once it is destroyed.
    HWND window() const { return window_; }
    void hold() { ref_.hold(); }
    void drop();

private:
    ~Clipper();
    void setWindow(HWND window);

    RefCount ref_;
    HWND window_ = nullptr;
    bool watching_ = false;
};

// --- Argument checks shared by the objects -------------------------------

inline bool valid_desc_size(const DDSURFACEDESC* desc)
{
    return desc && (desc->dwSize == DDSURFACEDESC_SIZE_32BIT || desc->dwSize == DDSURFACEDESC_SIZE);
}

inline PixelRect to_pixel_rect(const RECT& r)
{
    return {int(r.left), int(r.top), int(r.right), int(r.bottom)};
}

// Refuses a rectangle that is inverted, empty or not inside bounds.
bool rect_inside(const RECT& rect, const PixelRect& bounds);

// The surface object behind a caller's pointer, or null for one that is not
// ours (another library's object cannot be used here).
Surface* as_surface(IDirectDrawSurface* surface);
Palette* as_palette(IDirectDrawPalette* palette);
Clipper* as_clipper(IDirectDrawClipper* clipper);

// --- Test hooks (test_hooks.cpp) ------------------------------------------

// True when an injected failure of this kind is due now.
bool fault_due(OrvaDDrawFault kind);
bool recording();
void record(const OrvaDDrawCall& call);
OrvaDDrawCall call_of(OrvaDDrawMethod method, const void* object);
// A reference taken or dropped through a public AddRef or Release, recorded
// under the object's interface pointer. counted_release is true when the
// last reference went and the caller must free the object.
ULONG counted_add_ref(RefCount& ref, const void* object);
bool counted_release(RefCount& ref, const void* object, ULONG& count);

// One call's entry in the record the tests read: made when the call
// begins, completed by done() with the result, and recorded as the call
// returns, whatever path it returns by.
class RecordedCall {
public:
    RecordedCall(OrvaDDrawMethod method, const void* object) : call_(call_of(method, object)) {}
    ~RecordedCall() { record(call_); }
    RecordedCall(const RecordedCall&) = delete;
    RecordedCall& operator=(const RecordedCall&) = delete;

    OrvaDDrawCall* operator->() { return &call_; }
    HRESULT done(HRESULT result)
    {
        call_.result = result;
        return result;
    }

private:
    OrvaDDrawCall call_;
};

enum class LiveKind { DirectDraw, Surface, Palette, Clipper };
void count_live(LiveKind kind, int delta);
void count_presented();
void count_painted();
void set_fullscreen_active(bool active);
void set_newest_device(const Device* device);
void forget_device(const Device* device);
DisplayMode headless_desktop();

}  // namespace orva_ddraw

// Implementation classes of the software DirectDraw: one class per COM
// object, the device state they share, and the helpers they have in common.
// The DirectDraw object is in direct_draw.cpp; a surface's methods are split
// by concern over surface*.cpp (life cycle, lock, device context, blit, flip,
// colour key, palette and clipper, and what it tells the presentation). The
// emulated display is presentation.h, its scan-out clock scan_out_clock.h;
// what it asks of the windowing system is display.h.
#pragma once

#include <ddraw.h>
#include <ddraw_test_hooks.h>

#include "clip_region.h"
#include "display_modes.h"
#include "pixel_effects.h"
#include "pixel_format.h"
#include "pixel_ops.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace orva_ddraw {

class Presentation;
class Surface;
class Palette;
class Clipper;
struct ScanSource;
struct SurfaceFaces;

// One lock over every object of the layer and the tables they share, so
// that any object may be called from any thread (DDSCL_MULTITHREADED asks
// for what is always given). Recursive: calls nest, as a release frees what
// an object holds and an enumeration's callback calls back in.
std::recursive_mutex& layer_mutex();

class LayerLock {
public:
    LayerLock() { layer_mutex().lock(); }
    ~LayerLock() { layer_mutex().unlock(); }
    LayerLock(const LayerLock&) = delete;
    LayerLock& operator=(const LayerLock&) = delete;
};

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
    // Ends exclusive use: the window is restored and no longer painted;
    // the display mode goes back to the desktop's unless kept.
    void leaveExclusive(bool keepMode = false);
    // The palette colours of the primary, for 8-bit surfaces without one.
    const PaletteColors* primaryColors() const;
    void setWindow(HWND newWindow);
};

// Each interface of the DirectDraw object counts its own references; the
// object lives while either interface holds one.
enum class DirectDrawInterface { V1, V2 };

// The methods whose rules differ between the two interfaces: each
// interface passes itself on. Defined in direct_draw.cpp for the two.
template <class Api, DirectDrawInterface Which>
struct DirectDrawFacet : Api {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface,
                                            IUnknown* outer) override;
    HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND window, DWORD flags) override;
};
using DirectDrawV1 = DirectDrawFacet<IDirectDraw, DirectDrawInterface::V1>;
using DirectDrawV2 = DirectDrawFacet<IDirectDraw2, DirectDrawInterface::V2>;
extern template struct DirectDrawFacet<IDirectDraw, DirectDrawInterface::V1>;
extern template struct DirectDrawFacet<IDirectDraw2, DirectDrawInterface::V2>;

class DirectDraw final : public DirectDrawV1, public DirectDrawV2 {
public:
    // emulationOnly: made with DDCREATE_EMULATIONONLY, so it has no driver.
    explicit DirectDraw(bool emulationOnly = false);

    HRESULT queryInterface(REFIID riid, void** object);
    ULONG addRef(DirectDrawInterface which);
    ULONG release(DirectDrawInterface which);
    HRESULT createSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface, IUnknown* outer,
                          DirectDrawInterface through);
    HRESULT setCooperativeLevel(HWND window, DWORD flags, DirectDrawInterface through);
    // The interface pointer of one kind, for a caller that holds it.
    void* interfaceOf(DirectDrawInterface which)
    {
        return const_cast<void*>(interfacePointer(which));
    }
    HRESULT STDMETHODCALLTYPE Compact() override;
    HRESULT STDMETHODCALLTYPE CreateClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper,
                                            IUnknown* outer) override;
    HRESULT STDMETHODCALLTYPE CreatePalette(DWORD flags, LPPALETTEENTRY entries,
                                            LPDIRECTDRAWPALETTE* palette, IUnknown* outer) override;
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
    // The bodies of the recorded calls, entered through the methods above.
    HRESULT giveInterface(REFIID riid, void** object);
    HRESULT makeSurface(LPDDSURFACEDESC desc, LPDIRECTDRAWSURFACE* surface, IUnknown* outer,
                        DirectDrawInterface through);
    HRESULT applyCooperativeLevel(HWND window, DWORD flags, DirectDrawInterface through);
    HRESULT createClipper(DWORD flags, LPDIRECTDRAWCLIPPER* clipper, IUnknown* outer);
    HRESULT createPalette(DWORD flags, LPPALETTEENTRY entries, LPDIRECTDRAWPALETTE* palette,
                          IUnknown* outer);
    HRESULT enumDisplayModes(DWORD flags, LPDDSURFACEDESC filter, LPVOID context,
                             LPDDENUMMODESCALLBACK callback);
    HRESULT setDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refreshRate, DWORD flags);
    HRESULT createPrimary(const DDSURFACEDESC& desc, Surface** out);
    HRESULT createPlain(const DDSURFACEDESC& desc, Surface** out);
    HRESULT createOffscreenChain(const DDSURFACEDESC& desc, Surface** out);
    // A front and count back buffers of one size and format.
    HRESULT createChain(Format format, std::uint32_t width, std::uint32_t height, DWORD frontCaps,
                        DWORD backCaps, std::uint32_t count, Surface** out);

    const void* interfacePointer(DirectDrawInterface which) const;
    RefCount& refsOf(DirectDrawInterface which)
    {
        return which == DirectDrawInterface::V1 ? refV1_ : refV2_;
    }

    RefCount refV1_;        // DirectDrawCreate gives the first interface
    RefCount refV2_{0, 0};  // none until asked for
    std::shared_ptr<Device> device_;
    bool emulationOnly_;
    // Leaving exclusive use through SetCooperativeLevel(DDSCL_NORMAL)
    // restores the display mode, until the first interface has set a level.
    bool restoresModeOnNormal_ = true;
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
    // Before the memory is read as a blit's source: the display may hold
    // what it shows of it.
    void beginRead();
    // A verbatim copy of srcPixels of from over all of part, written where
    // the display takes its next picture when this is the windowed primary
    // and part is all the window shows of it; false, nothing written, when
    // the memory must take it.
    bool blitToWindow(const PixelRect& destPixels, const PixelRect& part, const PixelView& from,
                      const PixelRect& srcPixels);
    // A palette change counts as a write: the colours shown change.
    void paletteChanged();
    PixelView view() const;
    Format format() const { return format_; }
    bool isPrimary() const { return (caps_ & DDSCAPS_PRIMARYSURFACE) != 0; }
    // GetDDInterface of the later interfaces: the DirectDraw interface that
    // made it.
    HRESULT directDrawInterface(LPVOID* directDraw);
    void setCreator(DirectDrawInterface through) { creator_ = through; }
    // A later interface let go of its last reference.
    void faceReleased();
    // Whether the fields a description sets all match this surface.
    bool matches(const DDSURFACEDESC& desc) const;
    std::uint64_t serial() const { return serial_; }
    const Device* device() const { return device_.get(); }
    // FlipToGDISurface: the chain flips until the front shows the memory it
    // was made with.
    HRESULT flipToOwnMemory();
    // The palette went: its last reference was released.
    void forgetPalette();
    // The attached palette's colours, null when none is attached.
    const PaletteColors* paletteColors() const;

private:
    Surface(std::shared_ptr<Device> device, Format format, std::uint32_t width,
            std::uint32_t height, std::uint32_t pitch, DWORD caps, std::uint8_t* bits);
    // The bodies of the recorded calls, entered through the methods above.
    HRESULT getSurfaceDesc(LPDDSURFACEDESC desc);
    HRESULT getAttachedSurface(LPDDSCAPS caps, LPDIRECTDRAWSURFACE* surface);
    HRESULT lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags);
    HRESULT unlock(LPVOID surfaceData);
    HRESULT flip(LPDIRECTDRAWSURFACE target, DWORD flags);
    // The buffers' memory moves one place towards the front of the chain.
    void rotateChainMemory();
    HRESULT blt(LPRECT destRect, LPDIRECTDRAWSURFACE source, LPRECT sourceRect, DWORD flags,
                LPDDBLTFX fx);
    HRESULT setPalette(LPDIRECTDRAWPALETTE palette);
    HRESULT getPalette(LPDIRECTDRAWPALETTE* palette);
    HRESULT setClipper(LPDIRECTDRAWCLIPPER clipper);
    ~Surface();
    void destroy();
    void fillDesc(DDSURFACEDESC& desc) const;
    // Colours for 8-bit pixels: own palette, the chain's, the primary's.
    const PaletteColors* colors() const;
    bool isFront() const { return !chain_.empty(); }
    // Locked, or its DC is out: nothing else may touch the memory.
    bool locked() const { return lockPointer_ != nullptr; }
    bool busy() const { return locked() || dc_ != nullptr; }
    // Deletes the DC that GetDC gave out, if any (surface_dc.cpp).
    void dropDc();
    Surface* nextInChain() const;
    PixelRect bounds() const { return {0, 0, int(width_), int(height_)}; }
    // source may be null when the effects read none.
    HRESULT blit(const RECT* destRect, Surface* source, const RECT* sourceRect, bool clipped,
                 const BlitEffects& effects);
    HRESULT colorFill(const RECT* destRect, DWORD color);
    // Where a write to dest may land, as disjoint parts: the surface, cut to
    // the clipper's window or clip list when the write is clipped. Fails
    // when dest is unusable or, not clipped, reaches outside the surface,
    // and when the clipper has neither window nor list.
    HRESULT writeClip(const RECT& dest, bool clipped, std::vector<PixelRect>* parts) const;
    // A colour key as the pixel copy compares it, in this surface's format.
    KeyRange keyRange(const DDCOLORKEY& key) const;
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

    // No reference left on any interface.
    bool unreferenced() const;
    void detachFrom(Surface* parent);

    RefCount ref_;  // the first interface's; what other objects hold is held here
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
    void* lockPointer_ = nullptr;  // what Lock handed out; null while unlocked
    PixelRect lockRect_{};
    HDC dc_ = nullptr;  // a memory DC over bits_, from GetDC until ReleaseDC
    HBITMAP dcBitmap_ = nullptr;
    std::optional<DDCOLORKEY> srcBltKey_, destBltKey_;
    std::uint64_t generation_;
    std::unique_ptr<SurfaceFaces> faces_;  // the later interfaces, once asked for
    DirectDrawInterface creator_ = DirectDrawInterface::V1;
    std::uint64_t serial_;   // creation order
    std::uint8_t* ownBits_;  // the memory it was made with
    // Surfaces attached by AddAttachedSurface, each held; the one this is
    // attached to.
    std::vector<Surface*> attached_;
    Surface* attachedTo_ = nullptr;
};

// This device's surfaces, oldest first.
std::vector<Surface*> surfaces_of(const Device* device);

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
    HRESULT getEntries(DWORD flags, DWORD start, DWORD count, LPPALETTEENTRY entries);
    HRESULT setEntries(DWORD flags, DWORD start, DWORD count, LPPALETTEENTRY entries);
    // The last reference went: every surface lets go of it.
    void destroy();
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
    // Where a blit to a surface of these bounds through this clipper may
    // write: the window's client area on the screen, or the clip list, cut
    // to the bounds; all of the bounds while a window's place is unknown (no
    // display, or the window is gone). None with neither window nor list.
    std::optional<ClipRegion> blitRegion(const PixelRect& bounds) const;
    void hold() { ref_.hold(); }
    void drop();

private:
    ~Clipper();
    HRESULT setHWnd(DWORD flags, HWND window);
    void setWindow(HWND window);
    // GetClipList's answer: the window's visible client area on the screen,
    // or the clip list.
    std::optional<ClipRegion> currentList() const;

    RefCount ref_;
    HWND window_ = nullptr;
    bool watching_ = false;
    bool usesWindow_ = false;  // SetHWnd gave a window, whether it still exists or not
    std::optional<ClipRegion> list_;
};

// --- Argument checks shared by the objects -------------------------------

inline bool valid_desc_size(const DDSURFACEDESC* desc)
{
    return desc && (desc->dwSize == DDSURFACEDESC_SIZE_32BIT || desc->dwSize == DDSURFACEDESC_SIZE);
}

// A DDSURFACEDESC2 where the calls that also take one (Lock, GetDisplayMode)
// receive it.
inline bool valid_desc2_size(const DDSURFACEDESC* desc)
{
    return desc &&
           (desc->dwSize == DDSURFACEDESC2_SIZE_32BIT || desc->dwSize == DDSURFACEDESC2_SIZE);
}

// Writes filled into the caller's structure, of either kind by its dwSize
// (which stays): the DDSURFACEDESC part, the rest of a DDSURFACEDESC2 zeroed.
void store_desc(const DDSURFACEDESC& filled, DDSURFACEDESC* out);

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

enum class LiveKind { DirectDraw, Surface, Palette, Clipper };
void count_live(LiveKind kind, int delta);
void count_presented();
void count_painted();
void set_fullscreen_active(bool active);
// The devices of live DirectDraw objects; the state read-back reports the
// newest.
void remember_device(const Device* device);
void forget_device(const Device* device);
// Whether a presentation made now has a clock that only the test moves.
bool clock_driven_by_test();
void set_clock_driven_by_test(bool driven);
DisplayMode headless_desktop();

}  // namespace orva_ddraw

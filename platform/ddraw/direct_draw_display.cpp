// The display a DirectDraw object drives: the device state it shares with
// its surfaces, exclusive use (the cooperative level), the display modes
// and the vertical blank.
#include "ddraw_private.h"
#include "display.h"
#include "entry_points.h"
#include "presentation.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace orva_ddraw {

namespace {

// The device that holds exclusive use, or null when none does. It is compared by address and does
// not own the device, so leaveExclusive and the destructor both clear it.
const Device* g_exclusiveOwner = nullptr;

// Every Device between its construction and destruction, as non-owning pointers.
// applyCooperativeLevel walks the list to reach the surfaces of other devices.
std::vector<Device*>& live_devices()
{
    static std::vector<Device*> devices;
    return devices;
}

// A bit outside this mask makes applyCooperativeLevel refuse the call. A bit inside it may have no
// effect there beyond being stored in cooperativeFlags.
constexpr DWORD kKnownCooperativeFlags =
    DDSCL_FULLSCREEN | DDSCL_ALLOWREBOOT | DDSCL_NOWINDOWCHANGES | DDSCL_NORMAL | DDSCL_EXCLUSIVE |
    DDSCL_ALLOWMODEX | DDSCL_SETFOCUSWINDOW | DDSCL_SETDEVICEWINDOW | DDSCL_CREATEDEVICEWINDOW |
    DDSCL_MULTITHREADED | DDSCL_FPUSETUP | DDSCL_FPUPRESERVE;

void fill_mode_desc(DDSURFACEDESC& desc, const DisplayMode& mode)
{
    std::memset(&desc, 0, sizeof desc);
    desc.dwSize = sizeof desc;
    desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
    desc.dwWidth = mode.width;
    desc.dwHeight = mode.height;
    Format format = format_for_depth(mode.bpp).value_or(Format::Xrgb8888);
    desc.lPitch = LONG(pitch_for(format, mode.width));
    desc.dwRefreshRate = mode.refreshRate;
    desc.ddpfPixelFormat = ddpf_from_format(format);
}

// Fields count only when their flag is set in dwFlags: with DDSD_WIDTH alone and a width of 640,
// modes of 640x400 and 640x480 both pass. For the pixel format the bit count is compared and the
// colour masks are ignored.
bool matches_filter(const DisplayMode& mode, const DDSURFACEDESC* filter)
{
    if (!filter) return true;
    if ((filter->dwFlags & DDSD_WIDTH) && filter->dwWidth != mode.width) return false;
    if ((filter->dwFlags & DDSD_HEIGHT) && filter->dwHeight != mode.height) return false;
    if ((filter->dwFlags & DDSD_PIXELFORMAT) && filter->ddpfPixelFormat.dwRGBBitCount != mode.bpp)
        return false;
    if ((filter->dwFlags & DDSD_REFRESHRATE) && filter->dwRefreshRate != mode.refreshRate)
        return false;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Device

Device::Device()
    : presentation(std::make_unique<Presentation>(display(), 0, clock_driven_by_test()))
{
    live_devices().push_back(this);
}

Device::~Device()
{
    auto& devices = live_devices();
    devices.erase(std::remove(devices.begin(), devices.end(), this), devices.end());
    // The watch was registered with the address of the window member, so it has to end before that
    // member is destroyed.
    if (watchingWindow) display().unwatchWindow(&window);
    presentation.reset();
    // A stale owner left here would make setCooperativeLevel refuse exclusive use to every later
    // device.
    if (g_exclusiveOwner == this) g_exclusiveOwner = nullptr;
}

Format Device::displayFormat() const
{
    if (mode) return format_for_depth(mode->bpp).value_or(Format::Xrgb8888);
    return Format::Xrgb8888;
}

std::uint32_t Device::displayWidth() const { return mode ? mode->width : desktop.width; }

std::uint32_t Device::displayHeight() const { return mode ? mode->height : desktop.height; }

// Does nothing unless the device is exclusive, so it can be called again without harm. With
// keepMode the display mode outlives exclusive use, while the surfaces are lost either way.
void Device::leaveExclusive(bool keepMode)
{
    if (!exclusive()) return;
    // The old presentation is destroyed first; assigning the new one directly would build it while
    // the old one still existed. A released device gets no replacement, which is one reason
    // callers test the pointer for null.
    presentation.reset();
    if (!released)
        presentation =
            std::make_unique<Presentation>(display(), desktop.refreshRate, clock_driven_by_test());
    // Surfaces made for exclusive use (and, unless kept, the display mode,
    // which goes back to the desktop's) do not outlast it.
    loseSurfaces();
    if (!keepMode) mode.reset();
    cooperativeFlags = 0;
    if (g_exclusiveOwner == this) g_exclusiveOwner = nullptr;
}

// False when no device is exclusive as well as when this one is.
bool Device::exclusiveElsewhere() const { return g_exclusiveOwner && g_exclusiveOwner != this; }

const PaletteColors* Device::primaryColors() const
{
    return primary ? primary->paletteColors() : nullptr;
}

void Device::setWindow(HWND newWindow)
{
    // The old watch ends while window still holds the old handle. watchingWindow then records
    // whether the new watch took hold, and so whether there is one to undo later.
    if (watchingWindow) display().unwatchWindow(&window);
    window = newWindow;
    watchingWindow = display().watchWindow(&window);
}

// ---------------------------------------------------------------------------
// Display modes, exclusive use and the vertical blank

HRESULT DirectDraw::EnumDisplayModes(DWORD flags, LPDDSURFACEDESC filter, LPVOID context,
                                     LPDDENUMMODESCALLBACK callback)
{
    RecordedEntry call(ORVA_DDRAW_CALL_ENUMDISPLAYMODES, asV1());
    call->flags = flags;
    CountedModeCallback counted(callback, context, call->values[0]);
    return call.run(
        [&] { return enumDisplayModes(flags, filter, counted.context(), counted.callback()); });
}

HRESULT DirectDraw::enumDisplayModes(DWORD flags, LPDDSURFACEDESC filter, LPVOID context,
                                     LPDDENUMMODESCALLBACK callback)
{
    HRESULT hr = DD_OK;
    if (!callback || (flags & ~DWORD(DDEDM_REFRESHRATES | DDEDM_STANDARDVGAMODES)) ||
        (filter && !valid_desc_size(filter))) {
        hr = DDERR_INVALIDPARAMS;
    } else {
        // The callback runs over this local list, so a program that calls SetCooperativeLevel from
        // inside it, which can replace device_->modes, does not disturb the loop.
        std::vector<DisplayMode> modes;
        for (const DisplayMode& m : device_->modes)
            if (matches_filter(m, filter)) modes.push_back(m);
        // Filtering comes before the rates are dropped, so a filter on 75 Hz still selects by rate
        // when DDEDM_REFRESHRATES is not given.
        if (!(flags & DDEDM_REFRESHRATES)) modes = without_refresh_rates(modes);
        for (const DisplayMode& m : modes) {
            DDSURFACEDESC desc;
            fill_mode_desc(desc, m);
            // Stopping early is not an error: the call still returns DD_OK.
            if (callback(&desc, context) == DDENUMRET_CANCEL) break;
        }
    }
    return hr;
}

HRESULT DirectDraw::GetDisplayMode(LPDDSURFACEDESC desc)
{
    LayerLock lock;
    // The size of either surface description is accepted. The mode is built in a local
    // DDSURFACEDESC, and store_desc carries it over to the caller's.
    if (!valid_desc_size(desc) && !valid_desc2_size(desc)) return DDERR_INVALIDPARAMS;
    DisplayMode current = device_->mode ? *device_->mode : device_->desktop;
    DDSURFACEDESC filled;
    fill_mode_desc(filled, current);
    store_desc(filled, desc);
    return DD_OK;
}

// A mode set with a rate of 0 reports the desktop's rate instead, as does having no mode set.
HRESULT DirectDraw::GetMonitorFrequency(LPDWORD frequency)
{
    LayerLock lock;
    if (!frequency) return DDERR_INVALIDPARAMS;
    *frequency = device_->mode && device_->mode->refreshRate ? device_->mode->refreshRate
                                                             : device_->desktop.refreshRate;
    return DD_OK;
}

HRESULT DirectDraw::GetScanLine(LPDWORD line)
{
    LayerLock lock;
    if (!line) return DDERR_INVALIDPARAMS;
    if (!device_->presentation) return DDERR_UNSUPPORTED;
    bool inBlank = false;
    *line = device_->presentation->scanLine(device_->displayHeight(), &inBlank);
    // The line has already been stored at this point, so the caller gets a value along with the
    // vertical blank code too.
    return inBlank ? DDERR_VERTICALBLANKINPROGRESS : DD_OK;
}

HRESULT DirectDraw::GetVerticalBlankStatus(LPBOOL inBlank)
{
    LayerLock lock;
    if (!inBlank) return DDERR_INVALIDPARAMS;
    bool blanking = false;
    // Only the blanking flag is wanted and the line is discarded. Without a presentation the
    // answer is FALSE with DD_OK, where GetScanLine returns DDERR_UNSUPPORTED.
    if (device_->presentation) device_->presentation->scanLine(device_->displayHeight(), &blanking);
    *inBlank = blanking ? TRUE : FALSE;
    return DD_OK;
}

HRESULT DirectDraw::RestoreDisplayMode()
{
    LayerLock lock;
    if (device_->exclusiveElsewhere()) return DDERR_NOEXCLUSIVEMODE;
    // Surfaces are lost only if a mode had been set; the rate below goes back to the desktop's in
    // either case.
    if (device_->mode) {
        device_->mode.reset();
        device_->loseSurfaces();
    }
    if (device_->presentation) device_->presentation->setRate(device_->desktop.refreshRate);
    return DD_OK;
}

// DDSCL_NORMAL may come with DDSCL_FULLSCREEN, and with DDSCL_EXCLUSIVE as
// well, which then asks for exclusive use. DDSCL_SETFOCUSWINDOW alone only
// names the focus window, which the layer has no use for.
HRESULT DirectDraw::setCooperativeLevel(HWND window, DWORD flags, DirectDrawInterface through)
{
    RecordedEntry call(ORVA_DDRAW_CALL_SETCOOPERATIVELEVEL, asV1());
    call->argument = window;
    call->flags = flags;
    return call.run({ORVA_DDRAW_FAULT_SETCOOPERATIVELEVEL, DD_OK},
                    [&] { return applyCooperativeLevel(window, flags, through); });
}

HRESULT DirectDraw::applyCooperativeLevel(HWND window, DWORD flags, DirectDrawInterface through)
{
    Device& device = *device_;
    bool normal = flags & DDSCL_NORMAL;
    bool exclusive = flags & DDSCL_EXCLUSIVE;
    bool fullscreen = flags & DDSCL_FULLSCREEN;
    bool focusOnly = flags == DDSCL_SETFOCUSWINDOW;
    HRESULT hr = DD_OK;
    // The first failing check decides the result, and nothing has changed by then. DDSCL_EXCLUSIVE
    // alone fails for want of DDSCL_FULLSCREEN, and DDSCL_FULLSCREEN alone for want of
    // DDSCL_NORMAL. A focus-only call skips that pairing rule, but its window must still be known.
    if (flags & ~kKnownCooperativeFlags)
        hr = DDERR_INVALIDPARAMS;
    else if (!focusOnly && (exclusive ? !fullscreen : !normal))
        hr = DDERR_INVALIDPARAMS;
    else if (exclusive && !window)
        hr = DDERR_INVALIDPARAMS;
    else if (window && !display().isKnownWindow(window))
        hr = DDERR_INVALIDPARAMS;
    else if (exclusive && g_exclusiveOwner && g_exclusiveOwner != &device)
        hr = DDERR_EXCLUSIVEMODEALREADYSET;

    if (hr == DD_OK && !focusOnly) {
        // Asking again for exclusive use with the same window keeps the surfaces and the mode. A
        // new window drops both. Going to normal drops the surfaces, and keeps the mode only when
        // restoresModeOnNormal_ is false: a 640x480 mode then stays set, otherwise the desktop's
        // returns.
        if (device.exclusive() && (!exclusive || window != device.window))
            device.leaveExclusive(!exclusive && !restoresModeOnNormal_);
        device.setWindow(window);
        // This has to follow leaveExclusive, which tests the old flags and then zeroes them. The
        // window is replaced after it too, since the test above compares with the old one.
        device.cooperativeFlags = flags;
        // The desktop is the monitor this window is on.
        if (window) {
            device.desktop = display().desktopMode(window);
            device.modes = list_display_modes(device.desktop.width, device.desktop.height,
                                              device.desktop.refreshRate);
        }
        if (exclusive) {
            // Other devices lose their surfaces when ownership is newly taken, not when the owner
            // repeats its request.
            if (g_exclusiveOwner != &device)
                for (Device* other : live_devices())
                    if (other != &device) other->loseSurfaces();
            g_exclusiveOwner = &device;
            if (device.presentation && device.window)
                device.presentation->enterFullscreen(device.window);
        }
    }
    // A successful call through the first interface, even a focus-only one, makes later returns to
    // normal keep the mode. Nothing in this function turns the flag back on.
    if (hr == DD_OK && through == DirectDrawInterface::V1) restoresModeOnNormal_ = false;
    return hr;
}

HRESULT DirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bpp)
{
    return SetDisplayMode(width, height, bpp, 0, 0);
}

HRESULT DirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refreshRate,
                                   DWORD flags)
{
    RecordedEntry call(ORVA_DDRAW_CALL_SETDISPLAYMODE, asV1());
    call->values[0] = width;
    call->values[1] = height;
    call->values[2] = bpp;
    call->values[3] = refreshRate;
    call->values[4] = flags;
    call->flags = flags;
    return call.run({ORVA_DDRAW_FAULT_SETDISPLAYMODE, DD_OK},
                    [&] { return setDisplayMode(width, height, bpp, refreshRate, flags); });
}

HRESULT DirectDraw::setDisplayMode(DWORD width, DWORD height, DWORD bpp, DWORD refreshRate,
                                   DWORD flags)
{
    HRESULT hr = DD_OK;
    const DisplayMode* mode = nullptr;
    // The mode is looked up before exclusive use is checked, so an unlisted size gives
    // DDERR_INVALIDMODE even to a device that is not exclusive.
    if (flags & ~DWORD(DDSDM_STANDARDVGAMODE))
        hr = DDERR_INVALIDPARAMS;
    else if (!(mode = find_display_mode(device_->modes, width, height, bpp, refreshRate)))
        hr = DDERR_INVALIDMODE;
    else if (!device_->exclusive())
        hr = DDERR_NOEXCLUSIVEMODE;
    else {
        device_->mode = *mode;
        // Surfaces are lost even when the requested mode equals the current one, as the two are
        // not compared.
        device_->loseSurfaces();
        if (device_->presentation) device_->presentation->setRate(mode->refreshRate);
    }
    return hr;
}

HRESULT DirectDraw::WaitForVerticalBlank(DWORD flags, HANDLE)
{
    LayerLock lock;
    // The flags are compared as a whole, so DDWAITVB_BLOCKBEGIN combined with DDWAITVB_BLOCKEND
    // ends in DDERR_INVALIDPARAMS. With no presentation there is nothing to wait for, and the call
    // succeeds at once.
    if (flags == DDWAITVB_BLOCKBEGIN || flags == DDWAITVB_BLOCKEND) {
        if (device_->presentation)
            device_->presentation->waitForVerticalBlank(flags == DDWAITVB_BLOCKEND,
                                                        device_->displayHeight());
        return DD_OK;
    }
    if (flags == DDWAITVB_BLOCKBEGINEVENT) return DDERR_UNSUPPORTED;
    return DDERR_INVALIDPARAMS;
}

}  // namespace orva_ddraw

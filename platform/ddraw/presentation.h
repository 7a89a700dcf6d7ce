// Presentation of surfaces in windows, modelled as a display: a scan-out at
// the mode's refresh rate. At each refresh the window's picture is taken
// from the memory being scanned out, as that memory is then (the front
// buffer full-screen, the part of the desktop primary under the window
// otherwise), and the window is asked to paint again, so that the program's
// own paint handler runs again. A flip waits for a refresh. The windows,
// their pictures and the toolkit's clocks are the Display's (display.h);
// where it shows nothing, the clock still runs.
#pragma once

#include "display.h"
#include "pixel_ops.h"
#include "scan_out_clock.h"

#include <ddraw.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace orva_ddraw {

// What the display scans out: a whole front buffer scaled to the screen of
// a full-screen window, or the part of a desktop-sized primary under window.
struct ScanSource {
    HWND window = nullptr;
    PixelView memory{};
    bool fullscreen = false;
};

// A scan source with a copy of its colours, which stay valid whatever
// becomes of the palette they came from.
struct KeptSource : ScanSource {
    KeptSource(const ScanSource& source) : ScanSource(source) { keepColours(); }
    KeptSource(const KeptSource& other) : ScanSource(other), colours(other.colours)
    {
        keepColours();
    }
    KeptSource& operator=(const KeptSource& other)
    {
        ScanSource::operator=(other);
        colours = other.colours;
        if (memory.palette) memory.palette = &colours;
        return *this;
    }

private:
    void keepColours()
    {
        if (!memory.palette) return;
        if (memory.palette != &colours) colours = *memory.palette;
        memory.palette = &colours;
    }
    PaletteColors colours{};
};

class Presentation {
public:
    // display: where the pictures are shown. rate: refreshes per second (0:
    // 60). drivenClock: the refreshes pass only when a test lets them
    // (advanceDriven), not with the time.
    Presentation(Display& display, std::uint32_t rate, bool drivenClock);
    // Restores a full-screen window and stops painting into every window.
    ~Presentation();
    Presentation(const Presentation&) = delete;
    Presentation& operator=(const Presentation&) = delete;

    void setRate(std::uint32_t rate);

    // The window covers its monitor (full-screen, or moved and resized to it
    // where no window manager does that) until leaveFullscreen.
    void enterFullscreen(HWND window);
    void leaveFullscreen();

    // The write path of every surface. Before memory changes, the refreshes
    // that have passed are scanned out, so they show it as it was; after, a
    // change to the memory being scanned out shows from the next refresh
    // on. Memory between the two (locked) is not scanned out until the
    // write ends. primary: what the display shows of this memory when it is
    // the primary's (null for other surfaces); area: what changed, in the
    // memory's coordinates.
    void beforeWrite(const std::uint8_t* bits);
    void afterWrite(const std::uint8_t* bits, const ScanSource* primary, const PixelRect& area);
    // The memory goes away: pictures keep what they show.
    void forget(const std::uint8_t* bits);

    // The windowed primary is the screen: a write that covers all the
    // window shows of it (area, in the memory's coordinates) may go
    // straight into the picture the next refresh shows, and the memory
    // takes those pixels only once something reads or writes it there
    // (beforeRead, beforeWrite). write gets the picture and where its
    // top-left corner is in the memory, and copies verbatim. False, with
    // nothing written, where the write must go into the memory.
    using WindowWrite = std::function<bool(const PixelView& picture, int left, int top)>;
    bool writeWindow(const ScanSource& primary, const PixelRect& area, const WindowWrite& write);
    void beforeRead(const std::uint8_t* bits);

    // Flips. pending: a flip has yet to show. waitForFlip returns once it
    // has. flip: front becomes what the display shows, after `interval`
    // refreshes (0: at once).
    bool flipPending();
    void waitForFlip();
    void flip(const ScanSource& front, unsigned interval);

    // The vertical blank: waits for the next one to begin (or end), of a
    // mode of `lines` visible lines.
    void waitForVerticalBlank(bool toItsEnd, std::uint32_t lines);
    // The line being scanned out of the mode's `lines`.
    std::uint32_t scanLine(std::uint32_t lines, bool* inBlank);

    // Test hooks: every live presentation's clock becomes driven (or goes
    // with the time again); advanceDriven lets that many refreshes pass in
    // every driven one.
    static void driveClock(bool driven);
    static void advanceDriven(unsigned refreshes);
    // The refresh in progress on the newest presentation (0 without one).
    static std::uint64_t newestRefresh();

private:
    std::int64_t now() const;
    void catchUp();
    void scanOut(bool newRefresh);
    void followWindow();
    // Puts what a window write left in a picture into the memory.
    void storeWindowWrite();
    void markChanged(const PixelRect& area);
    void markAllChanged();
    void armTick();
    void waitUntil(std::int64_t micros);
    void onTick();
    // The window's frame clock: each of its frames scans out the refresh
    // that begins then, so the picture is painted in that frame, and where
    // it runs at the mode's rate the refreshes begin at its frames.
    void followFrameClock(HWND window);
    void lockToFrame(std::int64_t frameTime, std::int64_t frameInterval);
    void onFrame(std::int64_t frameTime, std::int64_t frameInterval);
    WindowPicture* pictureFor(HWND window);
    WindowPicture* livePicture(HWND window) const;
    // The toplevel that covers its monitor; null without one.
    HWND fullscreenWindow() const;

    Display& display_;
    ScanOutClock clock_;
    bool driven_;
    std::int64_t drivenNow_ = 0;
    std::uint64_t scannedRefresh_ = 0;
    FlipQueue flips_;
    std::optional<KeptSource> source_;
    std::optional<KeptSource> pendingSource_;
    // What changed in the scanned-out memory since it was last scanned out.
    bool dirty_ = false;
    bool showsFlip_ = false;  // the change is a flip coming to the screen
    std::optional<PixelRect> changed_;
    // Where on the screen the windowed picture was last taken, of which
    // window and memory.
    struct WindowPlace {
        HWND window;
        const std::uint8_t* bits;
        PixelRect rect;
    };
    std::optional<WindowPlace> windowAt_;
    // The part of the memory under the window that a window write left in
    // the window's picture: its stage until a refresh shows it, then the
    // picture shown.
    struct WindowWritten {
        HWND window;
        PixelView memory;
        PixelRect rect;
        bool staged;
    };
    std::optional<WindowWritten> windowWritten_;
    std::vector<const std::uint8_t*> writing_;
    std::unique_ptr<RefreshTimer> tick_;
    std::unique_ptr<FrameClock> frames_;
    bool lockedToFrames_ = false;

    std::map<HWND, std::unique_ptr<WindowPicture>> pictures_;
    std::unique_ptr<FullscreenWindow> fullscreen_;
};

}  // namespace orva_ddraw

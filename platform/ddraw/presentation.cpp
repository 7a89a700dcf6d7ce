// The presentation: the scan-out clock, what each refresh scans out of the
// memory being shown, and flips. The windows, their pictures and the
// toolkit's clocks are the display's (display.h).
#include "presentation.h"

#include "ddraw_private.h"
#include "picture_scaler.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace orva_ddraw {

namespace {

std::vector<Presentation*>& live_presentations()
{
    static std::vector<Presentation*> live;
    return live;
}

// A wait for a refresh locked to the frame clock ends this long after the
// frame is due, so that the frame is ready to run when the caller next
// turns to its event loop: the toolkit schedules frames in whole
// milliseconds.
constexpr std::int64_t kFrameDueMicros = 1000;

bool same_rect(const PixelRect& a, const PixelRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace

// ---------------------------------------------------------------------------
// The clock

Presentation::Presentation(Display& display, std::uint32_t rate, bool drivenClock)
    : display_(display),
      clock_(rate, monotonic_micros()),
      driven_(drivenClock),
      drivenNow_(monotonic_micros())
{
    scannedRefresh_ = clock_.refreshAt(now());
    tick_ = display_.makeTimer([this] { onTick(); });
    frames_ = display_.makeFrameClock(
        [this](std::int64_t time, std::int64_t interval) { onFrame(time, interval); });
    live_presentations().push_back(this);
}

Presentation::~Presentation()
{
    auto& live = live_presentations();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    tick_.reset();
    frames_.reset();
    leaveFullscreen();
    storeWindowWrite();
    pictures_.clear();
}

std::int64_t Presentation::now() const { return driven_ ? drivenNow_ : monotonic_micros(); }

void Presentation::setRate(std::uint32_t rate)
{
    catchUp();
    clock_.setRate(rate, now());
    armTick();
}

void Presentation::driveClock(bool driven)
{
    // The count goes on from the refresh each clock has reached, in either time.
    for (Presentation* p : live_presentations()) {
        p->catchUp();
        p->drivenNow_ = monotonic_micros();
        p->clock_.restartAt(p->scannedRefresh_, p->drivenNow_);
        p->driven_ = driven;
        p->armTick();
    }
}

void Presentation::advanceDriven(unsigned refreshes)
{
    for (Presentation* p : live_presentations()) {
        if (!p->driven_) continue;
        for (unsigned i = 0; i < refreshes; ++i) {
            p->drivenNow_ = p->clock_.startOf(p->clock_.refreshAt(p->drivenNow_) + 1);
            p->catchUp();
        }
    }
}

std::uint64_t Presentation::newestRefresh()
{
    auto& live = live_presentations();
    if (live.empty()) return 0;
    live.back()->catchUp();
    return live.back()->scannedRefresh_;
}

void Presentation::waitUntil(std::int64_t micros)
{
    if (driven_) {
        drivenNow_ = std::max(drivenNow_, micros);
    } else {
        const std::int64_t left = micros - monotonic_micros();
        if (left > 0) std::this_thread::sleep_for(std::chrono::microseconds(left));
    }
    catchUp();
}

// Scans out every refresh that has begun since the last one seen. Refreshes
// that passed while nothing looked all showed the same memory: only the
// newest is taken.
void Presentation::catchUp()
{
    const std::uint64_t refresh = clock_.refreshAt(now());
    if (refresh <= scannedRefresh_) return;
    scannedRefresh_ = refresh;
    if (flips_.takeDue(refresh) && pendingSource_) {
        source_ = pendingSource_;
        pendingSource_.reset();
        showsFlip_ = true;
        markAllChanged();
    }
    scanOut(true);
}

void Presentation::armTick()
{
    // A driven clock has no ticks of its own: the test lets refreshes pass.
    if (tick_) tick_->callAt(driven_ ? -1 : clock_.startOf(clock_.refreshAt(now()) + 1));
}

void Presentation::onTick()
{
    // The toolkit's thread, while a program's may be calling in.
    LayerLock lock;
    catchUp();
    armTick();
}

void Presentation::followFrameClock(HWND window)
{
    if (frames_ && frames_->follow(window)) lockedToFrames_ = false;
}

void Presentation::onFrame(std::int64_t frameTime, std::int64_t frameInterval)
{
    // The toolkit's thread, as for a tick.
    LayerLock lock;
    // A frame that comes late is given the time of the next vertical
    // blank, still to come: the refresh in progress is not over yet.
    if (!driven_ && frameTime <= monotonic_micros() + kFrameDueMicros)
        lockToFrame(frameTime, frameInterval);
    // Before the frame paints: the picture it paints is this refresh's.
    catchUp();
    armTick();
}

void Presentation::lockToFrame(std::int64_t frameTime, std::int64_t frameInterval)
{
    lockedToFrames_ = runs_at_rate(frameInterval, clock_.rate());
    if (lockedToFrames_) clock_.lockTo(frameTime, scannedRefresh_);
}

// ---------------------------------------------------------------------------
// Scan-out

// Only for a window known to be alive: its picture watches it from then on.
// Null where the display shows nothing.
WindowPicture* Presentation::pictureFor(HWND window)
{
    auto& slot = pictures_[window];
    if (slot && !slot->alive() && windowWritten_ && windowWritten_->window == window)
        storeWindowWrite();
    if (!slot || !slot->alive()) slot = display_.pictureIn(window);
    return slot.get();
}

WindowPicture* Presentation::livePicture(HWND window) const
{
    auto it = pictures_.find(window);
    return it != pictures_.end() && it->second && it->second->alive() ? it->second.get() : nullptr;
}

void Presentation::markChanged(const PixelRect& area)
{
    dirty_ = true;
    changed_ = changed_ ? unite(*changed_, area) : area;
}

void Presentation::markAllChanged()
{
    if (source_) markChanged({0, 0, source_->memory.width, source_->memory.height});
}

// The windowed primary is the screen, and a window system moves a window's
// contents with it: what the window showed moves in the memory too, before
// a write or a scan-out reads the window's new place there.
void Presentation::followWindow()
{
    if (!source_ || source_->fullscreen || !windowAt_) return;
    const KeptSource& src = *source_;
    if (windowAt_->window != src.window || windowAt_->bits != src.memory.bits) return;
    if (std::find(writing_.begin(), writing_.end(), src.memory.bits) != writing_.end()) return;
    const auto rect = display_.windowRect(src.window);
    const PixelRect& was = windowAt_->rect;
    if (!rect || (rect->left == was.left && rect->top == was.top)) return;
    storeWindowWrite();
    move_pixels(src.memory, was, rect->left, rect->top);
    windowAt_->rect = *rect;
    markChanged(*rect);
}

void Presentation::scanOut(bool newRefresh)
{
    if (!source_ || !source_->window) {
        // Nothing shown yet: the full-screen window still gets its repaints.
        if (HWND covering = fullscreenWindow()) {
            if (WindowPicture* picture = newRefresh ? pictureFor(covering) : nullptr)
                picture->queueDraw();
            followFrameClock(covering);
        }
        return;
    }
    const ScanSource& src = *source_;
    WindowPicture* picture = livePicture(src.window);
    followFrameClock(picture ? src.window : nullptr);
    if (!picture) {
        // The window is gone, or the display shows nothing: nothing shows
        // this memory any more.
        storeWindowWrite();
        source_.reset();
        dirty_ = false;
        changed_.reset();
        return;
    }
    const bool beingWritten =
        std::find(writing_.begin(), writing_.end(), src.memory.bits) != writing_.end();
    if (dirty_ && !beingWritten) followWindow();
    if (dirty_ && !beingWritten && !(src.fullscreen && picture->full(showsFlip_))) {
        if (src.fullscreen) {
            const DisplayMode screen = display_.desktopMode(src.window);
            PixelView view = picture->view(int(screen.width), int(screen.height), true,
                                           display_.desktopScale(src.window), true, showsFlip_);
            if (scale_into_picture(view, src.memory)) count_presented();
        } else if (const auto rect = display_.windowRect(src.window); rect && !rect->empty()) {
            if (windowWritten_ && windowWritten_->staged &&
                same_rect(windowWritten_->rect, *rect) &&
                picture->staged().width == rect->width() &&
                picture->staged().height == rect->height()) {
                // A window write made the whole picture already.
                picture->showStage();
                windowWritten_->staged = false;
                windowAt_ = WindowPlace{src.window, src.memory.bits, *rect};
                count_presented();
                dirty_ = false;
                showsFlip_ = false;
                changed_.reset();
                if (newRefresh) picture->queueDraw();
                return;
            }
            storeWindowWrite();
            // Only what was written shows: what the window showed before
            // moves with it, as a window system keeps a window's contents.
            PixelView view = picture->view(rect->width(), rect->height(), false, 1);
            windowAt_ = WindowPlace{src.window, src.memory.bits, *rect};
            const PixelRect part = intersect(intersect(*rect, changed_ ? *changed_ : *rect),
                                             PixelRect{0, 0, src.memory.width, src.memory.height});
            if (!part.empty()) {
                const PixelRect inWindow{part.left - rect->left, part.top - rect->top,
                                         part.right - rect->left, part.bottom - rect->top};
                if (stretch_blit(view, inWindow, inWindow, src.memory, part)) count_presented();
            }
        }
        dirty_ = false;
        showsFlip_ = false;
        changed_.reset();
    }
    // Each refresh asks the window to paint again, as a display would show it.
    if (newRefresh) picture->queueDraw();
}

void Presentation::beforeWrite(const std::uint8_t* bits)
{
    catchUp();
    beforeRead(bits);
    if (source_ && source_->memory.bits == bits) followWindow();
    writing_.push_back(bits);
}

void Presentation::afterWrite(const std::uint8_t* bits, const ScanSource* primary,
                              const PixelRect& area)
{
    auto it = std::find(writing_.begin(), writing_.end(), bits);
    if (it != writing_.end()) writing_.erase(it);
    const bool pendingShowsIt = pendingSource_ && pendingSource_->memory.bits == bits;
    if (primary && !pendingShowsIt &&
        (!source_ || source_->memory.bits == bits || source_->window != primary->window ||
         source_->fullscreen != primary->fullscreen)) {
        const bool sameMemory =
            source_ && source_->memory.bits == bits && source_->window == primary->window;
        if (!sameMemory || primary->fullscreen) storeWindowWrite();
        source_ = *primary;
        if (primary->window) pictureFor(primary->window);
        if (sameMemory)
            markChanged(area);
        else
            markAllChanged();
    } else if (source_ && source_->memory.bits == bits) {
        markChanged(area);
    }
    armTick();
}

void Presentation::forget(const std::uint8_t* bits)
{
    catchUp();
    const bool written = windowWritten_ && windowWritten_->memory.bits == bits;
    writing_.erase(std::remove(writing_.begin(), writing_.end(), bits), writing_.end());
    if (pendingSource_ && pendingSource_->memory.bits == bits) {
        // A flip that was accepted is shown, if only until the memory goes.
        source_ = pendingSource_;
        pendingSource_.reset();
        flips_.clear();
        showsFlip_ = true;
        markAllChanged();
    }
    if (source_ && source_->memory.bits == bits) {
        // What the picture shows of it now is what the window keeps.
        scanOut(false);
        source_.reset();
        dirty_ = false;
        changed_.reset();
    }
    // Stored already where the window moved; lost with the memory otherwise.
    if (written) windowWritten_.reset();
}

bool Presentation::writeWindow(const ScanSource& primary, const PixelRect& area,
                               const WindowWrite& write)
{
    catchUp();
    if (!primary.window || primary.fullscreen || primary.memory.format != Format::Xrgb8888 ||
        pendingSource_)
        return false;
    const std::uint8_t* bits = primary.memory.bits;
    // Shown in the window already, from this memory, where it still is.
    if (!source_ || source_->fullscreen || source_->window != primary.window ||
        source_->memory.bits != bits || !windowAt_ || windowAt_->window != primary.window ||
        windowAt_->bits != bits)
        return false;
    if (std::find(writing_.begin(), writing_.end(), bits) != writing_.end()) return false;
    const auto rect = display_.windowRect(primary.window);
    if (!rect || !same_rect(*rect, windowAt_->rect) || !same_rect(*rect, area) || rect->left < 0 ||
        rect->top < 0 || rect->right > primary.memory.width || rect->bottom > primary.memory.height)
        return false;
    WindowPicture* picture = livePicture(primary.window);
    if (!picture) return false;
    const PixelView stage = picture->stage(rect->width(), rect->height());
    if (!stage.bits || !write(stage, rect->left, rect->top)) return false;
    // All the window shows is written: what an earlier write left is covered.
    windowWritten_ = WindowWritten{primary.window, primary.memory, *rect, true};
    markChanged(*rect);
    armTick();
    return true;
}

void Presentation::beforeRead(const std::uint8_t* bits)
{
    if (windowWritten_ && windowWritten_->memory.bits == bits) storeWindowWrite();
}

void Presentation::storeWindowWrite()
{
    if (!windowWritten_) return;
    const WindowWritten written = *windowWritten_;
    windowWritten_.reset();
    auto it = pictures_.find(written.window);
    if (it == pictures_.end() || !it->second) return;
    const PixelView from = written.staged ? it->second->staged() : it->second->shown();
    if (!from.bits || from.width != written.rect.width() || from.height != written.rect.height())
        return;
    copy_pixels(written.memory, written.rect, written.rect, from, {0, 0, from.width, from.height});
}

bool Presentation::flipPending()
{
    catchUp();
    return flips_.pending(scannedRefresh_);
}

void Presentation::waitForFlip()
{
    if (!flipPending()) return;
    const std::int64_t shows = clock_.startOf(*flips_.showsAt());
    waitUntil(lockedToFrames_ && !driven_ ? shows + kFrameDueMicros : shows);
    // The clock may have been set back by a rate change: never wait forever.
    if (flipPending()) {
        flips_.clear();
        if (pendingSource_) source_ = pendingSource_;
        pendingSource_.reset();
        showsFlip_ = true;
        markAllChanged();
    }
}

void Presentation::flip(const ScanSource& front, unsigned interval)
{
    catchUp();
    storeWindowWrite();
    if (interval == 0) {
        flips_.clear();
        pendingSource_.reset();
        source_ = front;
        showsFlip_ = true;
        markAllChanged();
        if (front.window) pictureFor(front.window);
        scanOut(false);
        if (source_ && source_->window)
            if (WindowPicture* picture = livePicture(source_->window)) picture->queueDraw();
        return;
    }
    flips_.schedule(scannedRefresh_, interval);
    pendingSource_ = front;
    if (front.window) pictureFor(front.window);
    armTick();
}

void Presentation::waitForVerticalBlank(bool toItsEnd, std::uint32_t lines)
{
    catchUp();
    const std::uint64_t next = scannedRefresh_ + 1;
    waitUntil(toItsEnd ? clock_.blankEndOf(next, lines) : clock_.startOf(next));
}

std::uint32_t Presentation::scanLine(std::uint32_t lines, bool* inBlank)
{
    catchUp();
    return clock_.scanLine(now(), lines, inBlank);
}

// ---------------------------------------------------------------------------
// Full-screen

void Presentation::enterFullscreen(HWND window)
{
    if (window == fullscreenWindow()) return;
    storeWindowWrite();
    fullscreen_.reset();
    fullscreen_ = display_.enterFullscreen(window);
}

void Presentation::leaveFullscreen() { fullscreen_.reset(); }

HWND Presentation::fullscreenWindow() const
{
    return fullscreen_ ? fullscreen_->window() : nullptr;
}

}  // namespace orva_ddraw

// Fault injection, call recording and state read-back for tests.
#include "ddraw_private.h"
#include "entry_points.h"
#include "fault_list.h"
#include "headless_display.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace orva_ddraw {

namespace {

// How many calls stay readable; older ones are overwritten, so a long run does not grow without
// end.
constexpr std::size_t kKeptCalls = 4096;

// Indexed by fault kind, as is kFaultResults below, so both tables must follow the order of the
// enumeration. Kind 0 is no fault and has no name.
const char* const kFaultNames[ORVA_DDRAW_FAULT_COUNT] = {
    nullptr,
    "directdrawcreate",
    "queryinterface",
    "setcooperativelevel",
    "setdisplaymode",
    "createsurface",
    "createclipper",
    "createpalette",
    "lock",
    "flip",
    "blt",
};

// What an injected failure of each kind returns.
const HRESULT kFaultResults[ORVA_DDRAW_FAULT_COUNT] = {
    DD_OK,
    DDERR_NODIRECTDRAWHW,
    E_NOINTERFACE,
    DDERR_EXCLUSIVEMODEALREADYSET,
    DDERR_UNSUPPORTEDMODE,
    DDERR_OUTOFMEMORY,
    DDERR_OUTOFMEMORY,
    DDERR_OUTOFMEMORY,
    DDERR_SURFACELOST,
    DDERR_SURFACELOST,
    DDERR_SURFACELOST,
};

// Indexed by the method number of a recorded call, so a new method needs its name at the matching
// place.
const char* const kMethodNames[] = {
    nullptr,
    "DirectDrawCreate",
    "QueryInterface",
    "AddRef",
    "Release",
    "EnumDisplayModes",
    "SetCooperativeLevel",
    "SetDisplayMode",
    "CreateSurface",
    "CreateClipper",
    "CreatePalette",
    "SetHWnd",
    "SetClipper",
    "SetPalette",
    "GetPalette",
    "GetEntries",
    "SetEntries",
    "GetSurfaceDesc",
    "Lock",
    "Unlock",
    "GetAttachedSurface",
    "Flip",
    "Blt",
};

// One instance serves the whole library. It has no lock of its own; the exported functions that
// use it take LayerLock first.
struct HookState {
    bool environmentRead = false;
    // Calls left until the failure, per kind: 0 means none is due, 1 fails the next call, 3 the
    // third from now.
    int pendingFault[ORVA_DDRAW_FAULT_COUNT] = {};
    bool recording = false;
    std::vector<OrvaDDrawCall> calls;  // ring of kKeptCalls
    // Counts the calls recorded since the last clear, including overwritten ones, so it can exceed
    // calls.size().
    std::size_t callCount = 0;
    std::FILE* trace = nullptr;
    int live[4] = {};
    unsigned long presented = 0;
    unsigned long painted = 0;
    bool fullscreenActive = false;
    bool clockDriven = false;
    std::vector<const Device*> devices;  // of live DirectDraw objects, oldest first
    DisplayMode headless{1280, 1024, 32, 60};
};

// Gives the state without reading the environment. Code that depends on faults or recording must
// go through configured() instead.
HookState& hooks()
{
    static HookState state;
    return state;
}

// A refused entry is said on stderr and injects nothing; the rest still do.
void parse_fail_list(HookState& s, const char* text)
{
    FaultList list = parse_fault_list(text, kFaultNames);
    // When a kind is listed twice, the later count replaces the earlier one.
    for (const FaultRequest& fault : list.faults) s.pendingFault[fault.kind] = fault.count;
    for (const std::string& error : list.errors)
        std::fprintf(stderr, "libddraw: ORVA_DDRAW_FAIL entry %s; it is ignored\n", error.c_str());
}

// Appends to a regular file only, created for this user alone when missing;
// a symbolic link at the path (into another user's place, say) is refused.
std::FILE* open_trace_file(const char* path)
{
    // O_NONBLOCK keeps the open from hanging on a named pipe without a reader, and O_APPEND adds
    // to what earlier runs wrote.
    int fd =
        ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    struct stat info;
    // The check is made on the open descriptor rather than the path, so it concerns the very file
    // that will be written.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "a");
    // A successful fdopen takes over the descriptor; only on failure is it still ours to close.
    if (!file) ::close(fd);
    return file;
}

// Reads the environment on the first call only, so faults and settings a test makes later are not
// overwritten by it.
HookState& configured()
{
    HookState& s = hooks();
    if (!s.environmentRead) {
        s.environmentRead = true;
        if (const char* fail = std::getenv("ORVA_DDRAW_FAIL")) parse_fail_list(s, fail);
        if (const char* path = std::getenv("ORVA_DDRAW_TRACE"); path && *path) {
            s.trace = open_trace_file(path);
            // A trace needs recording on; a path that cannot be opened leaves both off.
            if (s.trace) s.recording = true;
        }
    }
    return s;
}

void write_trace(std::FILE* out, const OrvaDDrawCall& c)
{
    const char* name = orva_ddraw_test_method_name(c.method);
    std::fprintf(out, "%s object=%p arg=%p flags=0x%lx v=%lu,%lu,%lu,%lu,%lu", name ? name : "?",
                 c.object, c.argument, (unsigned long)c.flags, (unsigned long)c.values[0],
                 (unsigned long)c.values[1], (unsigned long)c.values[2], (unsigned long)c.values[3],
                 (unsigned long)c.values[4]);
    if (c.hasDestRect)
        std::fprintf(out, " dest=%ld,%ld,%ld,%ld", (long)c.destRect.left, (long)c.destRect.top,
                     (long)c.destRect.right, (long)c.destRect.bottom);
    if (c.hasSourceRect)
        std::fprintf(out, " src=%ld,%ld,%ld,%ld", (long)c.sourceRect.left, (long)c.sourceRect.top,
                     (long)c.sourceRect.right, (long)c.sourceRect.bottom);
    // The cast to 32 bits comes first because HRESULT is signed: E_NOINTERFACE would otherwise
    // print as 0xffffffff80004002 where long has 64 bits.
    std::fprintf(out, " hr=0x%08lx\n", (unsigned long)(std::uint32_t)c.result);
    // Flushed after every line, so the trace is complete up to the last call even if the program
    // then crashes.
    std::fflush(out);
}

}  // namespace

// Counts down and fails exactly once. With 3 pending, two calls leave 2 and then 1 and return
// DD_OK; the third reaches 0 and returns the kind's error. After that the count stays at 0 and
// calls pass again.
HRESULT take_due_fault(OrvaDDrawFault kind)
{
    int& pending = configured().pendingFault[kind];
    if (pending <= 0 || --pending != 0) return DD_OK;
    return kFaultResults[kind];
}

// Fills the vector up to kKeptCalls and then overwrites the oldest entry: call index 4096 goes to
// slot 0, 4097 to slot 1.
void record(const OrvaDDrawCall& call)
{
    HookState& s = configured();
    if (!s.recording) return;
    if (s.calls.size() < kKeptCalls)
        s.calls.push_back(call);
    else
        s.calls[s.callCount % kKeptCalls] = call;
    // Raised after storing, because the slot is computed from the count before this call.
    ++s.callCount;
    if (s.trace) write_trace(s.trace, call);
}

void count_live(LiveKind kind, int delta) { hooks().live[int(kind)] += delta; }
void count_presented() { ++hooks().presented; }
void count_painted() { ++hooks().painted; }
void set_fullscreen_active(bool active) { hooks().fullscreenActive = active; }
void remember_device(const Device* device) { hooks().devices.push_back(device); }
bool clock_driven_by_test() { return hooks().clockDriven; }
void set_clock_driven_by_test(bool driven) { hooks().clockDriven = driven; }

// Must be called before a remembered device is destroyed, as the state read-back follows the last
// pointer in the list. An unknown device is ignored.
void forget_device(const Device* device)
{
    auto& devices = hooks().devices;
    for (auto it = devices.begin(); it != devices.end(); ++it)
        if (*it == device) {
            devices.erase(it);
            break;
        }
}

DisplayMode headless_desktop() { return hooks().headless; }

}  // namespace orva_ddraw

using namespace orva_ddraw;

extern "C" {

// Makes the nth call of this kind from now fail, replacing a count still pending. Zero or a
// negative n cancels it, and an unknown kind is ignored.
void orva_ddraw_fail_nth(int kind, int n)
{
    LayerLock lock;
    if (kind <= 0 || kind >= ORVA_DDRAW_FAULT_COUNT) return;
    configured().pendingFault[kind] = n > 0 ? n : 0;
}

void orva_ddraw_fail_reset(void)
{
    LayerLock lock;
    HookState& s = configured();
    // Also cancels faults that came from ORVA_DDRAW_FAIL; the environment is not read again.
    for (int& pending : s.pendingFault) pending = 0;
}

const char* orva_ddraw_fault_name(int kind)
{
    LayerLock lock;
    if (kind <= 0 || kind >= ORVA_DDRAW_FAULT_COUNT) return nullptr;
    return kFaultNames[kind];
}

// Starts from an empty list whether recording goes on or off. An open trace keeps recording on
// even when the test turns it off, since the trace is written from the same place.
void orva_ddraw_test_record_calls(BOOL on)
{
    LayerLock lock;
    HookState& s = configured();
    s.recording = on != 0 || s.trace != nullptr;
    orva_ddraw_test_clear_calls();
}

void orva_ddraw_test_clear_calls(void)
{
    LayerLock lock;
    HookState& s = configured();
    s.calls.clear();
    s.callCount = 0;
}

size_t orva_ddraw_test_call_count(void)
{
    LayerLock lock;
    return configured().callCount;
}

// The index counts from the last clear, not from the oldest call kept. After 5000 calls, 904 to
// 4999 can be read: 5000 - 904 is 4096, which still fits, while 903 is refused as overwritten.
// Index 4999 is found in slot 903.
BOOL orva_ddraw_test_get_call(size_t index, OrvaDDrawCall* out)
{
    LayerLock lock;
    HookState& s = configured();
    if (!out || index >= s.callCount || s.callCount - index > s.calls.size()) return FALSE;
    *out = s.calls.size() < kKeptCalls ? s.calls[index] : s.calls[index % kKeptCalls];
    return TRUE;
}

const char* orva_ddraw_test_method_name(int method)
{
    LayerLock lock;
    // The upper bound comes from the table itself, so it follows when names are added.
    if (method <= 0 || method >= int(sizeof kMethodNames / sizeof kMethodNames[0])) return nullptr;
    return kMethodNames[method];
}

// Takes a snapshot under the lock. Everything is zeroed first, so without a device or a set mode
// those fields read as zero.
void orva_ddraw_test_get_state(OrvaDDrawState* out)
{
    LayerLock lock;
    if (!out) return;
    HookState& s = hooks();
    std::memset(out, 0, sizeof *out);
    out->directDrawObjects = s.live[int(LiveKind::DirectDraw)];
    out->surfaces = s.live[int(LiveKind::Surface)];
    out->palettes = s.live[int(LiveKind::Palette)];
    out->clippers = s.live[int(LiveKind::Clipper)];
    if (!s.devices.empty()) {
        // With several devices alive, the one made last is described.
        const Device* d = s.devices.back();
        out->cooperativeFlags = d->cooperativeFlags;
        out->cooperativeWindow = d->window;
        out->exclusive = d->exclusive();
        if (d->mode) {
            out->displayModeSet = TRUE;
            out->modeWidth = d->mode->width;
            out->modeHeight = d->mode->height;
            out->modeBpp = d->mode->bpp;
            out->modeRefreshRate = d->mode->refreshRate;
        }
    }
    out->framesPresented = s.presented;
    out->framesPainted = s.painted;
    out->fullscreenWindowActive = s.fullscreenActive;
}

void orva_ddraw_test_set_headless_desktop(DWORD width, DWORD height, DWORD refreshRate)
{
    LayerLock lock;
    // The colour depth stays fixed at 32 bits; only size and refresh rate are the test's to
    // choose.
    hooks().headless = {width, height, 32, refreshRate};
}

void orva_ddraw_test_add_headless_window(HWND window)
{
    LayerLock lock;
    add_headless_window(window);
}
void orva_ddraw_test_remove_headless_window(HWND window) { remove_headless_window(window); }

}  // extern "C"

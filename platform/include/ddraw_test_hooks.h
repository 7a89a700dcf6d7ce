// Test-only controls of the software DirectDraw (libddraw.so): make chosen
// calls fail, record the calls callers make, and read the session state.
// Everything here is off until a test turns it on; a program never needs it.
//
// In-process tests call the functions (they are exported by libddraw.so).
// Tests that run a whole program set environment variables instead, read
// once when the library first needs them:
//   ORVA_DDRAW_FAIL="createsurface:2,lock:1"   the 2nd CreateSurface and the
//       1st Lock from start-up fail (names: see orva_ddraw_fault_name below:
//       directdrawcreate, queryinterface, setcooperativelevel, setdisplaymode,
//       createsurface, createclipper, createpalette, lock, flip, blt). A
//       count is a plain decimal from 1 to 2147483647; an entry that is not
//       exactly name:count is said on stderr and turns nothing on.
//   ORVA_DDRAW_TRACE=/path/file   appends one text line per recorded call:
//       "<Method> object=<p> arg=<p> flags=0x<hex> v=<v0>,<v1>,<v2>,<v3>,<v4>
//        dest=<l>,<t>,<r>,<b> src=<l>,<t>,<r>,<b> hr=0x<hex>"
//       (dest/src only when a rectangle was passed)
#pragma once

#include <ddraw.h>

#include <cstddef>

extern "C" {

// ---- Fault injection ------------------------------------------------------

enum OrvaDDrawFault {
    ORVA_DDRAW_FAULT_DIRECTDRAWCREATE = 1,  // fails with DDERR_NODIRECTDRAWHW
    ORVA_DDRAW_FAULT_QUERYINTERFACE,        // IDirectDraw(2)::QueryInterface, E_NOINTERFACE
    ORVA_DDRAW_FAULT_SETCOOPERATIVELEVEL,   // DDERR_EXCLUSIVEMODEALREADYSET
    ORVA_DDRAW_FAULT_SETDISPLAYMODE,        // DDERR_UNSUPPORTEDMODE
    ORVA_DDRAW_FAULT_CREATESURFACE,         // DDERR_OUTOFMEMORY
    ORVA_DDRAW_FAULT_CREATECLIPPER,         // DDERR_OUTOFMEMORY
    ORVA_DDRAW_FAULT_CREATEPALETTE,         // DDERR_OUTOFMEMORY
    ORVA_DDRAW_FAULT_LOCK,                  // DDERR_SURFACELOST
    ORVA_DDRAW_FAULT_FLIP,                  // DDERR_SURFACELOST
    ORVA_DDRAW_FAULT_BLT,                   // DDERR_SURFACELOST
    ORVA_DDRAW_FAULT_COUNT
};

// From now on, the nth call (1 = the next one) of this kind fails with the
// code above, writes null to its out pointer (CreateSurface leaves it as it
// was, as its other failures do) and changes nothing. n = 0 turns the kind
// off again. Each kind holds one pending failure. A call its method refuses
// for what it was passed still gets its own error and is not counted
// (SetCooperativeLevel and SetDisplayMode count every call).
ORVA_DDRAW_EXPORT void orva_ddraw_fail_nth(int kind, int n);
// Turns every pending failure off.
ORVA_DDRAW_EXPORT void orva_ddraw_fail_reset(void);
// The lower-case name of a kind as ORVA_DDRAW_FAIL spells it; null if unknown.
ORVA_DDRAW_EXPORT const char* orva_ddraw_fault_name(int kind);

// ---- Call recording -------------------------------------------------------

enum OrvaDDrawMethod {
    ORVA_DDRAW_CALL_DIRECTDRAWCREATE = 1,  // argument: the object created
    ORVA_DDRAW_CALL_QUERYINTERFACE,        // argument: interface returned; v[0..3]: IID
    ORVA_DDRAW_CALL_ADDREF,                // v[0]: count after
    ORVA_DDRAW_CALL_RELEASE,               // v[0]: count after
    ORVA_DDRAW_CALL_ENUMDISPLAYMODES,      // flags; v[0]: callbacks made
    ORVA_DDRAW_CALL_SETCOOPERATIVELEVEL,   // argument: window; flags
    ORVA_DDRAW_CALL_SETDISPLAYMODE,        // v: width, height, bpp, rate, flags
    ORVA_DDRAW_CALL_CREATESURFACE,         // argument: surface; desc: as passed
    ORVA_DDRAW_CALL_CREATECLIPPER,         // argument: clipper; flags
    ORVA_DDRAW_CALL_CREATEPALETTE,         // argument: palette; flags
    ORVA_DDRAW_CALL_SETHWND,               // object: clipper; argument: window; flags
    ORVA_DDRAW_CALL_SETCLIPPER,            // argument: clipper
    ORVA_DDRAW_CALL_SETPALETTE,            // argument: palette
    ORVA_DDRAW_CALL_GETPALETTE,            // argument: palette returned
    ORVA_DDRAW_CALL_GETENTRIES,            // object: palette; flags; v: start, count
    ORVA_DDRAW_CALL_SETENTRIES,            // object: palette; flags; v: start, count
    ORVA_DDRAW_CALL_GETSURFACEDESC,        // desc: as returned
    ORVA_DDRAW_CALL_LOCK,                  // flags; dest: the rectangle if one was given
    ORVA_DDRAW_CALL_UNLOCK,                // argument: the pointer passed
    ORVA_DDRAW_CALL_GETATTACHEDSURFACE,    // argument: surface returned; v[0]: caps asked
    ORVA_DDRAW_CALL_FLIP,                  // argument: override surface; flags
    ORVA_DDRAW_CALL_BLT,                   // argument: source; flags; dest, src rectangles
};

struct OrvaDDrawCall {
    int method;            // OrvaDDrawMethod
    const void* object;    // the interface pointer the call was made on
    const void* argument;  // the other object of the call (see the method)
    DWORD flags;
    DWORD values[5];
    BOOL hasDestRect;
    RECT destRect;
    BOOL hasSourceRect;
    RECT sourceRect;
    DDSURFACEDESC desc;  // CreateSurface / GetSurfaceDesc
    HRESULT result;
};

// Recording is off by default; turning it on clears the record. The record
// keeps the newest 4096 calls.
ORVA_DDRAW_EXPORT void orva_ddraw_test_record_calls(BOOL on);
ORVA_DDRAW_EXPORT void orva_ddraw_test_clear_calls(void);
// Calls recorded since the last clear, including those no longer kept.
ORVA_DDRAW_EXPORT size_t orva_ddraw_test_call_count(void);
// Call number index (0 = first since the clear); FALSE when not kept.
ORVA_DDRAW_EXPORT BOOL orva_ddraw_test_get_call(size_t index, OrvaDDrawCall* out);
// The text of a method as the trace file writes it ("CreateSurface").
ORVA_DDRAW_EXPORT const char* orva_ddraw_test_method_name(int method);

// ---- State ----------------------------------------------------------------

struct OrvaDDrawState {
    // Live objects of each kind in the process.
    int directDrawObjects;
    int surfaces;
    int palettes;
    int clippers;
    // The newest DirectDraw object still alive (zero when none).
    DWORD cooperativeFlags;
    HWND cooperativeWindow;
    BOOL exclusive;
    BOOL displayModeSet;  // SetDisplayMode succeeded and has not been undone
    DWORD modeWidth, modeHeight, modeBpp, modeRefreshRate;
    // Presentation, counted over the whole process.
    unsigned long framesPresented;  // pictures scanned out into a window at a refresh
    unsigned long framesPainted;    // times a window painted its picture
    BOOL fullscreenWindowActive;    // a window is held full-screen now
};
ORVA_DDRAW_EXPORT void orva_ddraw_test_get_state(OrvaDDrawState* out);

// ---- Scan-out clock ------------------------------------------------------

// Off by default: refreshes follow the real time at the mode's rate. Driven,
// the clock of every DirectDraw object stands still until the test lets
// refreshes pass, so what each refresh shows is exact. A wait for a refresh
// (Flip with DDFLIP_WAIT on a pending flip, WaitForVerticalBlank) then lets
// the refreshes it waits for pass at once. Each refresh that passes scans the
// front buffer out into the window's picture and queues a redraw, which the
// test's event loop paints.
ORVA_DDRAW_EXPORT void orva_ddraw_test_drive_clock(BOOL driven);
ORVA_DDRAW_EXPORT void orva_ddraw_test_pass_refreshes(unsigned count);
// The refresh in progress on the newest display, counted from its start.
ORVA_DDRAW_EXPORT unsigned long orva_ddraw_test_refresh(void);

// The desktop assumed when no display is open (default 1280x1024 at 60 Hz).
ORVA_DDRAW_EXPORT void orva_ddraw_test_set_headless_desktop(DWORD width, DWORD height,
                                                            DWORD refreshRate);

// Without a display there are no toolkit windows for SetCooperativeLevel and
// SetHWnd to accept; this declares a token handle a window until removed.
// It has no effect while a display is open.
ORVA_DDRAW_EXPORT void orva_ddraw_test_add_headless_window(HWND window);
ORVA_DDRAW_EXPORT void orva_ddraw_test_remove_headless_window(HWND window);

}  // extern "C"

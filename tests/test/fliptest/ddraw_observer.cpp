/*
 * Turns the DirectDraw library's log of recorded calls into lists per method and counts of held
 * references, and passes faults to its hooks. ResetObservations switches recording on and empties
 * the log, so it comes before the calls to be observed. Observed replays the whole log each time
 * and keeps nothing between calls.
 */
#include "ddraw_observer.h"

#include <ddraw_test_hooks.h>

#include <map>

void ResetObservations()
{
    orva_ddraw_test_record_calls(TRUE);
    orva_ddraw_test_clear_calls();
}

ObservedCalls Observed()
{
    ObservedCalls calls;
    // References held per object address, rebuilt in log order.
    std::map<const void*, int> lookups, palettes;
    const auto held = [](const std::map<const void*, int>& references) {
        int sum = 0;
        for (const auto& [object, count] : references) sum += count;
        return sum;
    };
    const std::size_t count = orva_ddraw_test_call_count();
    for (std::size_t i = 0; i < count; ++i) {
        OrvaDDrawCall call;
        if (!orva_ddraw_test_get_call(i, &call)) continue;
        const bool ok = SUCCEEDED(call.result);
        switch (call.method) {
        case ORVA_DDRAW_CALL_GETATTACHEDSURFACE:
        case ORVA_DDRAW_CALL_GETPALETTE:
            // Only a lookup that succeeded and returned an object gave the caller a reference to
            // release.
            if (ok && call.argument) ++lookups[call.argument];
            break;
        case ORVA_DDRAW_CALL_RELEASE:
            // Testing count first keeps operator[] from adding an entry for an untracked object.
            // The count stops at zero: two lookups of one surface and one Release leave 1.
            if (lookups.count(call.object) && lookups[call.object] > 0) --lookups[call.object];
            if (palettes.count(call.object) && palettes[call.object] > 0) --palettes[call.object];
            break;
        case ORVA_DDRAW_CALL_CREATESURFACE:
            // Requests are listed whatever their result, so a failed creation appears here too.
            calls.surfaces.push_back({call.desc.dwFlags, call.desc.ddsCaps.dwCaps,
                                      call.desc.dwBackBufferCount, call.desc.dwWidth,
                                      call.desc.dwHeight});
            break;
        case ORVA_DDRAW_CALL_SETCOOPERATIVELEVEL:
            calls.cooperative.push_back(
                {static_cast<HWND>(const_cast<void*>(call.argument)), call.flags});
            break;
        case ORVA_DDRAW_CALL_SETDISPLAYMODE:
            calls.modes.push_back(
                {call.values[0], call.values[1], call.values[2], call.values[3], call.values[4]});
            break;
        case ORVA_DDRAW_CALL_CREATEPALETTE:
            calls.paletteFlags.push_back(call.flags);
            if (ok && call.argument) ++palettes[call.argument];
            break;
        case ORVA_DDRAW_CALL_SETHWND:
            calls.clipperWindows.push_back(static_cast<HWND>(const_cast<void*>(call.argument)));
            break;
        case ORVA_DDRAW_CALL_FLIP:
            calls.flipFlags.push_back(call.flags);
            // Adds up over presents: two lookups held at one flip and one at the next give 3.
            calls.lookupsHeldAtPresent += held(lookups);
            break;
        case ORVA_DDRAW_CALL_BLT:
            calls.blits.push_back({call.destRect, call.sourceRect, call.flags});
            calls.lookupsHeldAtPresent += held(lookups);
            break;
        case ORVA_DDRAW_CALL_LOCK: ++calls.locks; break;
        default: break;
        }
    }
    // Taken after the last call, so a palette released anywhere in the log no longer counts.
    calls.palettesHeld = held(palettes);
    return calls;
}

void InjectFault(Fault fault, int nth)
{
    int kind = 0;
    switch (fault) {
    case Fault::DirectDrawCreate: kind = ORVA_DDRAW_FAULT_DIRECTDRAWCREATE; break;
    case Fault::QueryInterface: kind = ORVA_DDRAW_FAULT_QUERYINTERFACE; break;
    case Fault::CreateSurface: kind = ORVA_DDRAW_FAULT_CREATESURFACE; break;
    case Fault::CreateClipper: kind = ORVA_DDRAW_FAULT_CREATECLIPPER; break;
    case Fault::CreatePalette: kind = ORVA_DDRAW_FAULT_CREATEPALETTE; break;
    case Fault::Lock: kind = ORVA_DDRAW_FAULT_LOCK; break;
    case Fault::SetDisplayMode: kind = ORVA_DDRAW_FAULT_SETDISPLAYMODE; break;
    }
    orva_ddraw_fail_nth(kind, nth);
}

void ClearFaults() { orva_ddraw_fail_reset(); }

// Reads the library's current state instead of the log, so it does not depend on what was
// recorded.
int LiveDirectDrawObjects()
{
    OrvaDDrawState state;
    orva_ddraw_test_get_state(&state);
    return state.directDrawObjects + state.surfaces + state.palettes + state.clippers;
}

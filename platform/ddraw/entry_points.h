// How a program's call the tests observe (OrvaDDrawMethod) enters the
// layer's COM objects; the other calls only take the LayerLock. The entry
// holds the layer lock for the whole call, and the call is recorded as it
// returns, by whatever path, with its result; nested calls it makes are
// recorded before it. A call a test can make fail
// (OrvaDDrawFault) fails only once the method's own checks of what it was
// passed have passed: a call with bad arguments still gets its documented
// error and does not count towards the nth.
//
// A recorded method is a thin public entry beside its body, which knows
// nothing of the record:
//
//     HRESULT Surface::Flip(LPDIRECTDRAWSURFACE target, DWORD flags)
//     {
//         RecordedEntry call(ORVA_DDRAW_CALL_FLIP, this);
//         call->argument = target;
//         call->flags = flags;
//         return call.run({ORVA_DDRAW_FAULT_FLIP, flip_call_error(flags)},
//                         [&] { return flip(target, flags); });
//     }
//
// where flip_call_error is the first check of the body too. What the body
// gives back (an object made, a description filled) is added to the record
// after run returns.
#pragma once

#include "ddraw_private.h"

namespace orva_ddraw {

// The record and the pending failures (test_hooks.cpp).
void record(const OrvaDDrawCall& call);
// The failure of this kind due now, counted off; DD_OK when none is.
HRESULT take_due_fault(OrvaDDrawFault kind);

// Where a call may be made to fail: its kind, and what the method's checks
// before the failure point say of this call (DD_OK: they pass).
struct FaultPoint {
    OrvaDDrawFault kind;
    HRESULT callError;
};

class RecordedEntry {
public:
    RecordedEntry(OrvaDDrawMethod method, const void* object);
    ~RecordedEntry();
    RecordedEntry(const RecordedEntry&) = delete;
    RecordedEntry& operator=(const RecordedEntry&) = delete;

    OrvaDDrawCall* operator->() { return &call_; }
    void keepDestRect(const RECT* rect);
    void keepSourceRect(const RECT* rect);

    template <class Body>
    HRESULT run(Body body)
    {
        return call_.result = body();
    }
    // An injected failure changes nothing; clearOut writes null to what the
    // call would have given back.
    template <class ClearOut, class Body>
    HRESULT run(FaultPoint fault, ClearOut clearOut, Body body)
    {
        if (fault.callError == DD_OK)
            if (HRESULT injected = take_due_fault(fault.kind); injected != DD_OK) {
                clearOut();
                return call_.result = injected;
            }
        return run(body);
    }
    template <class Body>
    HRESULT run(FaultPoint fault, Body body)
    {
        return run(
            fault, [] {}, body);
    }

private:
    LayerLock lock_;
    OrvaDDrawCall call_;
};

// A reference taken or dropped through a public AddRef or Release, recorded
// under the object's interface pointer; the caller holds the layer lock.
// counted_release is true when the last reference went and the caller must
// free the object.
ULONG counted_add_ref(RefCount& ref, const void* object);
bool counted_release(RefCount& ref, const void* object, ULONG& count);

// An enumeration's callback that counts the calls it passes on into count.
class CountedModeCallback {
public:
    CountedModeCallback(LPDDENUMMODESCALLBACK callback, LPVOID context, DWORD& count)
        : callback_(callback), context_(context), count_(count)
    {
    }
    // Null when the caller passed no callback, for the method to refuse.
    LPDDENUMMODESCALLBACK callback() const { return callback_ ? &forward : nullptr; }
    LPVOID context() { return this; }

private:
    static HRESULT WINAPI forward(LPDDSURFACEDESC desc, LPVOID self);

    LPDDENUMMODESCALLBACK callback_;
    LPVOID context_;
    DWORD& count_;
};

}  // namespace orva_ddraw

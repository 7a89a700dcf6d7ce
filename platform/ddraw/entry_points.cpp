/*
 * Keeps one zeroed record per observed call, filled while the call runs and passed to record by
 * the destructor; the reference-count helpers make such a record of their own.
 */
#include "entry_points.h"

#include <cstring>

namespace orva_ddraw {

RecordedEntry::RecordedEntry(OrvaDDrawMethod method, const void* object)
{
    std::memset(&call_, 0, sizeof call_);
    call_.method = method;
    call_.object = object;
}

// Runs before the member lock_ is destroyed, so record is called with the layer lock still held.
RecordedEntry::~RecordedEntry() { record(call_); }

void RecordedEntry::keepDestRect(const RECT* rect)
{
    if (!rect) return;
    call_.hasDestRect = TRUE;
    call_.destRect = *rect;
}

void RecordedEntry::keepSourceRect(const RECT* rect)
{
    if (!rect) return;
    call_.hasSourceRect = TRUE;
    call_.sourceRect = *rect;
}

ULONG counted_add_ref(RefCount& ref, const void* object)
{
    ULONG count = ref.add();
    RecordedEntry call(ORVA_DDRAW_CALL_ADDREF, object);
    call->values[0] = count;
    return count;
}

bool counted_release(RefCount& ref, const void* object, ULONG& count)
{
    bool gone = ref.release(count);
    RecordedEntry call(ORVA_DDRAW_CALL_RELEASE, object);
    call->values[0] = count;
    return gone;
}

HRESULT WINAPI CountedModeCallback::forward(LPDDSURFACEDESC desc, LPVOID self)
{
    auto* counted = static_cast<CountedModeCallback*>(self);
    // Counted before passing on, so a mode at which the program cancels is included.
    ++counted->count_;
    return counted->callback_(desc, counted->context_);
}

}  // namespace orva_ddraw

// orva_create_dib_over_memory: a DIB section whose bits are the caller's.
#include <cstdint>

#include "gdi_objects.h"
#include "win32/gdi_memory_bitmap.h"

using namespace orva::gdi;

// The bitmap borrows bits and does not free them, so the caller must keep that memory valid for as
// long as the bitmap lives.
HBITMAP WINAPI orva_create_dib_over_memory(const BITMAPINFO* info, void* bits, LONG pitch)
{
    if (info == nullptr || bits == nullptr || pitch <= 0 || pitch % 4 != 0 ||
        reinterpret_cast<std::uintptr_t>(bits) % 4 != 0)
        return nullptr;
    auto layout = dib_layout_from(*info);
    if (!layout || static_cast<std::size_t>(pitch) < layout->stride) return nullptr;
    // The caller's pitch replaces the computed stride: 3 pixels at 24 bits need 12, so 16 is taken
    // and 8 refused.
    layout->stride = static_cast<std::size_t>(pitch);
    layout->imageSize = layout->stride * static_cast<std::size_t>(layout->height);
    auto lock = lock_objects();
    auto bitmap = make_dib_section(*layout, false, static_cast<std::uint8_t*>(bits));
    if (!bitmap) return nullptr;
    register_object(bitmap.get());
    return handle_of<HBITMAP>(bitmap.release());
}

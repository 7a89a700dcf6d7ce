// The way the drawing calls reach a DC and the pixels of its bitmap.
#pragma once

#include <cstdint>

#include "gdi_objects.h"

namespace orva::gdi {

// The bits of bitmap, ready to be read or written: whatever is still owed to
// them is settled first, so every drawing call reaches pixels through here.
// Callers hold lock_objects().
std::uint8_t* bitmap_bits(Bitmap& bitmap);

// The first byte of picture row y (0 at the top) of bits laid out as layout.
inline std::uint8_t* picture_row(std::uint8_t* bits, const DibLayout& layout, int y)
{
    const int memoryRow = layout.topDown ? y : layout.height - 1 - y;
    return bits + std::size_t(memoryRow) * layout.stride;
}
inline const std::uint8_t* picture_row(const std::uint8_t* bits, const DibLayout& layout, int y)
{
    return picture_row(const_cast<std::uint8_t*>(bits), layout, y);
}

// A live DC of any kind, or a memory DC with its bitmap; null otherwise.
// Callers hold lock_objects().
DeviceContext* find_device_context(HDC handle);
DeviceContext* find_memory_dc(HDC handle);

}  // namespace orva::gdi

#include "bitmap_access.h"

namespace orva::gdi {

std::uint8_t* bitmap_bits(Bitmap& bitmap)
{
    resolve_pending(bitmap);
    return bitmap.bits;
}

DeviceContext* find_device_context(HDC handle)
{
    return find_object<DeviceContext>(handle, ObjectKind::DeviceContext);
}

DeviceContext* find_memory_dc(HDC handle)
{
    DeviceContext* dc = find_device_context(handle);
    // Window DCs are not drawn into: windows get their pictures from DirectDraw.
    return dc != nullptr && dc->memory && dc->bitmap != nullptr ? dc : nullptr;
}

}  // namespace orva::gdi

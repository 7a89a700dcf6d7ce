// FillRect into the DIB section selected into a memory DC.
#include <pixman.h>

#include <algorithm>

#include "gdi_objects.h"

using namespace orva::gdi;

namespace {

bool FillRows(Bitmap& bitmap, int x, int y, int width, int height, COLORREF color)
{
    const DibLayout& layout = bitmap.layout;
    auto* words = reinterpret_cast<uint32_t*>(bitmap.bits);
    const int strideWords = static_cast<int>(layout.stride / 4);
    switch (layout.bitCount) {
    case 8:
        return pixman_fill(words, strideWords, 8, x, y, width, height, bitmap.matcher->Match(color));
    case 16:
    case 32:
        return pixman_fill(words, strideWords, static_cast<int>(layout.bitCount), x, y, width,
                           height, EncodeColor(layout, color));
    case 24: {
        const pixman_color_t solid = {static_cast<uint16_t>(GetRValue(color) * 0x101),
                                      static_cast<uint16_t>(GetGValue(color) * 0x101),
                                      static_cast<uint16_t>(GetBValue(color) * 0x101), 0xFFFF};
        const pixman_box32_t box = {x, y, x + width, y + height};
        return pixman_image_fill_boxes(PIXMAN_OP_SRC, bitmap.image, &solid, 1, &box);
    }
    default:
        return false;
    }
}

}  // namespace

int WINAPI FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle)
{
    if (rect == nullptr) return 0;
    auto lock = LockObjects();
    auto* dc = Find<DeviceContext>(handle, ObjectKind::DeviceContext);
    auto* brush = Find<Brush>(brushHandle, ObjectKind::Brush);
    // Only memory DCs are drawn into here; windows get their pictures from DirectDraw.
    if (dc == nullptr || brush == nullptr || !dc->memory) return 0;
    Bitmap& bitmap = *dc->bitmap;
    const DibLayout& layout = bitmap.layout;

    const LONG left = std::max<LONG>(rect->left, 0);
    const LONG top = std::max<LONG>(rect->top, 0);
    const LONG right = std::min<LONG>(rect->right, layout.width);
    const LONG bottom = std::min<LONG>(rect->bottom, layout.height);
    if (left >= right || top >= bottom) return 1;  // nothing inside: nothing changes

    // In a bottom-up DIB picture row 0 is the last row in memory.
    const LONG firstRow = layout.topDown ? top : layout.height - bottom;
    return FillRows(bitmap, left, firstRow, right - left, bottom - top, brush->color) ? 1 : 0;
}

// FillRect into the DIB section selected into a memory DC.
#include <pixman.h>

#include <algorithm>
#include <cstring>

#include "gdi_objects.h"

using namespace orva::gdi;

namespace {

// Below this many pixels per row, pixman's per-row set-up costs more than the
// stores themselves; the flip test fills one-pixel columns by the thousand.
constexpr int kNarrowFill = 16;

// One pixel per row, four rows a step: the loop stays a run of stores.
template <typename Pixel>
void store_column_down(std::uint8_t* first, std::size_t stride, int height, Pixel pixel)
{
    for (; height >= 4; height -= 4, first += 4 * stride) {
        *reinterpret_cast<Pixel*>(first) = pixel;
        *reinterpret_cast<Pixel*>(first + stride) = pixel;
        *reinterpret_cast<Pixel*>(first + 2 * stride) = pixel;
        *reinterpret_cast<Pixel*>(first + 3 * stride) = pixel;
    }
    for (; height > 0; --height, first += stride) *reinterpret_cast<Pixel*>(first) = pixel;
}

template <typename Pixel>
void store_column_up(std::uint8_t* first, std::size_t stride, int height, Pixel pixel)
{
    std::uint8_t* last = first + std::size_t(height - 1) * stride;
    for (; height >= 4; height -= 4, last -= 4 * stride) {
        *reinterpret_cast<Pixel*>(last) = pixel;
        *reinterpret_cast<Pixel*>(last - stride) = pixel;
        *reinterpret_cast<Pixel*>(last - 2 * stride) = pixel;
        *reinterpret_cast<Pixel*>(last - 3 * stride) = pixel;
    }
    for (; height > 0; --height, last -= stride) *reinterpret_cast<Pixel*>(last) = pixel;
}

// A tall column touches more cache lines than the caches keep for its
// stride, so the next column, in the same lines, would find none of them
// left. Every other column runs the other way and starts where the last
// one ended, in the lines still cached.
__attribute__((tls_model("initial-exec"))) thread_local bool nextColumnUp = false;

template <typename Pixel>
void store_column(std::uint8_t* first, std::size_t stride, int height, Pixel pixel)
{
    nextColumnUp = !nextColumnUp;
    if (nextColumnUp)
        store_column_up(first, stride, height, pixel);
    else
        store_column_down(first, stride, height, pixel);
}

template <typename Pixel>
void store_rows(std::uint8_t* first, std::size_t stride, int width, int height, Pixel pixel)
{
    if (width == 1) return store_column(first, stride, height, pixel);
    for (int row = 0; row < height; ++row, first += stride) {
        auto* out = reinterpret_cast<Pixel*>(first);
        for (int x = 0; x < width; ++x) out[x] = pixel;
    }
}

void store_rows24(std::uint8_t* first, std::size_t stride, int width, int height, COLORREF color)
{
    const std::uint8_t bgr[3] = {GetBValue(color), GetGValue(color), GetRValue(color)};
    for (int row = 0; row < height; ++row, first += stride)
        for (int x = 0; x < width; ++x) std::memcpy(first + 3 * x, bgr, 3);
}

bool fill_rows(Bitmap& bitmap, int x, int y, int width, int height, COLORREF color)
{
    const DibLayout& layout = bitmap.layout;
    auto* words = reinterpret_cast<uint32_t*>(bitmap.bits);
    const int strideWords = static_cast<int>(layout.stride / 4);
    std::uint8_t* first =
        bitmap.bits + std::size_t(y) * layout.stride + std::size_t(x) * (layout.bitCount / 8);
    const bool narrow = width < kNarrowFill;
    switch (layout.bitCount) {
    case 8: {
        const std::uint8_t index = bitmap.matcher->match(color);
        if (!narrow) return pixman_fill(words, strideWords, 8, x, y, width, height, index);
        store_rows(first, layout.stride, width, height, index);
        return true;
    }
    case 16: {
        const std::uint32_t pixel = encode_color(layout, color);
        if (!narrow) return pixman_fill(words, strideWords, 16, x, y, width, height, pixel);
        store_rows(first, layout.stride, width, height, std::uint16_t(pixel));
        return true;
    }
    case 32: {
        const std::uint32_t pixel = encode_color(layout, color);
        if (!narrow) return pixman_fill(words, strideWords, 32, x, y, width, height, pixel);
        store_rows(first, layout.stride, width, height, pixel);
        return true;
    }
    case 24: {
        if (narrow) {
            store_rows24(first, layout.stride, width, height, color);
            return true;
        }
        const pixman_color_t solid = {static_cast<uint16_t>(GetRValue(color) * 0x101),
                                      static_cast<uint16_t>(GetGValue(color) * 0x101),
                                      static_cast<uint16_t>(GetBValue(color) * 0x101), 0xFFFF};
        const pixman_box32_t box = {x, y, x + width, y + height};
        return pixman_image_fill_boxes(PIXMAN_OP_SRC, bitmap.image, &solid, 1, &box);
    }
    default: return false;
    }
}

// The pixel a fill stores, in the form FillBatch keeps.
std::uint32_t batch_pixel(Bitmap& bitmap, COLORREF color)
{
    return bitmap.layout.bitCount == 8 ? bitmap.matcher->match(color)
                                       : encode_color(bitmap.layout, color);
}

// The DC the calling thread filled last, while no selection has changed.
struct FillTarget {
    const void* dc = nullptr;
    std::uint64_t epoch = 0;
    Bitmap* bitmap = nullptr;
};
__attribute__((tls_model("initial-exec"))) thread_local FillTarget lastTarget;

// The bitmap a memory DC draws into; null for anything else. A program
// fills one DC thousands of times in a row: those calls take no lock.
Bitmap* target_of(HDC handle)
{
    if (handle == lastTarget.dc && lastTarget.epoch == selection_epoch()) return lastTarget.bitmap;
    auto lock = lock_objects();
    auto* dc = find_object<DeviceContext>(handle, ObjectKind::DeviceContext);
    // Only memory DCs are drawn into here; windows get their pictures from DirectDraw.
    if (dc == nullptr || !dc->memory) return nullptr;
    lastTarget = {handle, selection_epoch(), dc->bitmap};
    return dc->bitmap;
}

}  // namespace

int WINAPI FillRect(HDC handle, const RECT* rect, HBRUSH brushHandle)
{
    if (rect == nullptr) return 0;
    Bitmap* target = target_of(handle);
    const std::optional<COLORREF> color = brush_color_of(brushHandle);
    if (target == nullptr || !color) return 0;
    Bitmap& bitmap = *target;
    const DibLayout& layout = bitmap.layout;

    const LONG left = std::max<LONG>(rect->left, 0);
    const LONG top = std::max<LONG>(rect->top, 0);
    const LONG right = std::min<LONG>(rect->right, layout.width);
    const LONG bottom = std::min<LONG>(rect->bottom, layout.height);
    if (left >= right || top >= bottom) return 1;  // nothing inside: nothing changes

    // In a bottom-up DIB picture row 0 is the last row in memory.
    const LONG firstRow = layout.topDown ? top : layout.height - bottom;
    if (bitmap.batch && bitmap.batch->pending()) {
        const PendingFill fill{left, right, firstRow, firstRow + (bottom - top),
                               batch_pixel(bitmap, *color)};
        const FillBatch::Append taken = bitmap.batch->fills.append(fill);
        if (taken == FillBatch::Append::Taken) return 1;
        resolve_pending(bitmap);
        if (taken == FillBatch::Append::Covered) return 1;
    }
    return fill_rows(bitmap, left, firstRow, right - left, bottom - top, *color) ? 1 : 0;
}

// CreateDIBSection: bits laid out as the header asks, zero until drawn into.
#include <pixman.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "frame_memory.h"
#include "gdi_objects.h"

namespace orva::gdi {

namespace {

// DIBs made from the same colour table share one matcher, and the last few
// matchers outlive their DIBs, so a program that builds a fresh DIB every
// frame keeps its nearest-colour answers. Callers hold lock_objects().
std::shared_ptr<PaletteMatcher> matcher_for(const std::vector<RGBQUAD>& colors)
{
    static std::vector<std::shared_ptr<PaletteMatcher>> recent;  // most recent last
    for (auto it = recent.begin(); it != recent.end(); ++it)
        if ((*it)->hasColors(colors)) {
            std::shared_ptr<PaletteMatcher> matcher = *it;
            recent.erase(it);
            recent.push_back(matcher);
            return matcher;
        }
    auto matcher = std::make_shared<PaletteMatcher>(colors);
    if (recent.size() >= 4) recent.erase(recent.begin());
    recent.push_back(matcher);
    return matcher;
}

}  // namespace

Bitmap::~Bitmap()
{
    if (image != nullptr) pixman_image_unref(image);
    if (batch) {
        discard_batch(*batch);
        release_batch_dib_block(batch->block);
    } else if (ownsBits) {
        release_dib_bits(bits, layout.imageSize);
    }
}

namespace {

// Bits whose zero ground is the batch's: nothing zeroes them beforehand.
bool give_batched_bits(Bitmap& bitmap)
{
    const DibLayout& layout = bitmap.layout;
    auto batch = std::make_unique<BatchedDib>();
    batch->block = acquire_batch_dib_block(layout.imageSize);
    if (batch->block.bits == nullptr) return false;
    batch->imageSize = layout.imageSize;
    batch->fills.reset(layout.width, layout.height, layout.stride, layout.bitCount / 8);
    if (!arm_batch(*batch)) {
        // Batching stopped or has no room: an ordinary zeroed DIB.
        open_batch_bits(batch->block);
        std::memset(batch->block.bits, 0, layout.imageSize);
    }
    bitmap.bits = batch->block.bits;
    bitmap.batch = std::move(batch);
    return true;
}

}  // namespace

std::unique_ptr<Bitmap> make_dib_section(const DibLayout& layout, bool batched,
                                         std::uint8_t* callerBits)
{
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->layout = layout;
    bitmap->ownsBits = callerBits == nullptr;
    if (callerBits != nullptr)
        bitmap->bits = callerBits;
    else if (!batched || !batching_enabled() || !give_batched_bits(*bitmap))
        bitmap->bits = acquire_dib_bits(layout.imageSize);
    if (bitmap->bits == nullptr) return nullptr;
    if (layout.bitCount == 24) {
        // Memory bytes b, g, r are pixman's little-endian r8g8b8.
        bitmap->image = pixman_image_create_bits(PIXMAN_r8g8b8, layout.width, layout.height,
                                                 reinterpret_cast<uint32_t*>(bitmap->bits),
                                                 static_cast<int>(layout.stride));
        if (bitmap->image == nullptr) return nullptr;
    }
    if (layout.bitCount == 8) bitmap->matcher = matcher_for(layout.colors);
    return bitmap;
}

}  // namespace orva::gdi

using namespace orva::gdi;

HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits,
                                HANDLE section, DWORD /*offset*/)
{
    if (bits != nullptr) *bits = nullptr;
    // Colour tables of palette indices and file-mapping sections are not kept here.
    if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr) return nullptr;
    auto lock = lock_objects();
    if (dc != nullptr && find_object<DeviceContext>(dc, ObjectKind::DeviceContext) == nullptr)
        return nullptr;
    const auto layout = dib_layout_from(*info);
    if (!layout) return nullptr;
    auto bitmap = make_dib_section(*layout, true);
    if (!bitmap) return nullptr;
    if (bits != nullptr) *bits = bitmap->bits;
    register_object(bitmap.get());
    return handle_of<HBITMAP>(bitmap.release());
}

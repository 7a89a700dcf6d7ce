#include "gdi_objects.h"

#include <cstdint>
#include <vector>

namespace orva::gdi {

namespace {

// Built before any code runs and never torn down, so neither costs a guard
// per call nor vanishes under a call made at exit.
template <typename T>
union NoDestroy {
    constexpr NoDestroy() : value() {}
    ~NoDestroy() {}
    T value;
};

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

// Handle bits: slot index + 1 in the low half, generation in the high half,
// so no handle is null or HGDI_ERROR.
struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Brush*> spareBrushes;
};

constinit NoDestroy<std::mutex> objectsMutex;
constinit NoDestroy<ObjectTable> objectTable;

ObjectTable& Table() { return objectTable.value; }

constexpr std::uint32_t kGenerationMask = 0x7FFFFFFFu;
constexpr std::size_t kSpareBrushes = 64;

}  // namespace

std::unique_lock<std::mutex> LockObjects() { return std::unique_lock(objectsMutex.value); }

void Register(Object* object)
{
    ObjectTable& table = Table();
    std::uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    Slot& slot = table.slots[index];
    slot.object = object;
    object->handle = reinterpret_cast<void*>((std::uintptr_t{slot.generation} << 32) |
                                             (std::uintptr_t{index} + 1));
}

void Unregister(Object* object)
{
    ObjectTable& table = Table();
    const auto bits = reinterpret_cast<std::uintptr_t>(object->handle);
    const auto index = static_cast<std::uint32_t>(bits & 0xFFFFFFFFu) - 1;
    Slot& slot = table.slots[index];
    slot.object = nullptr;
    slot.generation = (slot.generation + 1) & kGenerationMask;
    if (slot.generation == 0) slot.generation = 1;
    table.freeSlots.push_back(index);
    object->handle = nullptr;
}

Object* Find(const void* handle)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(handle);
    const auto index = static_cast<std::uint32_t>(bits & 0xFFFFFFFFu);
    const std::uintptr_t generation = bits >> 32;
    const ObjectTable& table = Table();
    if (index == 0 || index > table.slots.size()) return nullptr;
    const Slot& slot = table.slots[index - 1];
    return slot.generation == generation ? slot.object : nullptr;
}

Brush* NewBrush(COLORREF color)
{
    ObjectTable& table = Table();
    Brush* brush;
    if (!table.spareBrushes.empty()) {
        brush = table.spareBrushes.back();
        table.spareBrushes.pop_back();
        brush->color = color;
        brush->selections = 0;
    } else {
        brush = new Brush(color);
    }
    Register(brush);
    return brush;
}

void FreeBrush(Brush* brush)
{
    Unregister(brush);
    ObjectTable& table = Table();
    if (table.spareBrushes.size() < kSpareBrushes)
        table.spareBrushes.push_back(brush);
    else
        delete brush;
}

Bitmap* StockBitmap()
{
    static Bitmap* const stock = [] {
        DibLayout layout;
        layout.width = 1;
        layout.height = 1;
        layout.topDown = true;
        layout.bitCount = 32;
        layout.stride = 4;
        layout.imageSize = 4;
        layout.red = {16, 8};
        layout.green = {8, 8};
        layout.blue = {0, 8};
        Bitmap* bitmap = MakeDibSection(layout).release();
        bitmap->stock = true;
        Register(bitmap);
        return bitmap;
    }();
    return stock;
}

Brush* StockBrush()
{
    static Brush* const stock = [] {
        auto* brush = new Brush(RGB(255, 255, 255));
        brush->stock = true;
        Register(brush);
        return brush;
    }();
    return stock;
}

}  // namespace orva::gdi

using namespace orva::gdi;

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    auto lock = LockObjects();
    return HandleOf<HBRUSH>(NewBrush(color & 0xFFFFFFu));
}

BOOL WINAPI DeleteObject(HGDIOBJ handle)
{
    auto lock = LockObjects();
    Object* object = Find(handle);
    if (object == nullptr || object->kind == ObjectKind::DeviceContext) return FALSE;
    if (object->stock) return TRUE;
    // An object still selected into a DC stays; the DC would be left dangling.
    if (object->kind == ObjectKind::Bitmap && static_cast<Bitmap*>(object)->selectedInto != nullptr)
        return FALSE;
    if (object->kind == ObjectKind::Brush) {
        auto* brush = static_cast<Brush*>(object);
        if (brush->selections > 0) return FALSE;
        FreeBrush(brush);
        return TRUE;
    }
    Unregister(object);
    delete object;
    return TRUE;
}

#include "gdi_objects.h"

#include <atomic>
#include <cstdint>
#include <new>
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

// Slots sit in chunks that never move or go, so a handle can be checked
// without the lock. Each slot's word holds its generation (high half) and,
// for a brush, its colour with kBrushBit, written under the lock.
constexpr std::size_t kSlotsPerChunk = 4096;
constexpr std::size_t kChunks = 1024;
constexpr std::uint64_t kBrushBit = std::uint64_t{1} << 24;

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
    std::atomic<std::uint64_t> word{std::uint64_t{1} << 32};
};

// Handle bits: slot index + 1 in the low half, generation in the high half,
// so no handle is null or HGDI_ERROR.
struct ObjectTable {
    std::atomic<Slot*> chunks[kChunks] = {};
    std::uint32_t slotCount = 0;
    std::vector<std::uint32_t> freeSlots;
    std::vector<Brush*> spareBrushes;
};

constinit NoDestroy<std::mutex> objectsMutex;
constinit NoDestroy<ObjectTable> objectTable;
constinit std::atomic<std::uint64_t> selectionEpoch{1};

ObjectTable& object_table() { return objectTable.value; }

// Null past the slots handed out so far; no lock needed.
Slot* slot_at(std::uint32_t index)
{
    if (index >= kSlotsPerChunk * kChunks) return nullptr;
    Slot* chunk = object_table().chunks[index / kSlotsPerChunk].load(std::memory_order_acquire);
    return chunk != nullptr ? &chunk[index % kSlotsPerChunk] : nullptr;
}

std::uint64_t word_of(const Slot& slot, const Object* object)
{
    std::uint64_t word = std::uint64_t{slot.generation} << 32;
    if (object != nullptr && object->kind == ObjectKind::Brush)
        word |= kBrushBit | static_cast<const Brush*>(object)->color;
    return word;
}

constexpr std::uint32_t kGenerationMask = 0x7FFFFFFFu;
constexpr std::size_t kSpareBrushes = 64;

}  // namespace

std::unique_lock<std::mutex> lock_objects() { return std::unique_lock(objectsMutex.value); }

void register_object(Object* object)
{
    ObjectTable& table = object_table();
    std::uint32_t index;
    if (!table.freeSlots.empty()) {
        index = table.freeSlots.back();
        table.freeSlots.pop_back();
    } else {
        index = table.slotCount;
        if (index >= kSlotsPerChunk * kChunks) throw std::bad_alloc();
        std::atomic<Slot*>& chunk = table.chunks[index / kSlotsPerChunk];
        if (chunk.load(std::memory_order_relaxed) == nullptr)
            chunk.store(new Slot[kSlotsPerChunk], std::memory_order_release);
        ++table.slotCount;
    }
    Slot& slot = *slot_at(index);
    slot.object = object;
    slot.word.store(word_of(slot, object), std::memory_order_release);
    object->handle = reinterpret_cast<void*>((std::uintptr_t{slot.generation} << 32) |
                                             (std::uintptr_t{index} + 1));
}

void unregister_object(Object* object)
{
    ObjectTable& table = object_table();
    const auto bits = reinterpret_cast<std::uintptr_t>(object->handle);
    const auto index = static_cast<std::uint32_t>(bits & 0xFFFFFFFFu) - 1;
    Slot& slot = *slot_at(index);
    slot.object = nullptr;
    slot.generation = (slot.generation + 1) & kGenerationMask;
    if (slot.generation == 0) slot.generation = 1;
    slot.word.store(word_of(slot, nullptr), std::memory_order_release);
    table.freeSlots.push_back(index);
    object->handle = nullptr;
    if (object->kind != ObjectKind::Brush) change_selections();
}

Object* find_object(const void* handle)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(handle);
    const auto index = static_cast<std::uint32_t>(bits & 0xFFFFFFFFu);
    const std::uintptr_t generation = bits >> 32;
    if (index == 0 || index > object_table().slotCount) return nullptr;
    const Slot& slot = *slot_at(index - 1);
    return slot.generation == generation ? slot.object : nullptr;
}

std::optional<COLORREF> brush_color_of(const void* handle)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(handle);
    const auto index = static_cast<std::uint32_t>(bits & 0xFFFFFFFFu);
    const Slot* slot = index != 0 ? slot_at(index - 1) : nullptr;
    if (slot == nullptr) return std::nullopt;
    const std::uint64_t word = slot->word.load(std::memory_order_acquire);
    if ((word >> 32) != (bits >> 32) || (word & kBrushBit) == 0) return std::nullopt;
    return static_cast<COLORREF>(word & 0xFFFFFFu);
}

std::uint64_t selection_epoch() { return selectionEpoch.load(std::memory_order_acquire); }

void change_selections() { selectionEpoch.fetch_add(1, std::memory_order_acq_rel); }

Brush* new_brush(COLORREF color)
{
    ObjectTable& table = object_table();
    Brush* brush;
    if (!table.spareBrushes.empty()) {
        brush = table.spareBrushes.back();
        table.spareBrushes.pop_back();
        brush->color = color;
        brush->selections = 0;
    } else {
        brush = new Brush(color);
    }
    register_object(brush);
    return brush;
}

void free_brush(Brush* brush)
{
    unregister_object(brush);
    ObjectTable& table = object_table();
    if (table.spareBrushes.size() < kSpareBrushes)
        table.spareBrushes.push_back(brush);
    else
        delete brush;
}

Bitmap* stock_bitmap()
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
        Bitmap* bitmap = make_dib_section(layout, false).release();
        bitmap->stock = true;
        register_object(bitmap);
        return bitmap;
    }();
    return stock;
}

Brush* stock_brush()
{
    static Brush* const stock = [] {
        auto* brush = new Brush(RGB(255, 255, 255));
        brush->stock = true;
        register_object(brush);
        return brush;
    }();
    return stock;
}

}  // namespace orva::gdi

using namespace orva::gdi;

HBRUSH WINAPI CreateSolidBrush(COLORREF color)
{
    auto lock = lock_objects();
    return handle_of<HBRUSH>(new_brush(color & 0xFFFFFFu));
}

BOOL WINAPI DeleteObject(HGDIOBJ handle)
{
    auto lock = lock_objects();
    Object* object = find_object(handle);
    if (object == nullptr || object->kind == ObjectKind::DeviceContext) return FALSE;
    if (object->stock) return TRUE;
    // An object still selected into a DC stays; the DC would be left dangling.
    if (object->kind == ObjectKind::Bitmap && static_cast<Bitmap*>(object)->selectedInto != nullptr)
        return FALSE;
    if (object->kind == ObjectKind::Brush) {
        auto* brush = static_cast<Brush*>(object);
        if (brush->selections > 0) return FALSE;
        free_brush(brush);
        return TRUE;
    }
    unregister_object(object);
    delete object;
    return TRUE;
}

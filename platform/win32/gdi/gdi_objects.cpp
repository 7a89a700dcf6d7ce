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

ObjectTable& Table() { return objectTable.value; }

// Null past the slots handed out so far; no lock needed.
Slot* SlotAt(std::uint32_t index)
{
    if (index >= kSlotsPerChunk * kChunks) return nullptr;
    Slot* chunk = Table().chunks[index / kSlotsPerChunk].load(std::memory_order_acquire);
    return chunk != nullptr ? &chunk[index % kSlotsPerChunk] : nullptr;
}

std::uint64_t WordOf(const Slot& slot, const Object* object)
{
    std::uint64_t word = std::uint64_t{slot.generation} << 32;
    if (object != nullptr && object->kind == ObjectKind::Brush)
        word |= kBrushBit | static_cast<const Brush*>(object)->color;
    return word;
}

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
        index = table.slotCount;
        if (index >= kSlotsPerChunk * kChunks) throw std::bad_alloc();
        std::atomic<Slot*>& chunk = table.chunks[index / kSlotsPerChunk];
        if (chunk.load(std::memory_order_relaxed) == nullptr)
            chunk.store(new Slot[kSlotsPerChunk], std::memory_order_release);
        ++table.slotCount;
    }
    Slot& slot = *SlotAt(index);
    slot.object = object;
    slot.word.store(WordOf(slot, object), std::memory_order_release);
    object->handle = reinterpret_cast<void*>((std::uintptr_t{slot.generation} << 32) |
                                             (std::uintptr_t{index} + 1));
}

void Unregister(Object* object)
{
    ObjectTable& table = Table();
    const auto bits = reinterpret_cast<std::uintptr_t>(object->handle);
    const auto index = static_cast<std::uint32_t>(bits & 0xFFFFFFFFu) - 1;
    Slot& slot = *SlotAt(index);
    slot.object = nullptr;
    slot.generation = (slot.generation + 1) & kGenerationMask;
    if (slot.generation == 0) slot.generation = 1;
    slot.word.store(WordOf(slot, nullptr), std::memory_order_release);
    table.freeSlots.push_back(index);
    object->handle = nullptr;
    if (object->kind != ObjectKind::Brush) ChangeSelections();
}

Object* Find(const void* handle)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(handle);
    const auto index = static_cast<std::uint32_t>(bits & 0xFFFFFFFFu);
    const std::uintptr_t generation = bits >> 32;
    if (index == 0 || index > Table().slotCount) return nullptr;
    const Slot& slot = *SlotAt(index - 1);
    return slot.generation == generation ? slot.object : nullptr;
}

std::optional<COLORREF> BrushColorOf(const void* handle)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(handle);
    const auto index = static_cast<std::uint32_t>(bits & 0xFFFFFFFFu);
    const Slot* slot = index != 0 ? SlotAt(index - 1) : nullptr;
    if (slot == nullptr) return std::nullopt;
    const std::uint64_t word = slot->word.load(std::memory_order_acquire);
    if ((word >> 32) != (bits >> 32) || (word & kBrushBit) == 0) return std::nullopt;
    return static_cast<COLORREF>(word & 0xFFFFFFu);
}

std::uint64_t SelectionEpoch() { return selectionEpoch.load(std::memory_order_acquire); }

void ChangeSelections() { selectionEpoch.fetch_add(1, std::memory_order_acq_rel); }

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

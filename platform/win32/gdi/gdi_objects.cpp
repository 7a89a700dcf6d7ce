#include "gdi_objects.h"

#include <pthread.h>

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
// without the lock. Each slot's word holds its generation (high half: that
// of the live object, or of the next one while the slot is free), whether
// an object lives there and, for a brush, its colour and whether a DC has
// it selected. Brushes come and go without the lock (see BrushSlotCache);
// every other change to a word is made under it.
constexpr std::size_t kSlotsPerChunk = 4096;
constexpr std::size_t kChunks = 1024;
constexpr std::uint64_t kBrushBit = std::uint64_t{1} << 24;
constexpr std::uint64_t kSelectedBit = std::uint64_t{1} << 25;
constexpr std::uint64_t kLiveBit = std::uint64_t{1} << 26;
constexpr std::uint64_t kStockBit = std::uint64_t{1} << 27;

struct Slot {
    Object* object = nullptr;  // a free slot of a thread's cache keeps its brush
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

constexpr std::uint32_t kGenerationMask = 0x7FFFFFFFu;
constexpr std::size_t kSpareBrushes = 64;

std::uint32_t generation_of(std::uint64_t word) { return std::uint32_t(word >> 32); }

std::uint64_t live_word(std::uint32_t generation, const Object* object)
{
    std::uint64_t word = (std::uint64_t{generation} << 32) | kLiveBit;
    if (object->stock) word |= kStockBit;
    if (object->kind == ObjectKind::Brush)
        word |= kBrushBit | static_cast<const Brush*>(object)->color;
    return word;
}

std::uint64_t free_word(std::uint32_t generation)
{
    std::uint32_t next = (generation + 1) & kGenerationMask;
    return std::uint64_t{next == 0 ? 1u : next} << 32;
}

void* handle_for(std::uint32_t generation, std::uint32_t index)
{
    return reinterpret_cast<void*>((std::uintptr_t{generation} << 32) |
                                   (std::uintptr_t{index} + 1));
}

Slot* slot_of(const void* handle, std::uint32_t* index = nullptr)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(handle);
    const auto number = static_cast<std::uint32_t>(bits & 0xFFFFFFFFu);
    if (number == 0) return nullptr;
    if (index != nullptr) *index = number - 1;
    return slot_at(number - 1);
}

// Slots of brushes this thread deleted, each keeping its Brush: the next
// CreateSolidBrush of the thread takes one back with no lock. A word is
// claimed or freed by one compare-and-swap, so a brush being selected under
// the lock at the same time is never freed. Trivially destructible, so an
// access is a plain load from the thread's block.
struct BrushSlotCache {
    static constexpr std::size_t kSlots = 64;
    std::uint32_t indices[kSlots] = {};
    std::size_t count = 0;
    bool drainsAtExit = false;
};
// Initial-exec: no lookup call per access when this code is in a shared library.
__attribute__((tls_model("initial-exec"))) thread_local BrushSlotCache brushSlots;

// Gives a thread's cached slots back to the table when the thread ends: a
// thread-specific key, set on the thread's first cached brush, since a
// thread_local with a destructor would put a guard before every access.
pthread_key_t brushDrainKey;
pthread_once_t brushDrainOnce = PTHREAD_ONCE_INIT;
void drain_brush_slots(void*);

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
    const std::uint32_t generation = generation_of(slot.word.load(std::memory_order_relaxed));
    slot.word.store(live_word(generation, object), std::memory_order_release);
    object->handle = handle_for(generation, index);
}

void unregister_object(Object* object)
{
    ObjectTable& table = object_table();
    std::uint32_t index = 0;
    Slot& slot = *slot_of(object->handle, &index);
    slot.object = nullptr;
    slot.word.store(free_word(generation_of(slot.word.load(std::memory_order_relaxed))),
                    std::memory_order_release);
    table.freeSlots.push_back(index);
    object->handle = nullptr;
    if (object->kind != ObjectKind::Brush) change_selections();
}

Object* find_object(const void* handle)
{
    const auto bits = reinterpret_cast<std::uintptr_t>(handle);
    const auto index = static_cast<std::uint32_t>(bits & 0xFFFFFFFFu);
    if (index == 0 || index > object_table().slotCount) return nullptr;
    const Slot& slot = *slot_at(index - 1);
    const std::uint64_t word = slot.word.load(std::memory_order_acquire);
    if ((word & kLiveBit) == 0 || generation_of(word) != (bits >> 32)) return nullptr;
    return slot.object;
}

std::optional<COLORREF> brush_color_of(const void* handle)
{
    const Slot* slot = slot_of(handle);
    if (slot == nullptr) return std::nullopt;
    const std::uint64_t word = slot->word.load(std::memory_order_acquire);
    const auto generation = std::uint32_t(reinterpret_cast<std::uintptr_t>(handle) >> 32);
    if (generation_of(word) != generation || (word & kBrushBit) == 0) return std::nullopt;
    return static_cast<COLORREF>(word & 0xFFFFFFu);
}

bool select_brush(Brush* brush)
{
    Slot& slot = *slot_of(brush->handle);
    std::uint64_t word = slot.word.load(std::memory_order_acquire);
    const auto generation = std::uint32_t(reinterpret_cast<std::uintptr_t>(brush->handle) >> 32);
    do {
        if (generation_of(word) != generation || (word & kLiveBit) == 0) return false;
    } while (
        !slot.word.compare_exchange_weak(word, word | kSelectedBit, std::memory_order_acq_rel));
    ++brush->selections;
    return true;
}

void unselect_brush(Brush* brush)
{
    if (--brush->selections > 0) return;
    if (Slot* slot = slot_of(brush->handle))
        slot->word.fetch_and(~kSelectedBit, std::memory_order_acq_rel);
}

namespace {

void drain_brush_slots(void*)
{
    BrushSlotCache& cache = brushSlots;
    const std::size_t count = cache.count;
    const std::uint32_t* indices = cache.indices;
    auto lock = lock_objects();
    ObjectTable& table = object_table();
    for (std::size_t i = 0; i < count; ++i) {
        Slot& slot = *slot_at(indices[i]);
        auto* brush = static_cast<Brush*>(slot.object);
        slot.object = nullptr;
        table.freeSlots.push_back(indices[i]);
        if (table.spareBrushes.size() < kSpareBrushes)
            table.spareBrushes.push_back(brush);
        else
            delete brush;
    }
    cache.count = 0;
}

}  // namespace

HBRUSH take_cached_brush(COLORREF color)
{
    BrushSlotCache& cache = brushSlots;
    if (cache.count == 0) return nullptr;
    const std::uint32_t index = cache.indices[--cache.count];
    Slot& slot = *slot_at(index);
    auto* brush = static_cast<Brush*>(slot.object);
    const std::uint32_t generation = generation_of(slot.word.load(std::memory_order_relaxed));
    brush->color = color;
    brush->selections = 0;
    brush->handle = handle_for(generation, index);
    slot.word.store(live_word(generation, brush), std::memory_order_release);
    return static_cast<HBRUSH>(brush->handle);
}

bool cache_deleted_brush(const void* handle)
{
    BrushSlotCache& cache = brushSlots;
    std::uint32_t index = 0;
    Slot* slot = slot_of(handle, &index);
    if (cache.count == BrushSlotCache::kSlots || slot == nullptr) return false;
    std::uint64_t word = slot->word.load(std::memory_order_acquire);
    const auto generation = std::uint32_t(reinterpret_cast<std::uintptr_t>(handle) >> 32);
    constexpr std::uint64_t kFlags = kLiveBit | kBrushBit | kSelectedBit | kStockBit;
    if (generation_of(word) != generation || (word & kFlags) != (kLiveBit | kBrushBit))
        return false;
    if (!slot->word.compare_exchange_strong(word, free_word(generation), std::memory_order_acq_rel))
        return false;
    if (!cache.drainsAtExit) {
        pthread_once(&brushDrainOnce,
                     [] { pthread_key_create(&brushDrainKey, drain_brush_slots); });
        pthread_setspecific(brushDrainKey, &cache);  // any value but null
        cache.drainsAtExit = true;
    }
    cache.indices[cache.count++] = index;
    return true;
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
    if (HBRUSH reused = take_cached_brush(color & 0xFFFFFFu)) return reused;
    auto lock = lock_objects();
    return handle_of<HBRUSH>(new_brush(color & 0xFFFFFFu));
}

BOOL WINAPI DeleteObject(HGDIOBJ handle)
{
    if (cache_deleted_brush(handle)) return TRUE;
    auto lock = lock_objects();
    Object* object = find_object(handle);
    if (object == nullptr || object->kind == ObjectKind::DeviceContext) return FALSE;
    if (object->stock) return TRUE;
    // An object still selected into a DC stays; the DC would be left dangling.
    if (object->kind == ObjectKind::Bitmap && static_cast<Bitmap*>(object)->selectedInto != nullptr)
        return FALSE;
    if (object->kind == ObjectKind::Font && static_cast<Font*>(object)->selections > 0)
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

#include "pending_dibs.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "batch_fault_handler.h"
#include "row_bands.h"

namespace orva::gdi {

namespace {

enum SlotState : int { Free, Arming, Pending, Resolving };

// Fixed storage the fault handler can search without a lock. A slot keeps
// its range after its batch is stored, until it takes the next one.
struct PendingSlot {
    std::atomic<int> state{Free};
    std::atomic<std::uintptr_t> begin{0}, end{0};
    std::atomic<BatchedDib*> dib{nullptr};
};

constexpr std::size_t kPendingSlots = 64;
PendingSlot pendingSlots[kPendingSlots];

enum BatchMode : int { Unknown, On, Off };
std::atomic<int> batchMode{Unknown};

// The last-level cache of the first core as the kernel describes it: the C
// library's figure may be the whole package's (on a processor whose cores
// share a cache only in groups, eight times what one core can use).
long kernel_last_level_cache()
{
    long best = 0;
    int bestLevel = 0;
    for (int index = 0; index < 8; ++index) {
        char path[64];
        std::snprintf(path, sizeof path, "/sys/devices/system/cpu/cpu0/cache/index%d/level", index);
        FILE* file = std::fopen(path, "r");
        if (file == nullptr) break;
        int level = 0;
        const bool read = std::fscanf(file, "%d", &level) == 1;
        std::fclose(file);
        std::snprintf(path, sizeof path, "/sys/devices/system/cpu/cpu0/cache/index%d/size", index);
        file = std::fopen(path, "r");
        if (file == nullptr) continue;
        long size = 0;
        char unit = 0;
        const int fields = std::fscanf(file, "%ld%c", &size, &unit);
        std::fclose(file);
        if (!read || fields < 1 || level < bestLevel) continue;
        if (fields == 2 && unit == 'K') size <<= 10;
        if (fields == 2 && unit == 'M') size <<= 20;
        best = size;
        bestLevel = level;
    }
    return best;
}

// Past the last-level cache one core sees, the rows go around it: below
// that, a batch stored in place stays in the cache for the copy that reads
// it next.
bool streams(std::size_t bytes)
{
    static const long lastLevel = [] {
        long size = kernel_last_level_cache();
        if (size <= 0) size = sysconf(_SC_LEVEL3_CACHE_SIZE);
        if (size <= 0) size = sysconf(_SC_LEVEL2_CACHE_SIZE);
        return size > 0 ? size : 8L << 20;
    }();
    return bytes > std::size_t(lastLevel);
}

// From this size on a batch is stored in bands on other cores as well; below
// it, waking them costs more than they save.
constexpr std::size_t kBandedBytes = std::size_t(16) << 20;

// A signal handler stores alone: waking other threads takes locks.
enum class Helpers { Allowed, None };

void store(BatchedDib& dib, Helpers helpers)
{
    const bool streaming = streams(dib.imageSize);
    const std::int32_t rows = std::int32_t(dib.imageSize / dib.fills.stride());
    std::uint8_t* target = batch_store_target(dib.block);
    if (helpers == Helpers::None || dib.imageSize < kBandedBytes || rows < 2) {
        const BatchStoreAccess access;
        dib.fills.resolve(target, streaming);
        return;
    }
    const int bands =
        int(std::min<std::size_t>(FillBatch::kMostBands, orva_ddraw::kMostBandThreads));
    dib.fills.prepare();
    orva_ddraw::for_each_row_band(
        bands, dib.imageSize / std::size_t(bands),
        [&dib, target, rows, bands, streaming](int first, int end) {
            const BatchStoreAccess access;
            for (int band = first; band < end; ++band)
                dib.fills.resolveRows(target, std::int32_t(std::int64_t(rows) * band / bands),
                                      std::int32_t(std::int64_t(rows) * (band + 1) / bands),
                                      std::size_t(band), streaming);
        });
    dib.fills.clear();
}

void resolve_slot(PendingSlot& slot, BatchedDib& dib, Helpers helpers = Helpers::Allowed)
{
    int expected = Pending;
    if (!slot.state.compare_exchange_strong(expected, Resolving, std::memory_order_acq_rel)) {
        // Another thread stores this batch: wait until the bits are whole.
        while (slot.state.load(std::memory_order_acquire) == Resolving &&
               slot.dib.load(std::memory_order_acquire) == &dib)
            sched_yield();
        return;
    }
    if (slot.dib.load(std::memory_order_acquire) != &dib) {
        // The slot went to another DIB after this one was resolved.
        slot.state.store(Pending, std::memory_order_release);
        return;
    }
    store(dib, helpers);
    publish_staged_bits(dib.block, dib.imageSize);
    dib.slot = -1;
    slot.dib.store(nullptr, std::memory_order_release);
    slot.state.store(Free, std::memory_order_release);
}

}  // namespace

bool batching_enabled()
{
    int mode = batchMode.load(std::memory_order_acquire);
    if (mode == Unknown) {
        const char* setting = std::getenv("ORVA_GDI_BATCH");
        const int wanted = setting != nullptr && std::strcmp(setting, "0") == 0 ? Off : On;
        batchMode.compare_exchange_strong(mode, wanted);
        mode = batchMode.load(std::memory_order_acquire);
    }
    return mode == On;
}

bool arm_batch(BatchedDib& dib)
{
    if (!batching_enabled() || dib.block.bits == nullptr) return false;
    if (!fault_handler_in_place()) {
        stop_batching();
        return false;
    }
    (void)streams(0);  // the cache size is looked up here, outside any handler
    for (std::size_t i = 0; i < kPendingSlots; ++i) {
        PendingSlot& slot = pendingSlots[i];
        int expected = Free;
        if (!slot.state.compare_exchange_strong(expected, Arming, std::memory_order_acq_rel))
            continue;
        if (!close_batch_bits(dib.block)) {
            slot.state.store(Free, std::memory_order_release);
            return false;
        }
        dib.slot = int(i);
        const auto begin = reinterpret_cast<std::uintptr_t>(dib.block.bits);
        slot.begin.store(begin, std::memory_order_relaxed);
        slot.end.store(begin + dib.block.capacity, std::memory_order_relaxed);
        slot.dib.store(&dib, std::memory_order_relaxed);
        slot.state.store(Pending, std::memory_order_release);
        return true;
    }
    return false;
}

void resolve_batch(BatchedDib& dib)
{
    if (dib.slot >= 0) resolve_slot(pendingSlots[dib.slot], dib);
}

void discard_batch(BatchedDib& dib)
{
    if (dib.slot < 0) return;
    PendingSlot& slot = pendingSlots[dib.slot];
    int expected = Pending;
    if (!slot.state.compare_exchange_strong(expected, Resolving, std::memory_order_acq_rel)) {
        resolve_slot(slot, dib);  // a thread is storing it: let it finish
        return;
    }
    dib.slot = -1;
    slot.dib.store(nullptr, std::memory_order_release);
    slot.state.store(Free, std::memory_order_release);
}

void resolve_every_batch()
{
    for (PendingSlot& slot : pendingSlots) {
        if (slot.state.load(std::memory_order_acquire) != Pending) continue;
        BatchedDib* dib = slot.dib.load(std::memory_order_acquire);
        if (dib != nullptr) resolve_slot(slot, *dib);
    }
}

void stop_batching()
{
    batchMode.store(Off, std::memory_order_release);
    resolve_every_batch();
}

// The address a thread was last sent back to try again, with no batch found.
__attribute__((tls_model("initial-exec"))) thread_local std::uintptr_t retriedAddress = 0;

bool resolve_batch_at(const void* address)
{
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    for (PendingSlot& slot : pendingSlots) {
        const int state = slot.state.load(std::memory_order_acquire);
        if (state != Pending && state != Resolving) continue;
        if (at < slot.begin.load(std::memory_order_relaxed) ||
            at >= slot.end.load(std::memory_order_relaxed))
            continue;
        BatchedDib* dib = slot.dib.load(std::memory_order_acquire);
        if (dib == nullptr) continue;
        resolve_slot(slot, *dib, Helpers::None);
        retriedAddress = 0;
        return true;
    }
    // A touch that faulted just before another thread finished storing the
    // batch there finds it stored: the access, tried again, goes through.
    // A second fault at the same address is a fault of its own.
    if (at == retriedAddress) return false;
    for (PendingSlot& slot : pendingSlots)
        if (at >= slot.begin.load(std::memory_order_relaxed) &&
            at < slot.end.load(std::memory_order_relaxed)) {
            retriedAddress = at;
            return true;
        }
    return false;
}

}  // namespace orva::gdi

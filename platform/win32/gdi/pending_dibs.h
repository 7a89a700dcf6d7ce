// DIB sections whose drawing is recorded and not yet stored, and the one
// place that stores it. While a batch waits, the program's view of its bits
// is closed, so any touch of them resolves it first (batch_fault_handler).
#pragma once

#include <cstddef>

#include "fill_batch.h"
#include "frame_memory.h"

namespace orva::gdi {

struct BatchedDib {
    FillBatch fills;
    BatchDibBlock block;
    std::size_t imageSize = 0;
    int slot = -1;  // its place among the pending ones; -1 once resolved
    bool pending() const { return slot >= 0; }
};

// ORVA_GDI_BATCH=0 turns batching off; so does a program's own SIGSEGV handler.
bool batching_enabled();
// Makes a fresh DIB section's batch pending and closes its bits; false when
// it cannot be batched now.
bool arm_batch(BatchedDib& dib);
// Stores the batch and opens the bits; the DIB is drawn directly from then
// on. Any thread may call it, the fault handler included; a second caller
// waits until the first is done, so nobody sees part of the bits.
void resolve_batch(BatchedDib& dib);
// Forgets the batch of a DIB section being deleted: nobody can see it now.
void discard_batch(BatchedDib& dib);
void resolve_every_batch();
// Resolves every pending batch and batches nothing from then on.
void stop_batching();
// The fault handler's way in: resolves the batch whose closed bits hold
// `address`; false when no pending batch does. Allocates nothing.
bool resolve_batch_at(const void* address);

}  // namespace orva::gdi

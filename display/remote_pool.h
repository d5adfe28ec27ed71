// Room for the remote displays inside the module's own image. On 32-bit the
// 2016 host keeps a registered display's address as a signed int and reads
// its table of cockpit MFDs at it when a negative one comes: the module's
// image lies below 2 GiB, the heap of a large-address-aware host need not.
#pragma once

#include <stddef.h>

namespace proxa::remote_pool {

// Every remote display fits one slot.
constexpr size_t kSlotBytes = 16 * sizeof(void*);
// Alive at once: one per mirror, so up to 12 in a cockpit, and the mirrors
// nested inside remote displays or opened in other modules' windows.
constexpr int kSlots = 32;

// A free slot, or null when all are taken (the caller falls back to the
// heap).
void* take(size_t bytes);
// False when the address is not a slot of the pool.
bool giveBack(void* slot);

}  // namespace proxa::remote_pool

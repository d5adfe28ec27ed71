#include "display/remote_pool.h"

#include <stdint.h>

#if defined(__SANITIZE_ADDRESS__)
#define PROXA_POOL_POISONED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PROXA_POOL_POISONED 1
#endif
#endif
#if defined(PROXA_POOL_POISONED)
#include <sanitizer/asan_interface.h>
#endif

namespace proxa::remote_pool {

namespace {

// Static storage, so in the image; zero-filled, so it adds nothing to the
// file.
alignas(16) unsigned char slots[kSlots][kSlotBytes];
bool taken[kSlots];

// A free slot reads as freed memory to the address sanitizer, as the heap's
// would: a display used after the host deleted it is still caught.
void markFree(int index) {
#if defined(PROXA_POOL_POISONED)
  ASAN_POISON_MEMORY_REGION(slots[index], kSlotBytes);
#else
  (void)index;
#endif
}

void markTaken(int index) {
#if defined(PROXA_POOL_POISONED)
  ASAN_UNPOISON_MEMORY_REGION(slots[index], kSlotBytes);
#else
  (void)index;
#endif
}

int indexOf(const void* address) {
  const uintptr_t at = reinterpret_cast<uintptr_t>(address);
  const uintptr_t begin = reinterpret_cast<uintptr_t>(&slots[0][0]);
  if (at < begin || at >= begin + sizeof slots) return -1;
  const uintptr_t offset = at - begin;
  return offset % kSlotBytes == 0 ? static_cast<int>(offset / kSlotBytes) : -1;
}

}  // namespace

void* take(size_t bytes) {
  if (bytes > kSlotBytes) return nullptr;
  for (int i = 0; i < kSlots; ++i) {
    if (taken[i]) continue;
    taken[i] = true;
    markTaken(i);
    return slots[i];
  }
  return nullptr;
}

bool giveBack(void* slot) {
  const int index = indexOf(slot);
  if (index < 0) return false;
  taken[index] = false;
  markFree(index);
  return true;
}

}  // namespace proxa::remote_pool

// Where remote displays are made: the module's pool first.
#include "display/remote_pool.h"
#include "display/virtual_mfd.h"

namespace proxa {

static_assert(sizeof(VirtualMFD) <= remote_pool::kSlotBytes, "a remote display fits a slot of the pool");

// A full pool falls back to the heap: that display may then lie above 2 GiB
// in a large-address-aware host, as every one would without the pool.
void* VirtualMFD::operator new(size_t bytes) {
  if (void* slot = remote_pool::take(bytes)) return slot;
  return ::operator new(bytes);
}

void VirtualMFD::operator delete(void* display) {
  if (!remote_pool::giveBack(display)) ::operator delete(display);
}

}  // namespace proxa

// The mirror's own fields follow the MFD base, which the host writes up to
// its last byte; with 4-byte pointers they sit at fixed offsets.
#pragma once

#include <stddef.h>

#include "display/proxa_mfd.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#endif

namespace proxa {

struct MirrorLayout {
  static constexpr size_t p = sizeof(void*);
  static constexpr size_t mfd = sizeof(MFD);
  static constexpr size_t extern_ = sizeof(ExternMFD);

  static_assert(offsetof(ProxaMFD, remoteDisplay) == mfd, "the mirror's fields start after the base");
  static_assert(offsetof(ProxaMFD, committed) == mfd + p, "committed");
  static_assert(offsetof(ProxaMFD, vesselIndex) == mfd + p + 4, "vessel index");
  static_assert(sizeof(ProxaMFD) == mfd + p + 8, "ProxaMFD size");
  static_assert(offsetof(VirtualMFD, currentMode) == extern_, "the remote display's mode after the base");
  static_assert(sizeof(VirtualMFD) == extern_ + (p == 4 ? 8 : 16), "VirtualMFD size: the mode, then the mirror");
};

}  // namespace proxa

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

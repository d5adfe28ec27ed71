// The hidden remote display behind a mirror: an external display that the
// host renders for the vessel the mirror has chosen.
#pragma once

#include "host/oapi.h"

namespace proxa {

class VirtualMFD : public ExternMFD {
 public:
  // Starts in mode 1; a refusal of that mode is not reported.
  explicit VirtualMFD(const MFDSPEC& spec);

  void clbkFocusChanged(ObjectHandle) override {}
  void clbkRefreshDisplay(SurfaceHandle) override {}

  // The mode last set through the module.
  int currentMode = 1;
};

}  // namespace proxa

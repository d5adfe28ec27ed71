// The remote display behind a mirror (the mirror's `remoteDisplay`; the
// pilot's guide calls it that too): an external display, never shown
// itself, that the host renders for the vessel the mirror has chosen.
#pragma once

#include "host/oapi.h"

namespace proxa {

class VirtualMFD : public ExternMFD {
 public:
  // Starts in mode 1; a refusal of that mode is not reported.
  explicit VirtualMFD(const MFDSPEC& spec);

  // The mirror reads the surface when it paints; nothing to do here.
  void clbkRefreshDisplay(SurfaceHandle) override {}
  // The remote display stays on the mirror's target when the focus moves.
  void clbkFocusChanged(ObjectHandle) override {}

  // The mode last set through the module.
  int currentMode = 1;
};

}  // namespace proxa

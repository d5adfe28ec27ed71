// The remote display behind a mirror (the mirror's `remoteDisplay`; the
// pilot's guide calls it that too): an external display, never shown
// itself, that the host renders for the vessel the mirror has chosen.
#pragma once

#include "host/oapi.h"

namespace proxa {

class ProxaMFD;

class VirtualMFD : public ExternMFD {
 public:
  // Starts in mode 1; a refusal of that mode is not reported.
  VirtualMFD(const MFDSPEC& spec, ProxaMFD& mirror);

  // The host has redrawn it: the mirror copies the new picture in the same
  // frame rather than on a timer of its own.
  void clbkRefreshDisplay(SurfaceHandle) override;
  // The labels of the mode inside changed: a mirror passing them on has the
  // host fetch them again.
  void clbkRefreshButtons() override;
  // The remote display stays on the mirror's target when the focus moves.
  void clbkFocusChanged(ObjectHandle) override {}

  // The mode last set through the module.
  int currentMode = 1;

 private:
  // The mirror outlives this display: its destructor withdraws it, and the
  // host deletes it in that call.
  ProxaMFD* mirror;
};

}  // namespace proxa

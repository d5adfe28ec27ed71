#include "display/virtual_mfd.h"

#include "display/proxa_mfd.h"

namespace proxa {

VirtualMFD::VirtualMFD(const MFDSPEC& spec, ProxaMFD& mirror_) : ExternMFD(spec), mirror(&mirror_) { SetMode(1); }

void VirtualMFD::clbkRefreshDisplay(SurfaceHandle) { mirror->remoteRedrew(); }

void VirtualMFD::clbkRefreshButtons() { mirror->remoteLabelsChanged(); }

}  // namespace proxa

/*
 * Builds the host's base display from the spec, then selects its mode.
 */
#include "display/virtual_mfd.h"

namespace proxa {

VirtualMFD::VirtualMFD(const MFDSPEC& spec) : ExternMFD(spec) { SetMode(1); }

}  // namespace proxa

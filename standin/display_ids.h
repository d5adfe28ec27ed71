// A registered display's id as each line of the host keeps it, checked
// where the host reads its table of cockpit MFDs at that id.
#pragma once

#include "host/api_export.h"

class ExternMFD;

namespace standin {

struct HostParts;

// The host repaints the buttons of a registered display whose mode's labels
// changed (a change of mode, InvalidateButtons).
HOST_API void checkIdForButtonRepaint(HostParts& host, const ExternMFD& display);

}  // namespace standin

#include "standin/display_ids.h"

#include "standin/host_parts.h"

namespace standin {

void checkIdForButtonRepaint(HostParts& /*host*/, const ExternMFD& /*display*/) {}

}  // namespace standin

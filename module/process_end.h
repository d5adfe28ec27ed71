// Whether the library is being detached because the process itself ends.
// The library entry sets it; then the host is going too, and calling into
// it is not safe.
#pragma once

namespace proxa {
inline bool processEnding = false;
}

// The identifier that the host gave this module's own MFD mode. Written once
// when the module registers the mode; the mode buttons step over it.
#pragma once

namespace proxa {
inline int ownModeId = 0;
}

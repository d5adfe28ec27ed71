// A library with no exit function at all.
#include "tests/probes/exit_probe.h"

MODULE_EXPORT int ProbeWithoutExit() { return 0; }

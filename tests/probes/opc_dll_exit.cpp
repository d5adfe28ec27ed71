// A library with only the older name of the exit function.
#include "tests/probes/exit_probe.h"

MODULE_EXPORT void opcDLLExit(HINSTANCE instance) { recordExitCall("opcDLLExit", instance); }

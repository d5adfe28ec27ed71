// A library with both names: the usual one wins.
#include "tests/probes/exit_probe.h"

MODULE_EXPORT void ExitModule(HINSTANCE instance) { recordExitCall("ExitModule", instance); }
MODULE_EXPORT void opcDLLExit(HINSTANCE instance) { recordExitCall("opcDLLExit", instance); }

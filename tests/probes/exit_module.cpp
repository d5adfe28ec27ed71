// A library whose exit function has the usual name.
#include "tests/probes/exit_probe.h"

MODULE_EXPORT void ExitModule(HINSTANCE instance) { recordExitCall("ExitModule", instance); }

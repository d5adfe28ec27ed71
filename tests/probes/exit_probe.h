// Libraries built around the module's own entry routine, each with another
// set of exit functions, so a test can see which one the routine calls at
// unload. The call is reported to the current host.
#pragma once

#include "standin/host.h"

inline void recordExitCall(const char* name, HINSTANCE instance) {
  if (standin::Host* host = standin::Host::current()) host->reportExitCall(name, instance);
}

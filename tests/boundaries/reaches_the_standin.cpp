// Compiled with the module's include roots, this must not build: the module
// sees the host's interface only, never the stand-in behind it.
#include "standin/host.h"

int boundaryProbe() { return 0; }

// Compiled with the module's include roots: the host's interface is there.
#include "host/oapi.h"

int boundaryProbe() { return sizeof(MFD) > 0 ? 0 : 1; }

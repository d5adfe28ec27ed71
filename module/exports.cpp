// The functions the host looks up in the library by name; nothing else is
// exported.
#include "host/oapi.h"
#include "module/proxa_module.h"

// The Microsoft-ABI build writes its export directory from exports.def
// (cmake/ExportTable.cmake); a dllexport there would be a second,
// overridden list.
#ifdef PROXA_EXPORT_TABLE
#define PROXA_ENTRY extern "C"
#else
#define PROXA_ENTRY MODULE_EXPORT
#endif

PROXA_ENTRY void InitModule(HINSTANCE instance) { proxa::registerModule(instance); }

// The host's exit hook, at every unload: the mode goes with the library.
PROXA_ENTRY void ExitModule(HINSTANCE /*instance*/) { proxa::unregisterModule(); }

// The compile date, "Mmm dd yyyy" with the day padded by a space.
PROXA_ENTRY const char* ModuleDate() { return __DATE__; }

PROXA_ENTRY int GetModuleVersion() { return proxa::moduleVersion(); }

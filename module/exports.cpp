// The functions the host looks up in the library by name; nothing else is
// exported.
#include "host/oapi.h"
#include "module/proxa_module.h"

MODULE_EXPORT void InitModule(HINSTANCE instance) { proxa::registerModule(instance); }

// The host's exit hook hands over the instance; the module has nothing to undo.
MODULE_EXPORT void ExitModule(HINSTANCE /*instance*/) {}

// The compile date, "Mmm dd yyyy" with the day padded by a space.
MODULE_EXPORT const char* ModuleDate() { return __DATE__; }

MODULE_EXPORT int GetModuleVersion() { return proxa::moduleVersion(); }

// Unloading: the host deletes the module object through slot 0, then frees
// the library, whose detach makes the entry routine call ExitModule.
#include "report.h"
#include "session.h"
#include "text.h"

namespace {

// The file name of a path, which is the loaded module's name.
const char* baseName(const char* path) {
  const char* name = path;
  for (const char* at = path; *at; ++at) {
    if (*at == '\\' || *at == '/') name = at + 1;
  }
  return name;
}

}  // namespace

bool checkUnloading(Session& s) {
  report.section("unloading");
  oapi::Module* module = host.moduleObject;
  host.moduleObject = nullptr;
  delete module;
  report.equal(host.counters.moduleDestroyed, 1, "the module object is destroyed through slot 0");
  report.equal(host.counters.moduleConstructed, 1, "module objects constructed in all");
  report.check(FreeLibrary(s.module) != 0, "FreeLibrary succeeds");
  report.check(GetModuleHandleA(baseName(s.dllPath)) == nullptr, "the module is gone from the process");
  return true;
}

// Unloading, as the 2016 line unticks a module on the Launchpad or ends the
// simulator: the host deletes the module object through slot 0, then frees
// the library, whose detach makes the entry routine call ExitModule. The
// mode list lives on: a mode left in it would point into freed memory.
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
  const int modeId = host.moduleMode ? host.moduleMode->id : 0;
  const HostCounters before = host.counters;
  host.moduleObject = nullptr;
  delete module;
  report.equal(host.counters.moduleDestroyed - before.moduleDestroyed, 1,
               "the module object is destroyed through slot 0");
  report.equal(host.counters.moduleConstructed, host.counters.moduleDestroyed, "module objects constructed in all");
  host.unloading = true;
  const bool freed = FreeLibrary(s.module) != 0;
  host.unloading = false;
  report.check(freed, "FreeLibrary succeeds");
  report.check(GetModuleHandleA(baseName(s.dllPath)) == nullptr, "the module is gone from the process");
  report.equal(host.counters.unregisterModeCalls - before.unregisterModeCalls, 1,
               "ExitModule withdraws its mode: oapiUnregisterMFDMode calls");
  report.equal(host.counters.unregisterModeOutsideUnload, 0, "modes withdrawn while no library was being freed");
  report.check(modeId != 0 && host.mode(modeId) == nullptr && host.modeByName("ProxaMFD") == nullptr,
               Line("mode ").number(modeId).text(" is gone from the mode list"));
  s.module = nullptr;
  host.moduleMode = nullptr;
  host.moduleImage = nullptr;
  return true;
}

// The module's start-up routine runs the static initialisers before DllMain;
// the module itself has none to show it, so a probe library does.
#include "report.h"
#include "session.h"

void checkRuntimeProbe(const char* path) {
  report.section("the module's start-up routine");
  HMODULE probe = LoadLibraryA(path);
  if (!report.check(probe != nullptr, Line("LoadLibraryA loads ").text(path))) return;
  using Query = int (*)();
  auto query = reinterpret_cast<Query>(reinterpret_cast<void*>(GetProcAddress(probe, "InitialiserRanBeforeDllMain")));
  report.check(query && query() == 1, "a static initialiser runs once, before DllMain");
  report.check(FreeLibrary(probe) != 0, "the probe unloads");
}

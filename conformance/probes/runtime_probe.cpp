// A library with the module's own start-up routine (module/msvc_runtime.cpp)
// and a static initialiser: it tells the conformance host whether the
// initialiser ran before DllMain, as a C++ runtime's start-up would do.
#include "host/win32.h"

namespace {

// Volatile, so that the compiler cannot work the initialiser out itself and
// leave nothing to run.
volatile int steps = 0;
int takeStep() {
  const int next = steps + 1;
  steps = next;
  return next;
}
int initialiserStep = takeStep();
int stepSeenByDllMain = 0;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) stepSeenByDllMain = initialiserStep;
  return TRUE;
}

extern "C" __declspec(dllexport) int InitialiserRanBeforeDllMain() { return stepSeenByDllMain == 1 && steps == 1; }

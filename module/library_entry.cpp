// The library entry routine, run by the loader after the runtime's start-up.
#include "host/oapi.h"

namespace {

using ExitCallback = void (*)(HINSTANCE);
ExitCallback exitCallback = nullptr;

ExitCallback findExitCallback(HINSTANCE instance) {
  FARPROC found = GetProcAddress(instance, "ExitModule");
  if (!found) found = GetProcAddress(instance, "opcDLLExit");
  return reinterpret_cast<ExitCallback>(reinterpret_cast<void*>(found));
}

}  // namespace

#ifdef _WIN32
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
#else
// The stand-in loader finds the entry routine by this name.
extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID /*reserved*/)
#endif
{
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      InitLib(instance);
      exitCallback = findExitCallback(instance);
      break;
    case DLL_PROCESS_DETACH:
      if (exitCallback) exitCallback(instance);
      break;
    default: break;
  }
  return TRUE;
}

// The library entry routine, run by the loader after the runtime's start-up.
#include "host/oapi.h"
#include "module/process_end.h"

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
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
#else
// The stand-in loader finds the entry routine by this name.
extern "C" __attribute__((visibility("default"))) BOOL DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved)
#endif
{
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      InitLib(instance);
      exitCallback = findExitCallback(instance);
      break;
    case DLL_PROCESS_DETACH:
      // The loader passes a non-null reserved when the process is ending,
      // null for an unload by FreeLibrary.
      if (reserved) proxa::processEnding = true;
      if (exitCallback) exitCallback(instance);
      break;
    default: break;
  }
  return TRUE;
}

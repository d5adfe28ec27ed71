// The module object and the registration of the ProxaMFD mode.
#pragma once

#include "host/oapi.h"

namespace proxa {

// Exists to be registered: it reacts to no simulation event.
class ProxaMFDModule : public oapi::Module {
 public:
  explicit ProxaMFDModule(HINSTANCE instance) : oapi::Module(instance) {}

  void clbkPostStep(double, double, double) override {}
  // The later hosts call these three on every module object for every mouse
  // and keyboard event; a host from before them need not have their base
  // implementations to import. So the module brings its own, and like the
  // base they consume nothing.
  bool clbkProcessMouse(UINT, DWORD, DWORD, DWORD) override { return false; }
  bool clbkProcessKeyboardImmediate(char*, bool) override { return false; }
  bool clbkProcessKeyboardBuffered(DWORD, char*, bool) override { return false; }
};

// The host knows a module object by its base alone.
static_assert(sizeof(ProxaMFDModule) == sizeof(oapi::Module), "the module object adds no fields");

// Registers the module object and the mode; keeps the mode's identifier.
void registerModule(HINSTANCE instance);

// Withdraws the mode when the library is unloaded while the simulator goes
// on, so that the mode page keeps nothing that points into the freed
// library. The module object stays: one line of the host deletes it
// itself, the other never does.
void unregisterModule();

// The mode's message procedure: message 1 opens a mirror display.
LRESULT HandleModeMessage(UINT message, UINT display, WPARAM wparam, LPARAM lparam);

// The version number reported to the host, computed once it is non-zero.
int moduleVersion();

}  // namespace proxa

// The module object and the registration of the ProxaMFD mode.
#pragma once

#include <cstdint>

#include "host/oapi.h"

namespace proxa {

// Exists to be registered: it reacts to no simulation event.
class ProxaMFDModule : public oapi::Module {
 public:
  explicit ProxaMFDModule(HINSTANCE instance) : oapi::Module(instance) {}
  void clbkPostStep(double, double, double) override {}
};

// Registers the module object and the mode; keeps the mode's identifier.
void registerModule(HINSTANCE instance);

// The mode's message procedure: message 1 opens a mirror display.
ModeMessageResult HandleModeMessage(unsigned int message, unsigned int display, unsigned int wparam,
                                    std::intptr_t lparam);

// The version number reported to the host, computed once it is non-zero.
int moduleVersion();

}  // namespace proxa

// The name the ProxaMFD module registers its mode by, as the host's users
// find it: the bench, the test support and the fuzz targets. The module
// names it on its own side (module/proxa_module.cpp), which sees only the
// host's interface; the bench and the tests' scene refuse a host with no
// mode of this name, so the two cannot part unnoticed.
#pragma once

#include <string>

#include "standin/host.h"

namespace standin {

inline constexpr const char* moduleModeName = "ProxaMFD";

// The module's mode in a host that has loaded it; 0 with the reason when it
// registered none.
inline int moduleMode(const Host& host, std::string* error) {
  const int mode = host.modeByName(moduleModeName);
  if (mode == 0 && error) *error = std::string("the module registered no ") + moduleModeName + " mode";
  return mode;
}

}  // namespace standin

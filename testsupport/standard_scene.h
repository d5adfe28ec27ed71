// The scene that tests, benchmarks and fuzz targets start from: three
// vessels and a planet, with the module loaded beside the running program.
#pragma once

#include <string>
#include <vector>

#include "standin/host.h"
#include "standin/module_mode.h"

namespace testsupport {

inline constexpr const char* standardVessels[] = {"Aurora", "Borealis", "Cygnus"};
inline constexpr const char* standardPlanet = "Earth";
inline constexpr const char* ownModeName = standin::moduleModeName;  // the module's mode

struct StandardScene {
  std::vector<ObjectHandle> vessels;  // in the order of standardVessels
  ObjectHandle planet = nullptr;
  int ownMode = 0;  // the module's mode
};

// Loads the module beside the running program into the host and finds its
// mode; false with a message when either fails.
bool loadOwnModule(standin::Host& host, int* ownMode, std::string* error);

// Adds the vessels and the planet to a host without a scene, then loads the
// module; false with a message when it cannot.
bool buildStandardScene(standin::Host& host, StandardScene& scene, std::string* error);

}  // namespace testsupport

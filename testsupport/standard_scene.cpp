#include "testsupport/standard_scene.h"

#include "platform/loader.h"

namespace testsupport {

bool loadOwnModule(standin::Host& host, int* ownMode, std::string* error) {
  if (!host.loadModule(platform::moduleBesideExecutable(), error)) return false;
  const int mode = standin::moduleMode(host, error);
  if (mode == 0) return false;
  if (ownMode) *ownMode = mode;
  return true;
}

bool buildStandardScene(standin::Host& host, StandardScene& scene, std::string* error) {
  // Appends, so scene should come in empty; when loading fails, the vessels and the planet stay in
  // it.
  for (const char* name : standardVessels) scene.vessels.push_back(host.addVessel(name));
  scene.planet = host.addPlanet(standardPlanet);
  return loadOwnModule(host, &scene.ownMode, error);
}

}  // namespace testsupport

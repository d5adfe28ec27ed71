// Shows the mode at work without the simulator: loads the module into the
// stand-in host, opens ProxaMFD on an MFD of the second vessel, walks it
// through a few steps and writes a picture of the MFD after each.
#include <cstdio>
#include <string>

#include "standin/host.h"
#include "standin/loader.h"

namespace {

bool writePicture(standin::Host& host, int panel, const std::string& path) {
  for (int i = 0; i < 3; ++i) host.frame();
  std::string error;
  if (!standin::writePng(*host.panel(panel)->surface, path, &error)) {
    std::fprintf(stderr, "proxa_demo: %s\n", error.c_str());
    return false;
  }
  std::printf("%s\n", path.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = argc > 1 ? argv[1] : ".";
  standin::Host host;
  for (const char* name : {"Aurora", "Borealis", "Cygnus"}) host.addVessel(name);
  host.addPlanet("Earth");

  std::string error;
  if (!host.loadModule(standin::moduleBesideExecutable(), &error)) {
    std::fprintf(stderr, "proxa_demo: %s\n", error.c_str());
    return 1;
  }
  const int mode = host.modeByName("ProxaMFD");
  const int panel = host.openPanel(host.vesselByIndex(1), 256, 256);
  if (mode == 0 || !host.selectMode(panel, mode)) {
    std::fprintf(stderr, "proxa_demo: the module registered no ProxaMFD mode\n");
    return 1;
  }

  struct Step {
    const char* name;
    int button;  // -1: none
  };
  const Step steps[] = {
      {"1-opened", -1}, {"2-next-vessel", 0}, {"3-next-mode", 2}, {"4-committed", 4}, {"5-remote-button", 2},
  };
  for (const Step& step : steps) {
    if (step.button >= 0) host.pressButton(panel, step.button, 1);
    if (!writePicture(host, panel, folder + "/mirror-" + step.name + ".png")) return 1;
  }
  return 0;
}

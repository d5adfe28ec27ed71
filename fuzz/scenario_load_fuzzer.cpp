// Fuzz target: any block of lines (the input split at '\n'), given through
// the host's line reader to a fresh mirror, which then draws a frame and
// saves its own lines. Besides crashes and sanitizer reports, it stops on
// saved lines that do not describe the remote display, or that a second
// mirror would not save the same, and on any misuse of the host.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "standin/scenario_block.h"
#include "testsupport/standard_scene.h"

namespace {

// One host and one loaded module for the whole run: libFuzzer keeps the
// coverage counters of every library it has seen, so the module must not be
// unloaded. The scene is the standard one with a fourth vessel whose name
// differs from the third by trailing spaces only: the host's reader trims
// every line, so a line names the third one, never the fourth.
struct Rig {
  Rig() : host(&sink) {
    testsupport::StandardScene scene;
    std::string error;
    if (!testsupport::buildStandardScene(host, scene, &error)) stop(error.c_str());
    host.addVessel("Cygnus  ");
    mode = scene.ownMode;
    panel = host.openPanel(scene.vessels[1], 64, 64);
  }

  [[noreturn]] static void stop(const char* why) { fuzzing::stop("scenario_load", why); }

  // Opens a fresh mirror on the panel; returns its remote display.
  ExternMFD* openMirror() {
    if (!host.selectMode(panel, mode)) stop("the mode does not open");
    const auto displays = host.externDisplays();
    if (displays.empty()) stop("the mirror registered no remote display");
    return displays.back();
  }

  std::vector<std::string> save() {
    standin::ScenarioBlock block;
    host.saveState(panel, block);
    return block.lines();
  }

  // What a mirror must save for its remote display.
  std::vector<std::string> describe(ExternMFD* remote) {
    std::vector<std::string> lines;
    if (host.vesselInterface(remote->GetVessel())) lines.push_back("VESSEL " + host.nameOf(remote->GetVessel()));
    lines.push_back("MODE " + std::to_string(standin::externMode(remote)));
    return lines;
  }

  fuzzing::StopOnMisuse sink{"scenario_load"};
  standin::Host host;
  int mode = 0;
  int panel = 0;
};

Rig& rig() {
  static Rig* kept = new Rig;  // never destroyed, see above
  return *kept;
}

std::vector<std::string> splitLines(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == '\n') lines.emplace_back();
    else lines.back().push_back(static_cast<char>(data[i]));
  }
  return lines;
}

}  // namespace

// The module is loaded before fuzzing starts: libFuzzer only follows the
// coverage of libraries present by then.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rig();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Rig& r = rig();

  ExternMFD* remote = r.openMirror();
  standin::ScenarioBlock block(splitLines(data, size));
  r.host.loadState(r.panel, block);
  r.host.frame();
  const std::vector<std::string> saved = r.save();
  if (saved != r.describe(remote)) r.stop("the saved lines do not describe the remote display");

  r.openMirror();
  standin::ScenarioBlock again(saved);
  r.host.loadState(r.panel, again);
  if (r.save() != saved) r.stop("a mirror given the saved lines saves others");

  r.host.leaveMode(r.panel);
  return 0;
}

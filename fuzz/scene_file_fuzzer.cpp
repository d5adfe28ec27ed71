// Fuzz target: any text read as a scene file of the stand-in host. What
// reads is built into the host with the module loaded, so the mirrors read
// their lines through the host's line reader; the scene is then taken back
// and written, and that text must read back to the same scene.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "standin/scene_file.h"
#include "testsupport/run_watch.h"

namespace {

[[noreturn]] void stop(const char* why) { fuzzing::stop("scene_file", why); }

// Told of the host's misuses over the whole run; never destroyed, as the host.
testsupport::RunWatch& watch() {
  static auto* const kept = new testsupport::RunWatch;
  return *kept;
}

standin::Host& host() {
  static standin::Host& kept = []() -> standin::Host& {
    standin::Host& made = fuzzing::hostWithModule("scene_file");
    made.addObserver(&watch());
    return made;
  }();
  return kept;
}

bool sameScene(const standin::SceneFile& a, const standin::SceneFile& b) {
  if (a.vessels != b.vessels || a.planets != b.planets || a.mfds.size() != b.mfds.size()) return false;
  for (std::size_t i = 0; i < a.mfds.size(); ++i) {
    const standin::SceneMfd& x = a.mfds[i];
    const standin::SceneMfd& y = b.mfds[i];
    if (x.vessel != y.vessel || x.width != y.width || x.height != y.height || x.mode != y.mode || x.lines != y.lines) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  host();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  standin::SceneFile read;
  std::string error;
  if (!standin::parseSceneFile(text, "fuzz.scn", read, &error)) {
    if (error.empty()) stop("a refused text gives no reason");
    return 0;
  }

  standin::Host& h = host();
  h.clearScene();
  // An unknown mode is refused before anything is built.
  if (!standin::applyScene(h, read, nullptr, &error)) return 0;
  h.frame();
  const standin::SceneFile captured = standin::captureScene(h);
  if (captured.vessels != read.vessels || captured.planets != read.planets) stop("the scene changed on the way");

  // The writer refuses, with a reason, what would not read back the same.
  if (!standin::sceneIsWritable(captured, &error)) {
    if (error.empty()) stop("a refused scene gives no reason");
    return 0;
  }
  const std::string written = standin::formatSceneFile(captured);
  standin::SceneFile again;
  if (!standin::parseSceneFile(written, "again.scn", again, &error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    stop("a captured scene does not read back");
  }
  if (!sameScene(again, captured)) stop("a captured scene reads back as another");
  if (standin::formatSceneFile(again) != written) stop("writing is not stable");
  if (watch().misused()) stop(watch().firstMisuse().c_str());
  return 0;
}

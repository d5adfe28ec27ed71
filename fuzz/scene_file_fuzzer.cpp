// Fuzz target: any text read as a scene file of the stand-in host. What
// reads is built into the host with the module loaded, so the mirrors read
// their lines through the host's line reader; the scene is then taken back
// and written, and that text must read back to the same scene. Built again
// into the host, emptied, the written scene must show the pilot the same
// MFDs: a save that is refused is fine, one that comes back different is a
// finding.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "standin/module_mode.h"
#include "standin/scenario_block.h"
#include "standin/scene_file.h"
#include "tools/mirror_view.h"

namespace {

[[noreturn]] void stop(const char* why) { fuzzing::stop("scene_file", why); }

[[noreturn]] void stop(const char* why, const std::string& detail) { fuzzing::stop("scene_file", why, detail); }

standin::Host& host() { return fuzzing::hostWithModule("scene_file"); }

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

// One MFD as a pilot reads it: where it is, its mode, its labels, what it
// saves and, for a mirror, its target, the remote's mode and whether it is
// committed.
struct MfdLook {
  std::string vessel;
  int width = 0;
  int height = 0;
  std::string mode;
  std::vector<std::string> labels;
  std::vector<std::string> saved;
  std::optional<panel::MirrorView> mirror;

  bool operator==(const MfdLook& other) const {
    const bool sameMirror =
        mirror.has_value() == other.mirror.has_value() &&
        (!mirror ||
         (mirror->target == other.mirror->target && mirror->remoteMode == other.mirror->remoteMode &&
          mirror->remoteModeName == other.mirror->remoteModeName && mirror->committed == other.mirror->committed));
    return vessel == other.vessel && width == other.width && height == other.height && mode == other.mode &&
           labels == other.labels && saved == other.saved && sameMirror;
  }
};

std::string describe(const MfdLook& look) {
  std::string text = look.vessel + " " + std::to_string(look.width) + "x" + std::to_string(look.height) + " " +
                     look.mode + (look.mirror ? ", " + panel::summary(*look.mirror) : std::string()) + "; labels";
  for (const std::string& label : look.labels) text += " [" + label + "]";
  for (const std::string& line : look.saved) text += "\n  saves: " + line;
  return text;
}

std::vector<MfdLook> lookAtMfds(standin::Host& h) {
  const int ownMode = h.modeByName(standin::moduleModeName);
  std::vector<MfdLook> looks;
  for (int id : h.panelIds()) {
    standin::PanelMfd* mfd = h.panel(id);
    if (!mfd) stop("a listed panel is not there");
    MfdLook look;
    look.vessel = h.nameOf(mfd->vessel);
    look.width = mfd->width;
    look.height = mfd->height;
    look.mode = panel::modeName(h, mfd->mode);
    for (int button = 0; button < 12; ++button) look.labels.push_back(h.label(id, button));
    standin::ScenarioBlock saved;
    h.saveState(id, saved);
    look.saved = saved.lines();
    if (mfd->mode == ownMode) {
      const auto remotes = h.externDisplaysOf(id);
      if (remotes.size() != 1) stop("a mirror has not exactly one remote display");
      look.mirror = panel::viewMirror(h, id, remotes.front(), ownMode, {mfd->buttonInvalidations > 0});
    }
    looks.push_back(std::move(look));
  }
  return looks;
}

// The host as the file leaves it: built, one frame run.
bool build(standin::Host& h, const standin::SceneFile& scene, std::string* error) {
  h.clearScene();
  if (!standin::applyScene(h, scene, nullptr, error)) return false;
  h.frame();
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
  if (!build(h, read, &error)) return 0;
  const standin::SceneFile captured = standin::captureScene(h);
  if (captured.vessels != read.vessels || captured.planets != read.planets) stop("the scene changed on the way");
  const std::vector<MfdLook> first = lookAtMfds(h);

  // The writer refuses, with a reason, what would not read back the same.
  if (!standin::sceneIsWritable(captured, &error)) {
    if (error.empty()) stop("a refused scene gives no reason");
    return 0;
  }
  const std::string written = standin::formatSceneFile(captured);
  standin::SceneFile again;
  if (!standin::parseSceneFile(written, "again.scn", again, &error)) stop("a captured scene does not read back", error);
  if (!sameScene(again, captured)) stop("a captured scene reads back as another");
  if (standin::formatSceneFile(again) != written) stop("writing is not stable");

  // What was saved, built into the emptied host, is what the pilot saw.
  if (!build(h, again, &error)) stop("a saved scene does not apply", error + "\n" + written);
  const std::vector<MfdLook> second = lookAtMfds(h);
  if (second.size() != first.size()) stop("a saved scene applies with another number of MFDs", written);
  for (std::size_t i = 0; i < first.size(); ++i) {
    if (!(second[i] == first[i])) {
      stop("a saved scene applies as other MFDs",
           "before: " + describe(first[i]) + "\nafter:  " + describe(second[i]) + "\n" + written);
    }
  }
  return 0;
}

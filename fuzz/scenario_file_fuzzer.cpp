// Fuzz target: any text read as one of the simulator's scenario files. What
// reads is built into the host with the module loaded, a frame runs, and the
// scene is written over the file it came from: whatever loads saves, the
// save reads back to the same scene and saves the same bytes, and a file
// whose MFDs and focus show what it held comes back byte for byte. Then the
// same with the focus moved to the last vessel.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/file_io.h"
#include "standin/host.h"
#include "standin/names.h"
#include "standin/scenario_block.h"
#include "standin/scenario_file.h"

namespace {

[[noreturn]] void stop(const char* why) { fuzzing::stop("scenario_file", why); }

[[noreturn]] void stop(const char* why, const std::string& detail) { fuzzing::stop("scenario_file", why, detail); }

standin::Host& host() { return fuzzing::hostWithModule("scenario_file"); }

struct CockpitMfd {
  int mfdId = 0;
  int mode = 0;
  std::vector<std::string> lines;
  bool operator==(const CockpitMfd& other) const {
    return mfdId == other.mfdId && mode == other.mode && lines == other.lines;
  }
};

// What a pilot sees of a loaded scenario.
struct Scene {
  std::vector<std::string> vessels;
  std::vector<std::string> planets;
  std::string focus;
  std::vector<CockpitMfd> mfds;
  bool operator==(const Scene& other) const {
    return vessels == other.vessels && planets == other.planets && focus == other.focus && mfds == other.mfds;
  }
};

Scene capture(standin::Host& h) {
  Scene scene;
  for (ObjectHandle vessel : h.vessels()) scene.vessels.push_back(h.nameOf(vessel));
  for (ObjectHandle planet : h.planets()) scene.planets.push_back(h.nameOf(planet));
  scene.focus = h.nameOf(h.focus());
  for (int id : h.panelIds()) {
    const standin::PanelMfd* panel = h.panel(id);
    if (!panel) stop("a listed panel is not there");
    standin::ScenarioBlock saved;
    h.saveState(id, saved);
    scene.mfds.push_back({panel->mfdId, panel->mode, saved.lines()});
  }
  return scene;
}

// Loads a parsed file into an empty scene: with every vessel gone the focus
// and the disabled modes of the input before are gone too.
void load(standin::Host& h, const standin::ScenarioFile& file, const char* what) {
  h.clearScene();
  if (h.vesselCount() != 0 || h.focus() || !h.planets().empty() || !h.panelIds().empty()) {
    stop("the host kept part of the scene before");
  }
  for (const standin::ModeRecord& mode : h.allModes()) {
    if (h.isModeDisabled(mode.id)) stop("a mode stays disabled with no vessel left");
  }
  std::vector<std::string> notes;
  std::string error;
  if (!standin::applyScenario(h, file, nullptr, &notes, &error)) stop(what, error);
  h.frame();
}

// Whether each MFD shows what its block held: the mode the block names and
// the lines its display object saves are those the host's reader gives of
// the block. Such a block is written back as the file had it.
bool blocksAsRead(standin::Host& h, const standin::ScenarioFile& file, const Scene& scene) {
  for (const CockpitMfd& mfd : scene.mfds) {
    const standin::ScenarioMfdBlock* block = nullptr;
    for (const standin::ScenarioMfdBlock& read : file.mfds) {
      if (read.mfdId == mfd.mfdId) block = &read;
    }
    if (!block) return false;
    if (mfd.mode == 0) continue;  // a mode this host lacks: the MFD stays off, its block kept
    const standin::ModeRecord* mode = h.mode(mfd.mode);
    if (!mode || !standin::sameName(mode->name, block->mode)) return false;
    if (block->mode != "" && !standin::sameName(block->type, "User")) continue;  // a built-in's
    standin::ScenarioBlock reader(file.text, file.lineStarts[block->firstOwnLine]);
    std::vector<std::string> lines;
    char* line = nullptr;
    for (std::size_t i = block->firstOwnLine; i < block->end && reader.nextLine(line); ++i) lines.emplace_back(line);
    if (lines.size() != block->end - block->firstOwnLine || lines != mfd.lines) return false;
  }
  return true;
}

// What loads saves, and the save loads to the same scene and saves the same.
std::string saveAndReload(standin::Host& h, const standin::ScenarioFile& file, const char* what) {
  const Scene before = capture(h);
  std::string written;
  std::string error;
  if (!standin::formatScenarioFile(h, &file, written, nullptr, &error)) stop(what, "refused: " + error);
  if (written.size() > platform::largestFileRead) stop(what, "too large to read back");
  standin::ScenarioFile again;
  if (!standin::parseScenarioFile(written, "again.scn", again, &error)) {
    stop(what, "does not read back: " + error + "\n" + written);
  }
  load(h, again, what);
  if (!(capture(h) == before)) stop(what, "loads as another scene:\n" + written);
  std::string rewritten;
  if (!standin::formatScenarioFile(h, &again, rewritten, nullptr, &error))
    stop(what, "cannot be saved again: " + error);
  if (rewritten != written) stop(what, "saved again is not the same:\n" + written + "\n----\n" + rewritten);
  return written;
}

void roundTrip(standin::Host& h, std::string_view text) {
  standin::ScenarioFile read;
  std::string error;
  if (!standin::parseScenarioFile(std::string(text), "fuzz.scn", read, &error)) {
    const std::string prefix = "fuzz.scn:";
    if (error.compare(0, prefix.size(), prefix) != 0 || error.size() == prefix.size() ||
        !std::isdigit(static_cast<unsigned char>(error[prefix.size()]))) {
      stop("a refused text gives no FILE:LINE reason", error);
    }
    return;
  }

  load(h, read, "a parsed scenario does not load");
  const Scene first = capture(h);
  // A scene saved unchanged is the file itself, outside the blocks whose
  // MFDs show other than they held, and the Ship line where it named no
  // vessel: the host writes the focus it gave.
  const ObjectHandle named = read.focus.empty() ? nullptr : h.objectByName(read.focus);
  const bool focusAsRead = !read.hasFocusLine || (named && h.vesselInterface(named));
  const bool asRead = focusAsRead && blocksAsRead(h, read, first);
  const std::string written = saveAndReload(h, read, "a loaded scenario saved");
  if (asRead && written != text) stop("a scenario saved unchanged is not written as it was", written);

  // The focus moved to the last vessel: saved, it loads with that focus.
  load(h, read, "a parsed scenario does not load again");
  const std::string last = h.nameOf(h.vessels().back());
  if (!h.setFocus(h.vessels().back())) stop("the focus does not move to a vessel");
  const std::string moved = saveAndReload(h, read, "a scenario saved after a change of focus");
  if (h.nameOf(h.focus()) != last) stop("the saved focus is not the vessel that had it", moved);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  host();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  standin::Host& h = host();
  h.clearScene();  // what the input before left behind
  roundTrip(h, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

// Fuzz target: any text read as one of the simulator's scenario files. What
// reads is built into the host with the module loaded, a frame runs, and the
// scene is written over the file it came from; that text must read back to
// the same scene, write the same again, and leave a file whose MFD blocks
// and focus the host did not touch as it was.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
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

bool mentionsMfdBlock(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("begin_mfd") != std::string::npos;
}

void roundTrip(standin::Host& h, std::string_view text) {
  standin::ScenarioFile read;
  std::string error;
  if (!standin::parseScenarioFile(text, "fuzz.scn", read, &error)) {
    const std::string prefix = "fuzz.scn:";
    if (error.compare(0, prefix.size(), prefix) != 0 || error.size() == prefix.size() ||
        !std::isdigit(static_cast<unsigned char>(error[prefix.size()]))) {
      stop("a refused text gives no FILE:LINE reason", error);
    }
    return;
  }

  load(h, read, "a parsed scenario does not load");
  const Scene first = capture(h);
  std::string written;
  if (!standin::formatScenarioFile(h, &read, written, nullptr, &error)) {
    if (error.empty()) stop("a refused scene gives no reason");
    return;
  }
  // A scene written back unchanged is the file itself, outside the blocks
  // the host writes anew, and the Ship line where it named no vessel: the
  // host writes the focus it gave.
  const ObjectHandle named = read.focus.empty() ? nullptr : h.objectByName(read.focus);
  const bool focusAsRead = !read.hasFocusLine || (named && h.vesselInterface(named));
  if (!mentionsMfdBlock(text) && focusAsRead && written != text)
    stop("a scenario with no MFD block is not written as it was", written);

  standin::ScenarioFile again;
  if (!standin::parseScenarioFile(written, "again.scn", again, &error)) {
    stop("a written scenario does not read back", error + "\n" + written);
  }
  load(h, again, "a written scenario does not load");
  if (!(capture(h) == first)) stop("a written scenario loads as another scene", written);
  std::string rewritten;
  if (!standin::formatScenarioFile(h, &again, rewritten, nullptr, &error)) {
    stop("a written scenario cannot be written again", error);
  }
  if (rewritten != written) stop("writing is not stable", written + "\n----\n" + rewritten);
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

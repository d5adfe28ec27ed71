// Fuzz target: a sequence of steps a pilot and the simulation might take -
// buttons and keys with any event, clicks held as the cockpit sends them,
// vessels added, deleted and focused, the mirror closed and opened (also by
// PWR and the cockpit-view switch), frames, scenarios saved and loaded - and after
// each step the checks of what a user can see: a browsing mirror shows its
// own five labels and a remote display in a real mode on a vessel of the
// list; a committed one shows the remote display's own labels and stays
// committed; the saved lines describe the remote display.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "standin/scenario_block.h"
#include "testsupport/run_watch.h"

namespace {

[[noreturn]] void stop(const char* why) { fuzzing::stop("mirror_steps", why); }

const char* const browsingLabels[] = {"SH+", "SH-", "MD+", "MD-", "GO"};

// Reads the input a byte at a time; past its end every byte is 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool done() const { return at_ >= size_; }
  std::uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

class Run {
 public:
  // One host for the whole run of the fuzzer: libFuzzer keeps the coverage
  // counters of every library it has seen, so the module is never unloaded.
  // Each input starts from the same scene.
  Run() {
    std::string error;
    if (!host_.loadModule(platform::moduleBesideExecutable(), &error)) stop(error.c_str());
    ownMode_ = host_.modeByName("ProxaMFD");
    host_.addPlanet("Earth");
  }

  void reset() {
    for (int id : host_.panelIds()) host_.closePanel(id);
    for (ObjectHandle vessel : host_.vessels()) host_.removeVessel(vessel);
    for (const char* name : {"Aurora", "Borealis", "Cygnus"}) host_.addVessel(name);
    seenOpenings_ = watch_.modeOpenings();
    while (host_.cockpitView() != standin::CockpitView::Glass) host_.switchCockpitView();
    panel_ = 0;
    open();
  }

  void step(Bytes& in) {
    switch (in.next() % 11) {
      case 0: press(in.next() % 12, eventOf(in.next())); break;
      case 1: key(in.next()); break;
      case 2: host_.addVessel(freshName(in.next())); break;
      case 3: remove(in.next()); break;
      case 4: open(); break;
      case 5: host_.frame(); break;
      case 6: saveAndReload(); break;
      case 7: click(in.next(), in.next()); break;
      case 8: host_.switchCockpitView(); break;
      case 9: host_.power(panel_); break;
      default: focus(in.next()); break;
    }
    // The host deletes and makes the mirror again on many of these steps:
    // the new one browses.
    if (mirrorsOpenedSince()) committed_ = false;
    if (!mirror()) open();
    check();
  }

 private:
  static int eventOf(std::uint8_t byte) {
    static const int events[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20};
    return byte < 6 ? events[byte] : byte;
  }

  // Every name differs from the others even ignoring case: the host looks
  // names up ignoring case, so a scenario could not tell two such vessels
  // apart, whatever the module did.
  std::string freshName(std::uint8_t byte) {
    static const char* const stems[] = {"Dorado", "ERIDANUS", "fornax", "Gemini Station", "H"};
    return std::string(stems[byte % 5]) + " " + std::to_string(++added_);
  }

  MFD* mirror() {
    standin::PanelMfd* panel = host_.panel(panel_);
    return panel ? panel->display : nullptr;
  }

  ExternMFD* remote() {
    const auto displays = host_.externDisplaysOf(panel_);
    if (displays.size() != 1) stop("a mirror has not exactly one remote display");
    return displays.front();
  }

  void open() {
    // On a vessel of the list, while there is one.
    if (!host_.panel(panel_)) {
      if (host_.vesselCount() == 0) host_.addVessel("Aurora");
      panel_ = host_.openPanel(host_.vesselByIndex(0), 64, 64);
    }
    if (!host_.selectMode(panel_, ownMode_)) stop("the mode does not open");
    committed_ = false;
    mirrorsOpenedSince();
  }

  void press(int button, int event) {
    if (!committed_ && (event & 1) && button == 4) committed_ = true;
    host_.pressButton(panel_, button, event);
  }

  // A click on any of the cockpit's fifteen buttons, held for up to three
  // frames, with either mouse button.
  void click(std::uint8_t which, std::uint8_t how) {
    const int button = which % 15;
    // Only a click that reached the mirror's GO commits: the host's pages
    // take the buttons while they are up.
    const bool used = host_.click(panel_, button, how % 4, (how & 0x80) != 0);
    if (button == 4 && used) committed_ = true;
  }

  // Whether the module's mode was opened since the last look.
  bool mirrorsOpenedSince() {
    const bool opened = watch_.modeOpenings() != seenOpenings_;
    seenOpenings_ = watch_.modeOpenings();
    return opened;
  }

  void key(DWORD code) {
    if (!committed_ && code == 0x2E) committed_ = true;
    host_.pressKey(panel_, code);
  }

  void remove(std::uint8_t byte) {
    const auto vessels = host_.vessels();
    if (vessels.empty()) return;
    // The mirror's own vessel may go too: its panel goes with it, unless the
    // vessel had the focus, whose cockpit moves on to the next one.
    host_.removeVessel(vessels[byte % vessels.size()]);
    if (!host_.panel(panel_)) panel_ = 0;
  }

  void focus(std::uint8_t byte) {
    const auto vessels = host_.vessels();
    if (!vessels.empty()) host_.setFocus(vessels[byte % vessels.size()]);
  }

  std::vector<std::string> save() {
    standin::ScenarioBlock block;
    host_.saveState(panel_, block);
    return block.lines();
  }

  void saveAndReload() {
    const std::vector<std::string> saved = save();
    open();
    standin::ScenarioBlock block(saved);
    host_.loadState(panel_, block);
    const std::vector<std::string> again = save();
    if (again != saved) {
      for (const std::string& line : saved) std::fprintf(stderr, "saved:      %s\n", line.c_str());
      for (const std::string& line : again) std::fprintf(stderr, "then saves: %s\n", line.c_str());
      stop("a mirror given the saved lines saves others");
    }
  }

  void check() {
    MFD* display = mirror();
    ExternMFD* target = remote();
    if (committed_) {
      // Pass-through: the labels are the remote display's own texts.
      for (int button = 0; button < 12; ++button) {
        if (display->LabelForButton(button) != target->GetButtonLabel(button)) {
          stop("a committed mirror does not show the remote display's labels");
        }
      }
    } else {
      for (int button = 0; button < 5; ++button) {
        const char* label = display->LabelForButton(button);
        if (!label || std::strcmp(label, browsingLabels[button]) != 0) stop("a browsing label is wrong");
      }
      const int mode = standin::externMode(target);
      if (mode == 0 || mode == ownMode_) stop("a browsing mirror's remote display is off or in the own mode");
      if (host_.vesselCount() > 0 && !host_.vesselInterface(target->GetVessel())) {
        stop("a browsing mirror is aimed at no vessel");
      }
    }
    // The saved lines describe the remote display: its vessel, when it has
    // one, and its mode (while it is switched on: Escape in pass-through
    // switches it off, and the mode it was given is what is saved).
    const std::vector<std::string> saved = save();
    const bool hasVessel = host_.vesselInterface(target->GetVessel()) != nullptr;
    if (saved.size() != (hasVessel ? 2u : 1u)) stop("the saved lines are not one VESSEL and one MODE line");
    if (hasVessel && saved.front() != "VESSEL " + host_.nameOf(target->GetVessel())) {
      stop("the saved VESSEL line names another vessel");
    }
    const int mode = standin::externMode(target);
    if (mode != 0 && saved.back() != "MODE " + std::to_string(mode)) stop("the saved MODE line is another mode");
    if (watch_.misused()) stop(watch_.firstMisuse().c_str());
  }

  testsupport::RunWatch watch_;  // outlives the host
  standin::Host host_{&watch_};
  int ownMode_ = 0;
  int panel_ = 0;
  bool committed_ = false;
  int added_ = 0;
  long long seenOpenings_ = 0;  // mode openings looked at so far
};

Run& run() {
  static Run* kept = new Run;  // never destroyed, see Run
  return *kept;
}

}  // namespace

// The module is loaded before fuzzing starts: libFuzzer only follows the
// coverage of libraries present by then.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  run();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run& r = run();
  r.reset();
  Bytes in(data, size);
  for (int steps = 0; !in.done() && steps < 200; ++steps) r.step(in);
  return 0;
}

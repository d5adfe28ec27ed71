// Fuzz target: a sequence of steps a pilot and the simulation might take -
// buttons and keys with any event, clicks held as the cockpit sends them,
// vessels added, deleted and focused, the mirror closed and opened (also by
// PWR and the cockpit-view switch), frames, scenarios saved and loaded, the
// mirror's target and the focus vessel deleted, a mirror nested in the remote
// display (a saved MODE line of the module's own mode) and other mirrors on
// the target's panel, their buttons pressed - and after each step the checks
// of what a user can see: a browsing mirror shows its own five labels and a
// remote display in a real mode (its own only while nested) on a vessel of
// the list; a committed one shows the remote display's own labels and stays
// committed; the saved lines of every mirror describe its remote display.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "standin/module_mode.h"
#include "standin/scenario_block.h"
#include "testsupport/pilot_view.h"

namespace {

[[noreturn]] void stop(const char* why) { fuzzing::stop("mirror_steps", why); }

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
  Run() : host_(&sink_, &openings_) {
    std::string error;
    if (!host_.loadModule(platform::moduleBesideExecutable(), &error)) stop(error.c_str());
    ownMode_ = host_.modeByName(standin::moduleModeName);
    host_.addPlanet("Earth");
  }

  void reset() {
    for (int id : host_.panelIds()) host_.closePanel(id);
    for (ObjectHandle vessel : host_.vessels()) host_.removeVessel(vessel);
    for (const char* name : {"Aurora", "Borealis", "Cygnus"}) host_.addVessel(name);
    seenOpenings_ = openings_.openings();
    others_.clear();
    nested_ = false;
    while (host_.cockpitView() != standin::CockpitView::Glass) host_.switchCockpitView();
    panel_ = 0;
    open();
  }

  void step(Bytes& in) {
    const std::uint64_t remoteBefore = host_.serialOf(remote());
    const std::uint8_t which = in.next();
    // The steps added last take the top bytes, so that the seeds made
    // before them still take the steps they were made with.
    if (which >= 0xF0) {
      switch (which & 0x0F) {
        case 0: nest(in.next()); break;
        case 1: removeTarget(); break;
        case 2: removeFocus(); break;
        case 3: openOnTarget(); break;
        case 4: pressOther(in.next(), in.next()); break;
        default: host_.frame(); break;
      }
    } else {
      oldStep(which, in);
    }
    // The host deletes and makes the mirror again on many of these steps:
    // the new one, with a remote display of its own, browses. The other
    // mirrors made meanwhile leave this one as it was.
    if (mirrorsOpenedSince() && mirror() && host_.serialOf(remote()) != remoteBefore) committed_ = false;
    if (!mirror()) open();
    check();
  }

 private:
  void oldStep(std::uint8_t which, Bytes& in) {
    switch (which % 11) {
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
  }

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

  // The panel's display object while it shows the module's mode: a click on
  // the mode page may have picked another.
  MFD* mirror() {
    standin::PanelMfd* panel = host_.panel(panel_);
    return panel && panel->mode == ownMode_ ? panel->display : nullptr;
  }

  ExternMFD* remote() { return remoteOf(panel_); }

  ExternMFD* remoteOf(int panel) {
    const auto displays = host_.externDisplaysOf(panel);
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
    const bool opened = openings_.openings() != seenOpenings_;
    seenOpenings_ = openings_.openings();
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

  // The remote display shows a mirror of its own: a saved MODE line is
  // applied as it stands, though the mode buttons step over the own mode.
  // The host hands lines only to a mirror it has just made.
  void nest(std::uint8_t byte) {
    open();
    const auto vessels = host_.vessels();
    std::vector<std::string> lines;
    if (!vessels.empty()) lines.push_back("VESSEL " + host_.nameOf(vessels[byte % vessels.size()]));
    lines.push_back("MODE " + std::to_string(ownMode_));
    standin::ScenarioBlock block(lines);
    host_.loadState(panel_, block);
    nested_ = true;
  }

  void removeTarget() {
    ObjectHandle target = remote()->GetVessel();
    if (!host_.vesselInterface(target)) return;
    host_.removeVessel(target);
    if (!host_.panel(panel_)) panel_ = 0;
  }

  void removeFocus() {
    if (!host_.focus()) return;
    host_.removeVessel(host_.focus());
    if (!host_.panel(panel_)) panel_ = 0;
  }

  // Another mirror, on the panel of the vessel this one shows: the remote
  // display's vessel then has a mirror of its own. A few at most.
  void openOnTarget() {
    ObjectHandle target = remote()->GetVessel();
    if (!host_.vesselInterface(target) || others_.size() >= 3) return;
    const int other = host_.openPanel(target, 64, 64);
    if (!host_.selectMode(other, ownMode_)) stop("the mode does not open on a second mirror");
    others_.push_back(other);
  }

  // A button of another mirror, pressed: it may commit, or aim elsewhere.
  void pressOther(std::uint8_t which, std::uint8_t button) {
    if (others_.empty()) return;
    const int other = others_[which % others_.size()];
    if (host_.panel(other) && host_.panel(other)->display) host_.pressButton(other, button % 12, 0x01);
  }

  std::vector<std::string> save() { return saveOf(panel_); }

  std::vector<std::string> saveOf(int panel) {
    standin::ScenarioBlock block;
    host_.saveState(panel, block);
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
      for (int button = 0; button < testsupport::browsingButtonCount; ++button) {
        const char* label = display->LabelForButton(button);
        if (!label || label != testsupport::browsingButtons[static_cast<std::size_t>(button)].label) {
          stop("a browsing label is wrong");
        }
      }
      const int mode = standin::externMode(target);
      // Once stepped off the own mode, the buttons never step onto it again.
      if (mode != ownMode_) nested_ = false;
      if (mode == 0 || (mode == ownMode_ && !nested_)) {
        stop("a browsing mirror's remote display is off or, not nested, in the own mode");
      }
      if (host_.vesselCount() > 0 && !host_.vesselInterface(target->GetVessel())) {
        stop("a browsing mirror is aimed at no vessel");
      }
    }
    checkSaved(panel_, target);
    // The other mirrors go with their vessels; those left describe theirs.
    std::vector<int> left;
    for (int other : others_) {
      if (!host_.panel(other)) continue;
      left.push_back(other);
      if (host_.panel(other)->display) checkSaved(other, remoteOf(other));
    }
    others_ = left;
  }

  // The saved lines describe the remote display: its vessel, when it has
  // one, and its mode (while it is switched on: Escape in pass-through
  // switches it off, and the mode it was given is what is saved).
  void checkSaved(int panel, ExternMFD* target) {
    const std::vector<std::string> saved = saveOf(panel);
    const bool hasVessel = host_.vesselInterface(target->GetVessel()) != nullptr;
    if (saved.size() != (hasVessel ? 2u : 1u)) stop("the saved lines are not one VESSEL and one MODE line");
    if (hasVessel && saved.front() != "VESSEL " + host_.nameOf(target->GetVessel())) {
      stop("the saved VESSEL line names another vessel");
    }
    const int mode = standin::externMode(target);
    if (mode != 0 && saved.back() != "MODE " + std::to_string(mode)) stop("the saved MODE line is another mode");
  }

  // Both outlive the host.
  fuzzing::StopOnMisuse sink_{"mirror_steps"};
  fuzzing::OpeningCounter openings_;
  standin::Host host_;
  int ownMode_ = 0;
  int panel_ = 0;
  bool committed_ = false;
  int added_ = 0;
  long long seenOpenings_ = 0;  // mode openings looked at so far
  std::vector<int> others_;     // the mirrors opened on the target's panel
  bool nested_ = false;         // the remote display was given the own mode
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

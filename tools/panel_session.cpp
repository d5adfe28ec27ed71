// The session's scene and MFD commands; files are in session_files.cpp,
// inputs and what is told of the MFDs in session_reports.cpp.
#include "tools/panel_session.h"

#include <algorithm>
#include <filesystem>

#include "platform/loader.h"
#include "standin/module_mode.h"
#include "standin/reader_rules.h"
#include "standin/scenario_file.h"
#include "tools/mfd_report.h"
#include "tools/panel_options.h"

namespace panel {

using standin::moduleModeName;

Session::Session(std::ostream& out, std::string folder) : out_(out), folder_(std::move(folder)) {}

// The host goes before the pictures: its displays are module code.
Session::~Session() { host_.reset(); }

bool Session::start(std::string* error) { return freshHost(error); }

void Session::forgetScene() {
  current_ = 0;
  opened_.clear();
  closedWithVessel_.clear();
  loadedScenario_.reset();
}

bool Session::freshHost(std::string* error) {
  // One host at a time: the old one goes before the new one is made.
  forgetScene();
  ownMode_ = 0;
  host_.reset();
  displayChanges_.forget();
  host_ = std::make_unique<standin::Host>(
      standin::HostSetup{line_, misuseSink_ ? misuseSink_ : standin::misuseSinkForNewHosts(), &inputs_});
  host_->addObserver(&displayChanges_);
  // A new run of the simulator, with the module as the Launchpad has it.
  if (!moduleTicked_) return true;
  if (!host_->loadModule(platform::moduleBesideExecutable(), error)) return false;
  ownMode_ = standin::moduleMode(*host_, error);
  return ownMode_ != 0;
}

Outcome Session::run(const Command& command) {
  if (!host_) return failed("the session has no host");
  const CommandRow& row = commandRow(command.verb);
  const Outcome outcome = row.run(*this, command);
  // Whatever the command did, what is told of the MFDs from now on is of
  // the display objects they have now.
  noticeNewDisplays();
  if (outcome.ok && row.step) {
    ++steps_;
    lastAction_ = command.line;
  }
  return outcome;
}

Outcome Session::addObject(const Command& command) {
  if (host_->objectByName(command.text)) return failed("there is already an object named " + command.text);
  const bool vessel = command.verb == Verb::Vessel;
  if (vessel) host_->addVessel(command.text);
  else host_->addPlanet(command.text);
  const std::size_t count = vessel ? host_->vesselCount() : host_->planets().size();
  told() << (vessel ? "vessel " : "planet ") << command.text << " added ("
         << counted(count, vessel ? "vessel" : "planet") << ")\n";
  // Said at once rather than at the first save: the host's reader would
  // give a mirror's saved line back cut short.
  const char* why = vessel ? standin::hostReaderFault(command.text) : nullptr;
  if (why) {
    out_ << "note: save will refuse the name " << command.text << ": it " << why << "\n";
  }
  return {};
}

Outcome Session::deleteVessel(const Command& command) {
  const ObjectHandle vessel = host_->objectByName(command.text);
  if (!vessel || !host_->vesselInterface(vessel)) return failed("no vessel named " + command.text);
  const std::string name = host_->nameOf(vessel);
  const std::vector<int> before = host_->panelIds();
  host_->removeVessel(vessel);
  // The vessel's own MFDs went with it; the current one may have been one
  // of them, and stays current so that what it was can be told.
  std::string closed;
  for (int id : before) {
    if (host_->panel(id)) continue;
    closedWithVessel_[id] = name;
    closed += (closed.empty() ? "" : ", ") + std::to_string(id);
  }
  told() << "vessel " << name << " deleted" << (closed.empty() ? "" : ", and with it mfd " + closed) << " ("
         << counted(host_->vesselCount(), "vessel") << " left)\n";
  return {};
}

Outcome Session::open(const Command& command) {
  auto vesselNamed = [this](const std::string& name) {
    const ObjectHandle object = host_->objectByName(name);
    return object && host_->vesselInterface(object) ? object : nullptr;
  };
  ObjectHandle vessel = nullptr;
  if (!command.sizeFault.empty()) {
    // A last word that is no size may end the vessel's name; the size is
    // then the default.
    vessel = vesselNamed(command.text + " " + command.sizeWord);
    if (!vessel) return failed(command.sizeFault);
  } else {
    vessel = vesselNamed(command.text);
    if (!vessel) {
      // "open Aurora abc": the last word is more likely a size mistyped than
      // a part of the name.
      const std::size_t lastBlank = command.text.rfind(' ');
      if (lastBlank != std::string::npos && vesselNamed(command.text.substr(0, lastBlank))) {
        return failed("no vessel named " + command.text + ", and \"" + command.text.substr(lastBlank + 1) +
                      "\" is no size (WIDTHxHEIGHT, such as 320x240)");
      }
      return failed("no vessel named " + command.text);
    }
  }
  if (ownMode_ == 0) return failed(std::string(moduleModeName) + " is not loaded (launchpad on loads it)");
  const int panel = host_->openPanel(vessel, command.width, command.height);
  if (!host_->selectMode(panel, ownMode_)) {
    host_->closePanel(panel);
    return failed(std::string("the ") + moduleModeName + " mode gave no display");
  }
  opened(panel);
  current_ = panel;
  told() << "mfd " << panel << ": " << moduleModeName << " on " << host_->nameOf(vessel) << ", " << command.width << "x"
         << command.height << "\n";
  return {};
}

Outcome Session::select(const Command& command) {
  int id = 0;
  const std::string& which = command.text;
  if (std::all_of(which.begin(), which.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    // Past any MFD's number when it has more digits than an int holds.
    id = which.size() > 9 ? -1 : std::stoi(which);
  } else {
    const int mfdId = standin::cockpitMfdNumber(which);
    if (mfdId != 0 && mfdId != 1) return failed("no MFD " + which + " (select takes a number, Left or Right)");
    id = host_->panelOfMfd(mfdId);
    const standin::PanelMfd* mfd = host_->panel(id);
    if (!mfd || mfd->vessel != host_->focus()) return failed("the cockpit has no " + which + " MFD");
  }
  const auto closed = closedWithVessel_.find(id);
  if (closed != closedWithVessel_.end()) {
    return failed("mfd " + which + " was closed: its vessel " + closed->second + " was deleted");
  }
  if (id <= 0 || !host_->panel(id)) return failed("no MFD " + which);
  current_ = id;
  told() << "mfd " << id << " is current: " << host_->nameOf(host_->panel(id)->vessel) << ", " << summaryOf(id) << "\n";
  return {};
}

Outcome Session::switchMode(const Command& command) {
  Outcome outcome;
  if (!currentPanel(outcome)) return outcome;
  const int mode = host_->modeByName(command.text);
  if (mode == 0) {
    std::string known;
    for (const standin::ModeRecord& record : host_->allModes()) known += (known.empty() ? "" : ", ") + record.name;
    return failed("no mode named " + command.text + " (modes: " + known + ")");
  }
  if (host_->isModeDisabled(mode)) {
    return failed("the mode " + modeName(*host_, mode) + " is disabled until the focus moves");
  }
  if (!host_->selectMode(current_, mode)) return failed("the mode " + command.text + " gave no display");
  opened(current_);
  told() << "mfd " << current_ << ": " << summaryOf(current_) << "\n";
  return {};
}

Outcome Session::runFrames(const Command& command) {
  for (int i = 0; i < command.number; ++i) host_->frame();
  told() << counted(static_cast<std::size_t>(command.number), "frame") << " run\n";
  return {};
}

Outcome Session::menu() {
  Outcome outcome;
  if (currentPanel(outcome)) writeMenu(out_, *host_, current_);
  return outcome;
}

Outcome Session::quit() {
  Outcome outcome;
  outcome.quit = true;
  return outcome;
}

Outcome Session::help(const Command& command) {
  if (command.text.empty()) writeHelp(out_);
  else if (!writeCommandHelp(out_, command.text)) return failed("no command named " + command.text + " (try help)");
  return {};
}

std::vector<std::string> Session::namesFor(ArgumentKind kind) {
  std::vector<std::string> names;
  if (!host_) return names;
  switch (kind) {
    case ArgumentKind::Vessel:
      for (ObjectHandle vessel : host_->vessels()) names.push_back(host_->nameOf(vessel));
      break;
    case ArgumentKind::Mode:
      for (const standin::ModeRecord& record : host_->allModes()) {
        if (!record.withdrawn) names.push_back(record.name);
      }
      break;
    case ArgumentKind::Mfd:
      for (int id : host_->panelIds()) names.push_back(std::to_string(id));
      for (int mfdId : {0, 1}) {
        const standin::PanelMfd* mfd = host_->panel(host_->panelOfMfd(mfdId));
        if (mfd && mfd->vessel == host_->focus()) names.push_back(standin::cockpitMfdName(mfdId));
      }
      break;
    default: break;
  }
  return names;
}

standin::PanelMfd* Session::currentPanel(Outcome& outcome) {
  standin::PanelMfd* panel = host_->panel(current_);
  if (panel) return panel;
  const auto closed = closedWithVessel_.find(current_);
  if (closed != closedWithVessel_.end()) {
    outcome = failed("mfd " + std::to_string(current_) + " was closed: its vessel " + closed->second +
                     " was deleted (select N or open VESSEL)");
  } else {
    outcome = failed("no MFD is open (open VESSEL opens one)");
  }
  return nullptr;
}

const ExternMFD* Session::remoteOf(int panel) {
  const standin::PanelMfd* mfd = host_->panel(panel);
  if (!mfd || mfd->mode != ownMode_) return nullptr;
  // The mirror registers its remote display as it is made.
  const std::vector<ExternMFD*> owned = host_->externDisplaysOf(panel);
  return owned.empty() ? nullptr : owned.front();
}

void Session::opened(int panel) {
  if (const standin::PanelMfd* mfd = host_->panel(panel)) {
    opened_[panel] = {host_->serialOf(remoteOf(panel)), mfd->buttonInvalidations};
  }
}

void Session::noticeNewDisplays() {
  for (int panel : displayChanges_.take()) {
    const auto known = opened_.find(panel);
    if (known == opened_.end() || known->second.remote != host_->serialOf(remoteOf(panel))) opened(panel);
  }
}

std::string Session::inFolder(const std::string& file) const { return panel::inFolder(folder_, file); }

}  // namespace panel

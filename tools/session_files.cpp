// The session's commands that write or read files: scenarios, pictures and
// the contact sheet.
#include <algorithm>
#include <map>

#include "platform/file_io.h"
#include "platform/surface.h"
#include "standin/scenario_file.h"
#include "standin/scene_file.h"
#include "tools/contact_sheet.h"
#include "tools/mfd_report.h"
#include "tools/panel_picture.h"
#include "tools/panel_session.h"

namespace panel {

Outcome Session::save(const Command& command) {
  const std::string path = inFolder(command.text);
  std::string error;
  // A name ending in .scene asks for the bench's own format, which holds
  // any scene. Either way the file is replaced only once the new one is
  // whole.
  const std::string sceneSuffix = ".scene";
  const bool asScene = path.size() >= sceneSuffix.size() &&
                       path.compare(path.size() - sceneSuffix.size(), sceneSuffix.size(), sceneSuffix) == 0;
  if (loadedScenario_ && !asScene) {
    std::vector<std::string> notes;
    if (!standin::writeScenarioFile(*host_, loadedScenario_.get(), path, &notes, &error)) {
      return failed(error + " (save NAME.scene writes the bench's own scene format, which keeps it)");
    }
    for (const std::string& note : notes) out_ << "note: " << note << "\n";
  } else if (!standin::writeSceneFile(standin::captureScene(*host_), path, &error)) {
    return failed(error);
  }
  told() << path << "\n";
  return {};
}

Outcome Session::load(const Command& command) {
  const std::string path = inFolder(command.text);
  // Read first: a file that cannot be read leaves the session as it was.
  std::string text;
  std::string error;
  if (!platform::readWholeFile(path, text, &error)) return failed(error);
  auto scenario = std::make_unique<standin::ScenarioFile>();
  standin::SceneFile scene;
  const bool simulators = standin::isSimulatorScenario(text);
  if (simulators ? !standin::parseScenarioFile(std::move(text), path, *scenario, &error)
                 : !standin::parseSceneFile(text, path, scene, &error)) {
    return failed(error);
  }
  // What the fresh host would refuse is found in this one, which has the
  // same module and so the same modes: a refused file leaves the session
  // as it was.
  if (!simulators && !standin::sceneFits(*host_, scene, &error)) return failed(error);
  if (!freshHost(&error)) return failed("cannot start a fresh host: " + error);

  std::vector<int> panels;
  std::vector<std::string> notes;
  // The error names the file and line already.
  if (simulators ? !standin::applyScenario(*host_, *scenario, &panels, &notes, &error)
                 : !standin::applyScene(*host_, scene, &panels, &error)) {
    // Only a mode that gives no display object fails this late.
    return failed(error + " (the session before the load is gone: the host was made anew)");
  }
  for (const std::string& note : notes) out_ << "note: " << note << "\n";
  for (int panel : panels) opened(panel);
  current_ = panels.empty() ? 0 : panels.front();
  if (simulators) {
    // The bench is for the mirror: the cockpit's first one is current.
    const auto mirror = std::find_if(panels.begin(), panels.end(), [this](int panel) {
      const standin::PanelMfd* mfd = host_->panel(panel);
      return mfd && mfd->display && mfd->mode == ownMode_;
    });
    if (mirror != panels.end()) current_ = *mirror;
    loadedScenario_ = std::move(scenario);
    writeCockpit("loaded: " + path + ", the cockpit of " + host_->nameOf(host_->focus()));
    return {};
  }
  told() << "loaded: " << path << ", " << counted(scene.vessels.size(), "vessel") << ", "
         << counted(scene.mfds.size(), "MFD") << "\n";
  for (int panel : panels) writeMfdRow(told(), *host_, panel, panel == current_, mirrorOf(panel));
  return {};
}

Outcome Session::picture(const Command& command) {
  Outcome outcome;
  standin::PanelMfd* mfd = currentPanel(outcome);
  if (!mfd) return outcome;
  // One frame brings the MFD's picture up to date with what was pressed.
  host_->frame();
  // A cockpit MFD is named as the simulator's scenarios name it.
  const std::string place = cockpitName(*host_, *mfd);
  const std::string caption = (place.empty() ? "" : "cockpit " + place + ", ") + "step " + std::to_string(steps_) +
                              (lastAction_.empty() ? std::string() : ": " + lastAction_);
  return writePicture(command.text, drawPanel(*mfd->surface, labelsOf(*host_, current_), caption));
}

Outcome Session::cockpitPicture(const Command& command) {
  const ObjectHandle focus = host_->focus();
  if (!focus) return failed("no vessel has the focus, so there is no cockpit");
  std::map<int, int> cockpit;  // the host's number of each cockpit MFD, its panel
  for (int panel : host_->panelIds()) {
    const standin::PanelMfd* mfd = host_->panel(panel);
    if (mfd && !cockpitName(*host_, *mfd).empty()) cockpit[mfd->mfdId] = panel;
  }
  if (cockpit.empty()) return failed("no MFD is open in the cockpit of " + host_->nameOf(focus));
  host_->frame();
  std::vector<Picture> mfds;
  for (const auto& [mfdId, panel] : cockpit) {
    const standin::PanelMfd& mfd = *host_->panel(panel);
    // Named under the picture as the scenario names it; the caption says
    // what it shows.
    const std::string name = cockpitName(*host_, mfd);
    mfds.push_back({name, drawPanel(*mfd.surface, labelsOf(*host_, panel), name + ": " + summaryOf(panel))});
  }
  const std::string title = "the cockpit of " + host_->nameOf(focus) + ", step " + std::to_string(steps_);
  return writePicture(command.text, drawContactSheet(mfds, title));
}

Outcome Session::writePicture(const std::string& file, std::unique_ptr<platform::Surface> image) {
  const std::string path = inFolder(file);
  std::string error;
  // The file is replaced only once the new one is whole.
  if (!platform::writePng(*image, path, &error)) return failed(error);
  told() << path << "\n";
  pictures_.push_back({path, std::move(image)});
  return {};
}

Outcome Session::sheet(const Command& command) {
  if (pictures_.empty()) return failed("no pictures taken yet");
  const std::string title =
      "proxa_panel: " + std::to_string(pictures_.size()) + (pictures_.size() == 1 ? " picture" : " pictures");
  std::unique_ptr<platform::Surface> image = drawContactSheet(pictures_, title);
  const std::string path = inFolder(command.text);
  std::string error;
  // The file is replaced only once the new one is whole.
  if (!platform::writePng(*image, path, &error)) return failed(error);
  told() << path << "\n";
  return {};
}

}  // namespace panel

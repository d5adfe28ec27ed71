// The session's commands that write or read files: scenarios, pictures and
// the contact sheet.
#include "platform/surface.h"
#include "standin/scene_file.h"
#include "tools/contact_sheet.h"
#include "tools/mfd_report.h"
#include "tools/panel_picture.h"
#include "tools/panel_session.h"

namespace panel {

Outcome Session::save(const Command& command) {
  const std::string path = inFolder(command.text);
  const standin::SceneFile scenario = standin::captureScene(*host_);
  std::string error;
  // The file is replaced only once the new one is whole.
  if (!standin::writeSceneFile(scenario, path, &error)) return failed(error);
  out_ << path << "\n";
  return {};
}

Outcome Session::load(const Command& command) {
  const std::string path = inFolder(command.text);
  // Read first: a file that cannot be read leaves the session as it was.
  standin::SceneFile scenario;
  std::string error;
  if (!standin::readSceneFile(path, scenario, &error)) return failed(error);
  if (!freshHost(&error)) return failed("cannot start a fresh host: " + error);

  std::vector<int> panels;
  // The error names the file and line already.
  if (!standin::applyScene(*host_, scenario, &panels, &error)) return failed(error);
  for (int panel : panels) opened(panel);
  current_ = panels.empty() ? 0 : panels.front();
  return {};
}

Outcome Session::picture(const Command& command) {
  Outcome outcome;
  standin::PanelMfd* mfd = currentPanel(outcome);
  if (!mfd) return outcome;
  // One frame brings the MFD's picture up to date with what was pressed.
  host_->frame();
  const std::string caption =
      "step " + std::to_string(steps_) + (lastAction_.empty() ? std::string() : ": " + lastAction_);
  std::unique_ptr<platform::Surface> image = drawPanel(*mfd->surface, labelsOf(*host_, current_), caption);

  const std::string path = inFolder(command.text);
  std::string error;
  // The file is replaced only once the new one is whole.
  if (!platform::writePng(*image, path, &error)) return failed(error);
  out_ << path << "\n";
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
  out_ << path << "\n";
  return {};
}

}  // namespace panel

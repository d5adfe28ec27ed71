// The session's commands that press the MFD's buttons and keys and tell
// what came of it, and those that report on the MFDs.
#include <map>

#include "tools/mfd_report.h"
#include "tools/panel_session.h"
#include "tools/scan_codes.h"

namespace panel {

Outcome Session::input(const Command& command) {
  Outcome outcome;
  if (!currentPanel(outcome)) return outcome;
  const ExternMFD* remote = remoteOf(current_);
  const std::vector<standin::CallRecord::ButtonInput>& buttons = host_->calls().buttonInputs;
  const std::vector<standin::CallRecord::KeyInput>& keys = host_->calls().keyInputs;
  const std::size_t buttonsBefore = buttons.size();
  const std::size_t keysBefore = keys.size();

  const bool isButton = command.verb == Verb::Button;
  const bool used =
      isButton ? host_->pressButton(current_, command.number, command.event) : host_->pressKey(current_, command.key);

  // What the remote display was given of it, and whether it used it.
  std::optional<bool> remoteUsed;
  for (std::size_t i = buttonsBefore; i < buttons.size(); ++i) {
    if (buttons[i].display == remote) remoteUsed = buttons[i].used;
  }
  for (std::size_t i = keysBefore; i < keys.size(); ++i) {
    if (keys[i].display == remote) remoteUsed = keys[i].used;
  }

  const std::string what = isButton ? "button " + std::to_string(command.number) + " " + eventName(command.event)
                                    : "key " + keyName(command.key);
  std::string fate;
  if (remoteUsed) fate = *remoteUsed ? "passed on, the remote used it" : "passed on, the remote did not use it";
  else if (!remote) fate = used ? "used by the display" : "not used";
  else fate = used ? "used by the mirror" : "not used";

  const std::optional<MirrorView> mirror = mirrorOf(current_);
  const standin::PanelMfd* after = host_->panel(current_);
  out_ << "mfd " << current_ << ": "
       << (mirror ? summary(*mirror) : "mode " + modeName(*host_, after ? after->mode : 0)) << "; " << what << ": "
       << fate << "\n";
  return {};
}

Outcome Session::state() {
  const auto closed = closedWithVessel_.find(current_);
  if (closed != closedWithVessel_.end()) {
    writeClosedState(out_, current_, closed->second);
    return {};
  }
  Outcome outcome;
  if (currentPanel(outcome)) writeState(out_, *host_, current_, mirrorOf(current_));
  return outcome;
}

Outcome Session::listMfds() {
  std::map<int, bool> ids;  // id, still open
  for (int id : host_->panelIds()) ids[id] = true;
  for (const auto& closed : closedWithVessel_) ids.emplace(closed.first, false);
  if (ids.empty()) out_ << "no MFD is open (open VESSEL opens one)\n";
  for (const auto& [id, open] : ids) {
    if (open) writeMfdRow(out_, *host_, id, id == current_, mirrorOf(id));
    else writeClosedMfdRow(out_, id, id == current_, closedWithVessel_[id]);
  }
  return {};
}

std::optional<MirrorView> Session::mirrorOf(int panel) {
  const standin::PanelMfd* mfd = host_->panel(panel);
  if (!mfd) return std::nullopt;
  const auto before = buttonInvalidationsBefore_.find(panel);
  const int earlier = before == buttonInvalidationsBefore_.end() ? 0 : before->second;
  return viewMirror(*host_, panel, remoteOf(panel), ownMode_, {mfd->buttonInvalidations > earlier});
}

}  // namespace panel

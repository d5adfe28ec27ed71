// The session's commands that press the MFD's buttons and keys and tell
// what came of it, and those that report on the MFDs.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/mfd_report.h"
#include "tools/panel_session.h"
#include "tools/scan_codes.h"

namespace panel {

Outcome Session::input(const Command& command) {
  Outcome outcome;
  if (!currentPanel(outcome)) return outcome;
  const InputWatch before = watch(current_);
  const bool isButton = command.verb == Verb::Button;
  const bool used =
      isButton ? host_->pressButton(current_, command.number, command.event) : host_->pressKey(current_, command.key);
  const std::string what = isButton ? "button " + std::to_string(command.number) + " " + eventName(command.event)
                                    : "key " + keyName(command.key);
  reportInput(current_, what, before, false, used, false);
  return {};
}

Session::Look Session::look(int panel) {
  Look seen;
  const standin::PanelMfd* mfd = host_->panel(panel);
  if (!mfd) return seen;
  seen.exists = true;
  seen.open = mfd->display != nullptr;
  seen.mode = mfd->mode;
  seen.page = mfd->page;
  seen.buttonPage = mfd->buttonPage;
  seen.modePage = mfd->page == standin::MfdPage::ModeSelect ? host_->modePage(panel).page : 0;
  seen.remote = host_->serialOf(remoteOf(panel));
  return seen;
}

Session::InputWatch Session::watch(int panel) { return {look(panel), inputs_.watch()}; }

namespace {

// "press+held, release, held x3": the events in order, a run of the same
// one counted.
std::string eventList(const std::vector<int>& events) {
  std::string text;
  for (std::size_t i = 0; i < events.size();) {
    std::size_t same = i;
    while (same < events.size() && events[same] == events[i]) ++same;
    text += (text.empty() ? "" : ", ") + eventName(events[i]);
    if (same - i > 1) text += " x" + std::to_string(same - i);
    i = same;
  }
  return text;
}

}  // namespace

std::string Session::summaryOf(int panel) {
  const std::optional<MirrorView> mirror = mirrorOf(panel);
  const standin::PanelMfd* mfd = host_->panel(panel);
  std::string text = mirror ? summary(*mirror) : "mode " + modeName(*host_, mfd ? mfd->mode : 0);
  if (mfd && mfd->page != standin::MfdPage::Mode) text += ", " + pageName(*host_, panel);
  return text;
}

void Session::reportInput(int panel, const std::string& what, const InputWatch& watched, bool hostKept, bool used,
                          bool listRemote) {
  noticeNewDisplays();
  const Look after = look(panel);
  std::string fate;
  if (hostKept) {
    // What the host did with it, as the MFD shows it now.
    const Look& before = watched.before;
    std::vector<std::string> changes;
    if (before.open && !after.open) changes.push_back("the MFD closed");
    if (!before.open && after.open) changes.push_back("the MFD opened in " + modeName(*host_, after.mode));
    if (before.open && after.open && (before.mode != after.mode || before.remote != after.remote)) {
      changes.push_back(modeName(*host_, after.mode) + " opened");
    }
    // A page the host shuts with the MFD is no change of its own.
    // SEL on a mode page of more than one shows its next page.
    const bool paged = after.page == standin::MfdPage::ModeSelect && before.modePage != after.modePage;
    if ((before.page != after.page && (after.open || after.page != standin::MfdPage::Mode)) || paged) {
      changes.push_back(after.page == standin::MfdPage::Mode ? "back to the mode's display" : pageName(*host_, panel));
    }
    if (before.buttonPage != after.buttonPage) changes.push_back("button page " + std::to_string(after.buttonPage + 1));
    std::string told;
    for (const std::string& change : changes) told += (told.empty() ? "" : ", ") + change;
    fate = "the host's: " + (told.empty() ? std::string("nothing changed") : told);
  } else {
    // What the mirror's remote display was given of it, and whether it used
    // the first of it. The display is told apart by the serial it had; its
    // address is only compared with what the host gave displays meanwhile.
    const ExternMFD* remote = watched.before.remote ? host_->registeredBySerial(watched.before.remote) : nullptr;
    const InputOutcome::Given given = remote ? watched.inputs.of(remote) : InputOutcome::Given{};
    if (given.used) {
      fate = *given.used ? "passed on, the remote used it" : "passed on, the remote did not use it";
      if (listRemote) fate += " (it got " + eventList(given.events) + ")";
    } else if (!watched.before.remote) {
      fate = used ? "used by the display" : "not used";
    } else {
      fate = used ? "used by the mirror" : "not used";
    }
  }
  if (!after.exists) {
    told() << what << ": " << fate << "\n";
    return;
  }
  told() << "mfd " << panel << ": " << summaryOf(panel) << "; " << what << ": " << fate << "\n";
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
  const auto made = opened_.find(panel);
  const int earlier = made == opened_.end() ? 0 : made->second.buttonInvalidations;
  return viewMirror(*host_, panel, remoteOf(panel), ownMode_, {mfd->buttonInvalidations > earlier});
}

}  // namespace panel

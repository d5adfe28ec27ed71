// The session's commands that act as the pilot does, through the host's
// cockpit: clicks, PWR, SEL and MNU, keys with a Shift key down, the view
// and panel switches, the focus, and disabled modes. The host keeps some of
// these for itself, and makes the cockpit's display objects anew on others.
#include <string>

#include "tools/mfd_report.h"
#include "tools/panel_session.h"
#include "tools/scan_codes.h"

namespace panel {
namespace {

// The words that switchView puts after "view: ".
const char* viewName(standin::CockpitView view) {
  switch (view) {
    case standin::CockpitView::Glass: return "glass cockpit";
    case standin::CockpitView::Panel2D: return "2D panel";
    case standin::CockpitView::Virtual: return "virtual cockpit";
  }
  // Reached only by a value outside the three enumerators. With no default case above, a compiler
  // can warn when a new view is added without a name.
  return "";
}

// Null means the number is none of the host's own buttons. The click command relies on that twice:
// for the name in brackets and to tell reportInput who kept the click.
const char* hostButtonName(int button) {
  switch (button) {
    case standin::cockpit::powerButton: return "PWR";
    case standin::cockpit::selectButton: return "SEL";
    case standin::cockpit::menuButton: return "MNU";
    default: return nullptr;
  }
}

}  // namespace

Outcome Session::click(const Command& command) {
  Outcome outcome;
  if (!currentPanel(outcome)) return outcome;
  const bool right = command.verb == Verb::RightClick;
  // Every view has the host's three buttons beside the mode's; on the mode
  // page and the menu the others are the page's too.
  const char* hostName = hostButtonName(command.number);
  const standin::PanelMfd* mfd = host_->panel(current_);
  const bool onPage = mfd && mfd->page != standin::MfdPage::Mode;
  std::string what = std::string(right ? "right-click " : "click ") + std::to_string(command.number);
  if (hostName) {
    what += std::string(" (") + hostName + ")";
  } else {
    for (const standin::ModePageEntry& entry : host_->modePage(current_).entries) {
      if (entry.button == command.number) what += " (" + entry.name + ")";
    }
  }
  if (command.heldFrames > 0) {
    what += " held " + std::to_string(command.heldFrames) + (command.heldFrames == 1 ? " frame" : " frames");
  }
  const InputWatch before = watch(current_);
  const bool used = host_->click(current_, command.number, command.heldFrames, right);
  reportInput(current_, what, before, hostName != nullptr || onPage, used, true);
  return {};
}

Outcome Session::hostButton(const Command& command) {
  Outcome outcome;
  if (!currentPanel(outcome)) return outcome;
  const InputWatch before = watch(current_);
  if (command.verb == Verb::Power) {
    // Every view has a PWR of its own; the host's call is the same.
    host_->power(current_);
    reportInput(current_, "pwr", before, true, true, false);
    return {};
  }
  // A vessel's 2D panel and virtual cockpit have their own SEL and MNU.
  const bool select = command.verb == Verb::SelectPage;
  const char* name = select ? "sel" : "mnu";
  host_->click(current_, select ? standin::cockpit::selectButton : standin::cockpit::menuButton);
  reportInput(current_, name, before, true, true, false);
  return {};
}

Outcome Session::shiftKey(const Command& command) {
  const bool left = command.verb == Verb::KeyLeft;
  const std::string what = std::string(left ? "key-left " : "key-right ") + keyName(command.key);
  // The keyboard reaches MFD 0 with the left Shift and MFD 1 with the right
  // one, whichever MFD is current, and only in the focus vessel's cockpit.
  const int mfdId = left ? 0 : 1;
  const int panel = host_->panelOfMfd(mfdId);
  const standin::PanelMfd* mfd = host_->panel(panel);
  const ObjectHandle focusVessel = host_->focus();
  // The key still goes to the host, but there is no panel whose state could be compared, so the
  // line is written here and not by reportInput.
  if (!mfd || !focusVessel || mfd->vessel != focusVessel) {
    host_->shiftKey(left ? standin::ShiftKey::Left : standin::ShiftKey::Right, command.key);
    told() << what << ": not used: the cockpit" << (focusVessel ? " of " + host_->nameOf(focusVessel) : std::string())
           << " has no MFD " << mfdId << (left ? " (left)" : " (right)") << "\n";
    return {};
  }
  const InputWatch before = watch(panel);
  // Worked out before the key is sent: a key that picks a mode may leave the selection page, and a
  // later test would then miss that the host took it.
  const bool hostKept = standin::cockpit::isHostKey(command.key) || mfd->page == standin::MfdPage::ModeSelect;
  const bool used = host_->shiftKey(left ? standin::ShiftKey::Left : standin::ShiftKey::Right, command.key);
  reportInput(panel, what, before, hostKept, used, false);
  return {};
}

Outcome Session::switchView() {
  host_->switchCockpitView();
  writeCockpit(std::string("view: ") + viewName(host_->cockpitView()));
  return {};
}

Outcome Session::switchPanel() {
  const standin::CockpitView view = host_->cockpitView();
  if (view == standin::CockpitView::Glass) {
    told() << "panel: the glass cockpit has one panel only; nothing changed\n";
    return {};
  }
  host_->switchPanel();
  // Uses the view read before the switch.
  writeCockpit(std::string("panel: the next ") +
               (view == standin::CockpitView::Panel2D ? "2D panel" : "virtual-cockpit position"));
  return {};
}

Outcome Session::changeOptions() {
  // The 2016 line sets its options on the Launchpad, between sessions.
  if (!host_->changeInstrumentOptions()) {
    return failed("the 2016 line has no options dialog during a session: start the tool with --line today");
  }
  writeCockpit("instruments: a change on the options dialog's instrument page");
  return {};
}

Outcome Session::focus(const Command& command) {
  const ObjectHandle vessel = host_->objectByName(command.text);
  // A name may belong to an object that is not a vessel; it gets the same message as an unknown
  // name.
  if (!vessel || !host_->vesselInterface(vessel)) return failed("no vessel named " + command.text);
  // Must be read before setFocus, after which the comparison would hold every time.
  const bool had = host_->focus() == vessel;
  host_->setFocus(vessel);
  writeCockpit("focus: " + host_->nameOf(vessel) + (had ? " (it had it already; nothing changed)" : ""));
  return {};
}

Outcome Session::disable(const Command& command) {
  const int mode = host_->modeByName(command.text);
  // Mode 0 stands for an unknown name; the message then lists the modes that are not withdrawn.
  if (mode == 0) {
    std::string known;
    for (const standin::ModeRecord& record : host_->allModes()) {
      if (!record.withdrawn) known += (known.empty() ? "" : ", ") + record.name;
    }
    return failed("no mode named " + command.text + " (modes: " + known + ")");
  }
  host_->disableMode(mode);
  writeCockpit("disable: " + modeName(*host_, mode) + " (mode " + std::to_string(mode) +
               ") is refused until the focus moves");
  return {};
}

// Shared ending of the view, panel, focus and disable commands, and of loading a simulator
// scenario: the head line, then a row for each MFD of the focus vessel, or a line saying why there
// are none.
void Session::writeCockpit(const std::string& head) {
  noticeNewDisplays();
  told() << head << "\n";
  const ObjectHandle focusVessel = host_->focus();
  if (!focusVessel) {
    told() << "  no vessel has the focus\n";
    return;
  }
  bool any = false;
  for (int panel : host_->panelIds()) {
    const standin::PanelMfd* mfd = host_->panel(panel);
    if (!mfd || mfd->vessel != focusVessel) continue;
    // The current panel may belong to another vessel, and then no row is marked as current.
    writeMfdRow(told(), *host_, panel, panel == current_, mirrorOf(panel));
    any = true;
  }
  if (!any) told() << "  no MFD is open in the cockpit of " << host_->nameOf(focusVessel) << "\n";
}

}  // namespace panel

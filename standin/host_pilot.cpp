// The face's cockpit, as the pilot uses it: clicks as each view sends them,
// the host's own buttons and keys, button pages, and the re-creation of
// every cockpit MFD's display object on a view switch, a panel switch, a
// change of focus and PWR. What each view sends is the cockpit part's.
#include <algorithm>

#include "standin/host.h"
#include "standin/host_parts.h"

namespace standin {

bool Host::sendToMode(int id, int button, int event) {
  PanelSlot* slot = parts_->panels.find(id);
  if (!slot || !slot->panel.display || slot->panel.page != MfdPage::Mode) return false;
  return slot->panel.display->HandleButton(button, event);
}

CockpitView Host::cockpitView() const { return parts_->cockpit.view(); }

void Host::setPanelInput(ObjectHandle vessel, const PanelInput& input) { parts_->cockpit.setPanelInput(vessel, input); }

PanelInput Host::panelInput(ObjectHandle vessel) const { return parts_->cockpit.panelInput(vessel); }

bool Host::click(int id, int button, int heldFrames, bool rightButton) {
  HostParts& p = *parts_;
  PanelSlot* slot = p.panels.find(id);
  // Clicks count only while the simulation runs.
  if (!slot || p.clock.paused()) return false;
  // The glass cockpit keeps three buttons for itself; they act once however
  // long they are held.
  if (p.cockpit.view() == CockpitView::Glass && cockpit::isHostButton(button)) {
    hostButton(id, button);
    for (int frameNumber = 0; frameNumber < heldFrames; ++frameNumber) frame();
    return true;
  }
  const ObjectHandle vessel = slot->panel.vessel;
  const int buttons = p.cockpit.buttonsOn(vessel);
  const ClickEvents events = p.cockpit.clickEvents(vessel, rightButton);
  if (button < 0 || button >= buttons) return false;
  // The page of buttons shown counts in the number the mode is given.
  const int number = button + slot->panel.buttonPage * buttons;
  const bool used = events.press != 0 && sendToMode(id, number, events.press);
  if (PanelSlot* still = p.panels.find(id)) p.panels.holdButton(*still, number, events.held);
  for (int frameNumber = 0; frameNumber < heldFrames; ++frameNumber) frame();
  if (PanelSlot* still = p.panels.find(id)) p.panels.letGo(*still);
  if (events.release != 0) sendToMode(id, number, events.release);
  return used;
}

bool Host::shiftKey(ShiftKey shift, DWORD key) {
  HostParts& p = *parts_;
  // Without Shift the key is the focus vessel's; MFDs 2 and up get keys only
  // from vessel code. Keys count only while the simulation runs.
  if (shift == ShiftKey::None || p.clock.paused()) return false;
  const int id = p.panels.ofMfd(shift == ShiftKey::Left ? 0 : 1);
  PanelSlot* slot = p.panels.find(id);
  if (!slot || slot->panel.vessel != p.scene.focus()) return false;
  PanelMfd& panel = slot->panel;
  if (key == keycode::Escape) {
    // Shift+Esc closes the MFD, as PWR does.
    if (panel.display) power(id);
    return true;
  }
  if (panel.page == MfdPage::ModeSelect) {
    // Any key picks the mode that has it.
    const int picked = p.modes.withKey(key);
    return picked == 0 || selectMode(id, picked);
  }
  switch (key) {
    case cockpit::keyModePage: hostButton(id, cockpit::selectButton); return true;
    case cockpit::keyMenu: hostButton(id, cockpit::menuButton); return true;
    case cockpit::keyNextPage: {
      // A second page only when the mode's menu has more rows than the MFD
      // has buttons.
      const int buttons = p.cockpit.buttonsOn(panel.vessel);
      const int rows = panel.display ? panel.display->DescribeButtons(nullptr) : 0;
      const int pages = buttons > 0 ? std::max(1, (rows + buttons - 1) / buttons) : 1;
      panel.buttonPage = (panel.buttonPage + 1) % pages;
      return true;
    }
    default: break;
  }
  return panel.display && panel.page == MfdPage::Mode && panel.display->HandleKeyPress(key);
}

void Host::hostButton(int id, int button) {
  PanelSlot* slot = parts_->panels.find(id);
  if (!slot) return;
  PanelMfd& panel = slot->panel;
  if (button == cockpit::powerButton) return power(id);
  const MfdPage page = button == cockpit::selectButton ? MfdPage::ModeSelect : MfdPage::Menu;
  // The menu is of the mode shown; the mode page is there also while off.
  if (page == MfdPage::Menu && !panel.display) return;
  panel.page = panel.page == page ? MfdPage::Mode : page;
}

void Host::power(int id) {
  PanelSlot* slot = parts_->panels.find(id);
  if (!slot) return;
  // The mode it showed stays its last one.
  if (slot->panel.display) {
    leaveMode(id);
  } else if (slot->panel.lastMode != 0) {
    selectMode(id, slot->panel.lastMode);
  }
}

void Host::switchCockpitView() {
  parts_->cockpit.nextView();
  recreateCockpit(parts_->scene.focus());
}

void Host::switchPanel() {
  // The glass cockpit has one panel only.
  if (parts_->cockpit.view() != CockpitView::Glass) recreateCockpit(parts_->scene.focus());
}

void Host::recreateCockpit(ObjectHandle oldFocus) {
  HostParts& p = *parts_;
  // The cockpit is the MFDs of the vessel that had the focus; they move to
  // the one that has it now. Every one is closed before any opens again.
  std::vector<std::pair<int, int>> reopen;  // panel, mode
  for (int id : p.panels.ids()) {
    PanelSlot* slot = p.panels.find(id);
    if (!slot || slot->panel.vessel != oldFocus) continue;
    const int mode = slot->panel.display ? slot->panel.mode : 0;
    leaveMode(id);
    slot->panel.vessel = p.scene.focus();
    if (mode != 0) reopen.emplace_back(id, mode);
  }
  for (const auto& [id, mode] : reopen) selectMode(id, mode);
}

}  // namespace standin

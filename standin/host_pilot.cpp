// The face's cockpit, as the pilot uses it: clicks as each view sends them,
// the host's own buttons and keys, the mode page, button pages, and the
// re-creation of every cockpit MFD's display object on a view switch, a
// panel switch, a change of focus, PWR and today's options dialog. What
// each view sends is the cockpit part's.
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
  // Every view has PWR, SEL and MNU beside the mode's buttons; they act once
  // however long they are held.
  if (cockpit::isHostButton(button)) {
    hostButton(id, button);
    for (int frameNumber = 0; frameNumber < heldFrames; ++frameNumber) frame();
    return true;
  }
  const ObjectHandle vessel = slot->panel.vessel;
  const int buttons = p.cockpit.buttonsOn(vessel);
  const ClickEvents events = p.cockpit.clickEvents(vessel, rightButton);
  if (button < 0 || button >= buttons) return false;
  if (slot->panel.page == MfdPage::ModeSelect) {
    // The whole click is the page's: a left press picks the mode beside it.
    bool picked = false;
    if (events.press & button_event::LeftDown) {
      const ModePageView page = modePage(id);
      for (const ModePageEntry& entry : page.entries) {
        if (entry.button == button) picked = pickMode(id, entry.mode);
      }
    }
    for (int frameNumber = 0; frameNumber < heldFrames; ++frameNumber) frame();
    return picked;
  }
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
  // The host's keys come before the mode page's and the mode's.
  switch (key) {
    case keycode::Escape: hostButton(id, cockpit::powerButton); return true;
    case cockpit::keyModePage: hostButton(id, cockpit::selectButton); return true;
    case cockpit::keyMenu: hostButton(id, cockpit::menuButton); return true;
    case cockpit::keyNextPage: {
      // On the mode page, the same as F1.
      if (panel.page == MfdPage::ModeSelect) {
        hostButton(id, cockpit::selectButton);
        return true;
      }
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
  if (panel.page == MfdPage::ModeSelect) {
    // Any other key picks the mode that has it.
    const int picked = p.modes.withKey(key);
    return picked == 0 || pickMode(id, picked);
  }
  return panel.display && panel.page == MfdPage::Mode && panel.display->HandleKeyPress(key);
}

void Host::hostButton(int id, int button) {
  PanelSlot* slot = parts_->panels.find(id);
  if (!slot) return;
  PanelMfd& panel = slot->panel;
  if (button == cockpit::powerButton) return power(id);
  // SEL and MNU do nothing on an MFD that is off.
  if (!panel.display) return;
  if (button == cockpit::selectButton) {
    if (panel.page == MfdPage::ModeSelect) return nextModePage(panel);
    panel.page = MfdPage::ModeSelect;
    panel.modePage = 0;
    return;
  }
  panel.page = panel.page == MfdPage::Menu ? MfdPage::Mode : MfdPage::Menu;
}

void Host::nextModePage(PanelMfd& panel) {
  const int buttons = parts_->cockpit.buttonsOn(panel.vessel);
  const int pages = modePageCount(listedModes(parts_->modes, panel.vessel).size(), buttons);
  if (++panel.modePage < pages) return;
  panel.modePage = 0;
  panel.page = MfdPage::Mode;
}

bool Host::pickMode(int id, int mode) {
  PanelSlot* slot = parts_->panels.find(id);
  if (!slot) return false;
  PanelMfd& panel = slot->panel;
  // The mode already shown: the page closes and the same display object
  // goes on.
  if (panel.display && panel.mode == mode) {
    panel.page = MfdPage::Mode;
    panel.modePage = 0;
    return true;
  }
  return selectMode(id, mode);
}

ModePageView Host::modePage(int id) {
  PanelSlot* slot = parts_->panels.find(id);
  if (!slot || slot->panel.page != MfdPage::ModeSelect) return {};
  const PanelMfd& panel = slot->panel;
  const bool keysShown = panel.mfdId == 0 || panel.mfdId == 1;
  return modePageView(parts_->modes, panel.vessel, panel.modePage, parts_->cockpit.buttonsOn(panel.vessel), keysShown);
}

void Host::power(int id) {
  PanelSlot* slot = parts_->panels.find(id);
  if (!slot) return;
  // The mode it showed stays its last one; Orbit, the host's first, when it
  // had none.
  constexpr int orbit = 1;
  if (slot->panel.display) {
    leaveMode(id);
  } else {
    selectMode(id, slot->panel.lastMode != 0 ? slot->panel.lastMode : orbit);
  }
}

bool Host::changeInstrumentOptions() {
  if (parts_->line != HostLine::Today) return false;
  recreateCockpit(parts_->scene.focus());
  return true;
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

// The cockpit as the pilot uses it: clicks as each view sends them, the
// host's own buttons and keys, button pages, and the re-creation of every
// cockpit MFD's display object on a view switch, a panel switch, a change
// of focus and PWR.
#include <algorithm>

#include "standin/host.h"
#include "standin/host_internals.h"

namespace standin {
namespace {

// The right button's events have the left one's bits shifted by one.
int asRightButton(int event) {
  return ((event & button_event::LeftDown) ? button_event::RightDown : 0) |
         ((event & button_event::LeftUp) ? button_event::RightUp : 0) |
         ((event & button_event::LeftHeld) ? button_event::RightHeld : 0);
}

struct ClickEvents {
  int press;
  int held;
  int release;
};

}  // namespace

bool Host::sendToMode(int id, int button, int event) {
  PanelSlot* slot = in_->slot(id);
  if (!slot || !slot->panel.display || slot->panel.page != MfdPage::Mode) return false;
  return slot->panel.display->HandleButton(button, event);
}

int Host::panelOfMfd(int mfdId) const {
  if (mfdId < 0) return 0;
  for (const PanelSlot& slot : in_->panels) {
    if (slot.panel.mfdId == mfdId) return slot.panel.id;
  }
  return 0;
}

CockpitView Host::cockpitView() const { return in_->view; }

void Host::setPanelInput(ObjectHandle vessel, const PanelInput& input) { in_->panelInputs[vessel] = input; }

PanelInput Host::panelInput(ObjectHandle vessel) const {
  const auto found = in_->panelInputs.find(vessel);
  return found == in_->panelInputs.end() ? PanelInput{} : found->second;
}

bool Host::click(int id, int button, int heldFrames, bool rightButton) {
  PanelSlot* slot = in_->slot(id);
  if (!slot) return false;
  PanelMfd& panel = slot->panel;
  int buttons = cockpit::modeButtons;
  ClickEvents events{};
  if (in_->view == CockpitView::Glass) {
    // The glass cockpit keeps three buttons for itself; they act once
    // however long they are held.
    if (button >= cockpit::powerButton && button <= cockpit::menuButton) {
      hostButton(id, button);
      for (int frameNumber = 0; frameNumber < heldFrames; ++frameNumber) frame();
      return true;
    }
    // Down and held together on the first frame, held on every further
    // one, and no release at all.
    events = {button_event::LeftDown | button_event::LeftHeld, button_event::LeftHeld, 0};
  } else {
    const PanelInput input = panelInput(panel.vessel);
    buttons = input.buttons;
    events = {input.press, input.held, input.release};
  }
  if (rightButton) events = {asRightButton(events.press), asRightButton(events.held), asRightButton(events.release)};
  if (button < 0 || button >= buttons) return false;
  // The page of buttons shown counts in the number the mode is given.
  const int number = button + panel.buttonPage * buttons;
  const bool used = events.press != 0 && sendToMode(id, number, events.press);
  if (PanelSlot* still = in_->slot(id)) {
    if (still->heldButton < 0) ++in_->panelsHoldingButtons;
    still->heldButton = number;
    still->heldEvent = events.held;
  }
  for (int frameNumber = 0; frameNumber < heldFrames; ++frameNumber) frame();
  if (PanelSlot* still = in_->slot(id)) {
    if (still->heldButton >= 0) --in_->panelsHoldingButtons;
    still->heldButton = -1;
    still->heldEvent = 0;
  }
  if (events.release != 0) sendToMode(id, number, events.release);
  return used;
}

bool Host::shiftKey(ShiftKey shift, DWORD key) {
  // Without Shift the key is the focus vessel's; MFDs 2 and up get keys only
  // from vessel code.
  if (shift == ShiftKey::None) return false;
  const int id = panelOfMfd(shift == ShiftKey::Left ? 0 : 1);
  PanelSlot* slot = in_->slot(id);
  if (!slot || slot->panel.vessel != in_->focus) return false;
  PanelMfd& panel = slot->panel;
  if (key == keycode::Escape) {
    // Shift+Esc closes the MFD, as PWR does.
    if (panel.display) power(id);
    return true;
  }
  if (panel.page == MfdPage::ModeSelect) {
    // Any key picks the mode that has it.
    for (const ModeRecord& record : in_->modes) {
      if (!record.withdrawn && record.key == key && !in_->disabled(record.id)) return selectMode(id, record.id);
    }
    return true;
  }
  switch (key) {
    case cockpit::keyModePage: hostButton(id, cockpit::selectButton); return true;
    case cockpit::keyMenu: hostButton(id, cockpit::menuButton); return true;
    case cockpit::keyNextPage: {
      // A second page only when the mode's menu has more rows than the MFD
      // has buttons.
      const int buttons = in_->view == CockpitView::Glass ? cockpit::modeButtons : panelInput(panel.vessel).buttons;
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
  PanelSlot* slot = in_->slot(id);
  if (!slot) return;
  PanelMfd& panel = slot->panel;
  if (button == cockpit::powerButton) return power(id);
  const MfdPage page = button == cockpit::selectButton ? MfdPage::ModeSelect : MfdPage::Menu;
  // The menu is of the mode shown; the mode page is there also while off.
  if (page == MfdPage::Menu && !panel.display) return;
  panel.page = panel.page == page ? MfdPage::Mode : page;
}

void Host::power(int id) {
  PanelSlot* slot = in_->slot(id);
  if (!slot) return;
  // The mode it showed stays its last one.
  if (slot->panel.display) {
    leaveMode(id);
  } else if (slot->panel.lastMode != 0) {
    selectMode(id, slot->panel.lastMode);
  }
}

void Host::switchCockpitView() {
  switch (in_->view) {
    case CockpitView::Glass: in_->view = CockpitView::Panel2D; break;
    case CockpitView::Panel2D: in_->view = CockpitView::Virtual; break;
    case CockpitView::Virtual: in_->view = CockpitView::Glass; break;
  }
  recreateCockpit(in_->focus);
}

void Host::switchPanel() {
  // The glass cockpit has one panel only.
  if (in_->view != CockpitView::Glass) recreateCockpit(in_->focus);
}

void Host::recreateCockpit(ObjectHandle oldFocus) {
  // The cockpit is the MFDs of the vessel that had the focus; they move to
  // the one that has it now. Every one is closed before any opens again.
  std::vector<std::pair<int, int>> reopen;  // panel, mode
  for (int id : panelIds()) {
    PanelSlot* slot = in_->slot(id);
    if (!slot || slot->panel.vessel != oldFocus) continue;
    const int mode = slot->panel.display ? slot->panel.mode : 0;
    leaveMode(id);
    slot->panel.vessel = in_->focus;
    if (mode != 0) reopen.emplace_back(id, mode);
  }
  for (const auto& [id, mode] : reopen) selectMode(id, mode);
}

}  // namespace standin

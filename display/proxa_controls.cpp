// The mirror's buttons and keys: browsing the remote display's vessel and
// mode, the commit, and the pass-through that follows it.
#include "display/button_table.h"
#include "display/proxa_mfd.h"
#include "module/own_mode.h"

namespace proxa {

bool ProxaMFD::HandleButton(int button, int event) {
  if (committed) {
    InvalidateDisplay();
    return remoteDisplay->ProcessButton(button, event);
  }
  if ((event & BUTTON_EVENT_PRESS) == 0) return false;
  switch (button) {
    case NextVessel: return stepVessel(+1);
    case PrevVessel: return stepVessel(-1);
    case NextMode: return stepMode(+1);
    case PrevMode: return stepMode(-1);
    case Commit: return commit();
    default: return false;
  }
}

bool ProxaMFD::stepVessel(int step) {
  // The list has no wrap-around: past either end the index stays.
  if (oapiGetVesselByIndex(vesselIndex + step)) vesselIndex += step;
  remoteDisplay->SetVessel(oapiGetVesselByIndex(vesselIndex));
  InvalidateDisplay();
  return true;
}

bool ProxaMFD::stepMode(int step) {
  const int current = remoteDisplay->currentMode;
  int next = current + step;
  // The mirror's own mode inside its remote display would mirror itself.
  if (next == ownModeId) next = current + 2 * step;
  setMode(next);
  InvalidateDisplay();
  return true;
}

void ProxaMFD::setMode(int mode) {
  // Mode 0 is never asked for; a refused mode leaves the current one.
  if (mode != 0 && remoteDisplay->SetMode(mode)) remoteDisplay->currentMode = mode;
}

bool ProxaMFD::commit() {
  committed = true;
  // The labels now come from the remote display.
  InvalidateButtons();
  return true;
}

bool ProxaMFD::HandleKeyPress(DWORD key) {
  if (committed) return remoteDisplay->SendKey(key);
  for (std::size_t button = 0; button < buttonTable.size(); ++button) {
    // A key the mirror acted on is reported as used, so the host does not
    // act on it as well.
    if (buttonTable[button].key == key) return HandleButton(static_cast<int>(button), BUTTON_EVENT_PRESS);
  }
  return false;
}

const char* ProxaMFD::LabelForButton(int button) {
  if (committed) return remoteDisplay->GetButtonLabel(button);
  if (button < 0 || button >= static_cast<int>(buttonTable.size())) return nullptr;
  return buttonTable[static_cast<std::size_t>(button)].label;
}

int ProxaMFD::DescribeButtons(const ButtonMenuEntry** menu) {
  // The menu describes the mirror's own buttons in both states.
  if (menu) *menu = buttonMenu;
  return static_cast<int>(buttonTable.size());
}

}  // namespace proxa

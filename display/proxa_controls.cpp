// The mirror's buttons and keys: browsing the remote display's vessel and
// mode, the commit, and the pass-through that follows it.
#include "display/button_table.h"
#include "display/own_mode.h"
#include "display/proxa_mfd.h"

namespace proxa {

bool ProxaMFD::HandleButton(int button, int event) {
  if (committed) {
    InvalidateDisplay();
    const bool used = remoteDisplay->ProcessButton(button, event);
    labelsMayHaveChanged();
    return used;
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
  // Vessels deleted meanwhile may leave the index beyond the end of the
  // list: a step from there lands on the last vessel, so the remote display
  // is never aimed at nothing while there is a vessel to show.
  const int count = static_cast<int>(oapiGetVesselCount());
  if (vesselIndex >= count && count > 0) {
    vesselIndex = count - 1;
  } else if (oapiGetVesselByIndex(vesselIndex + step)) {
    // The list has no wrap-around: past either end the index stays.
    vesselIndex += step;
  }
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
  if (committed) {
    const bool used = remoteDisplay->SendKey(key);
    labelsMayHaveChanged();
    return used;
  }
  for (int button = 0; button < buttonCount; ++button) {
    // A key the mirror acted on is reported as used, so the host does not
    // act on it as well.
    if (buttonTable[button].key == key) return HandleButton(button, BUTTON_EVENT_PRESS);
  }
  return false;
}

void ProxaMFD::labelsMayHaveChanged() {
  // In pass-through the host holds the remote display's own label texts. An
  // input may change them, or end the display that owns them (Escape
  // switches it off): the host must fetch them again rather than read what
  // may be gone.
  InvalidateButtons();
}

char* ProxaMFD::LabelForButton(int button) {
  // The remote display's own text: the host only reads it, and it lives as
  // long as the remote display's mode does.
  if (committed) return const_cast<char*>(remoteDisplay->GetButtonLabel(button));
  if (button < 0 || button >= buttonCount) return nullptr;
  return buttonTable[button].label;
}

int ProxaMFD::DescribeButtons(const ButtonMenuEntry** menu) const {
  // The menu describes the mirror's own buttons in both states.
  if (menu) *menu = buttonMenu;
  return buttonCount;
}

}  // namespace proxa

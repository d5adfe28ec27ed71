// The mirror's buttons and keys: browsing the remote display's vessel and
// mode, the commit, and the pass-through that follows it.
#include "display/button_table.h"
#include "display/own_mode.h"
#include "display/proxa_mfd.h"

namespace proxa {

bool ProxaMFD::HandleButton(int button, int event) {
  if (committed) return passButton(button, event);
  if ((event & BUTTON_EVENT_PRESS) == 0) return false;
  switch (button) {
    case NextVessel: return stepVessel(+1);
    case PrevVessel: return stepVessel(-1);
    case NextMode: return stepMode(+1);
    case PrevMode: return stepMode(-1);
    case Commit: return commit(event);
    default: return false;
  }
}

bool ProxaMFD::passButton(int button, int event) {
  constexpr int anyPress = button_event::LeftDown | button_event::RightDown;
  // The rest of the click on GO (held events, its release) stays here;
  // pass-through starts with the next press.
  if (commitClickHeld) {
    if ((event & anyPress) == 0) return true;
    commitClickHeld = false;
  }
  // The remote display holds a left-pressed button until a release, and
  // repeats it every frame by itself. The glass cockpit never sends that
  // release, so each press passed on is closed at once: the remote mode
  // then sees held events only as the pilot's MFD sends them, one a frame,
  // and none once the pilot lets go. A release of the pilot's own is
  // already passed that way and is not passed twice.
  const bool pressed = (event & button_event::LeftDown) != 0;
  const int passed = event & ~button_event::LeftUp;
  if (passed == 0) return false;
  InvalidateDisplay();
  passingInput = true;
  const bool used = remoteDisplay->ProcessButton(button, passed);
  if (pressed) remoteDisplay->ProcessButton(button, button_event::LeftUp);
  passingInput = false;
  labelsMayHaveChanged();
  return used;
}

bool ProxaMFD::stepVessel(int step) {
  // Vessels deleted meanwhile move the target within the list: step from
  // where it stands now. Vessels deleted may also leave the index beyond the
  // end of the list: a step from there lands on the last vessel, so the
  // remote display is never aimed at nothing while there is a vessel to show.
  syncVesselIndex();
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

void ProxaMFD::syncVesselIndex() {
  const ObjectHandle target = remoteDisplay->GetVessel();
  if (!target) return;
  // Usually the target stands where the last step left it: one look there
  // costs the same anywhere in a long list. Only a list changed under it
  // calls for a search.
  if (oapiGetVesselByIndex(vesselIndex) == target) return;
  const int index = indexOfVessel(target);
  if (index >= 0) vesselIndex = index;
}

bool ProxaMFD::stepMode(int step) {
  int next = remoteDisplay->currentMode + step;
  // The mirror's own mode inside its remote display would mirror itself, and
  // the host's generic type has no mode object to draw or take input.
  while (next == ownModeId || next == mfd_mode::GenericUser) next += step;
  setMode(next);
  InvalidateDisplay();
  return true;
}

void ProxaMFD::setMode(int mode) {
  // Mode 0 is never asked for; a refused mode leaves the current one.
  if (mode == 0 || mode == mfd_mode::GenericUser) return;
  if (remoteDisplay->SetMode(mode)) remoteDisplay->currentMode = mode;
}

bool ProxaMFD::commit(int event) {
  committed = true;
  // What follows of this click (held events, a release) belongs to it.
  commitClickHeld = (event & button_event::LeftDown) != 0;
  // The labels now come from the remote display.
  InvalidateButtons();
  return true;
}

bool ProxaMFD::HandleKeyPress(DWORD key) {
  if (committed) {
    // The key may change the remote picture, or switch the remote display
    // off, after which it draws nothing that would repaint the mirror.
    InvalidateDisplay();
    passingInput = true;
    const bool used = remoteDisplay->SendKey(key);
    passingInput = false;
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

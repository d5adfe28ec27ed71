#include "cockpit.h"

#include "host.h"

void Cockpit::attach(int index, Instrument* mfd) { slots_[index] = Slot{mfd, 0, false, false, 0, 0, 0}; }

void Cockpit::press(int index, int button, Mouse mouse) { held_ = Held{index, button, mouse, false}; }

void Cockpit::letGo() { held_.mfd = -1; }

void Cockpit::panelEvent(int index, int button, int event) {
  if (queuedCount_ < kMaxQueued) queued_[queuedCount_++] = Queued{index, button, event};
}

void Cockpit::shiftKey(int index, DWORD key) {
  Slot& slot = slots_[index];
  if (key == kEscape) return power(slot);
  if (key == kF1) return hostButton(slot, kSelect);
  if (key == kGrave) return hostButton(slot, kMenu);
  if (key == kF2) {
    // A second page only when the mode describes more buttons than the MFD has.
    const int rows = slot.mfd->menu(nullptr);
    const int pages = (rows + kModeButtons - 1) / kModeButtons;
    slot.page = pages > 1 ? (slot.page + 1) % pages : 0;
    return;
  }
  if (slot.modePage) {
    // While the mode page is up, a key picks a mode.
    const ModeRecord* mode = host.modeByKey(key);
    if (!mode) return;
    slot.modePage = false;
    // The mode already shown goes on with the same display object.
    if (slot.mfd->on() && slot.mfd->mode() == mode->id) return;
    slot.page = 0;
    slot.mfd->open(mode->id, host.focus());
    return;
  }
  if (slot.menu) return;
  slot.mfd->key(key);
}

void Cockpit::hostButton(Slot& slot, int button) {
  if (button == kPower) return power(slot);
  if (!slot.mfd->on()) return;
  if (button == kSelect) {
    slot.modePage = !slot.modePage;
    slot.menu = false;
  } else {
    slot.menu = !slot.menu;
    slot.modePage = false;
  }
}

// PWR closes the MFD, display object and all; a second press opens it again
// in its last mode (Orbit when it had none), with a new display object.
void Cockpit::power(Slot& slot) {
  slot.modePage = false;
  slot.menu = false;
  slot.page = 0;
  if (slot.mfd->on()) {
    slot.lastMode = slot.mfd->mode();
    slot.mfd->close();
  } else {
    slot.mfd->open(slot.lastMode != 0 ? slot.lastMode : 1, host.focus());
  }
}

// A page of the host's takes the buttons while it covers the mode.
void Cockpit::modeButton(Slot& slot, int button, int event) {
  if (!covered(slot)) slot.mfd->button(button + slot.page * kModeButtons, event);
}

void Cockpit::frame() {
  host.frame();
  for (int i = 0; i < queuedCount_; ++i) modeButton(slots_[queued_[i].mfd], queued_[i].button, queued_[i].event);
  queuedCount_ = 0;
  if (held_.mfd >= 0) {
    const bool left = held_.mouse == Mouse::Left;
    const int event = held_.sent ? (left ? 0x10 : 0x20) : (left ? 0x11 : 0x22);
    Slot& slot = slots_[held_.mfd];
    if (held_.button < kModeButtons) {
      modeButton(slot, held_.button, event);
    } else if (!held_.sent) {
      // PWR, SEL and MNU act on the press, and the mode hears nothing of them.
      hostButton(slot, held_.button);
    }
    held_.sent = true;
  }
  for (Slot& slot : slots_) {
    Instrument& mfd = *slot.mfd;
    if (!mfd.on() || covered(slot)) continue;
    if (mfd.opens != slot.opensSeen || mfd.buttonInvalidations != slot.labelRequestsSeen) {
      slot.opensSeen = mfd.opens;
      slot.labelRequestsSeen = mfd.buttonInvalidations;
      for (int b = 0; b < kModeButtons; ++b) mfd.label(b + slot.page * kModeButtons);
    }
    mfd.update();
  }
}

void Cockpit::frames(int count) {
  for (int i = 0; i < count; ++i) frame();
}

// Every cockpit MFD closes (StoreStatus, message 2, delete), then each opens
// again in its mode for the focus vessel (messages 4 and 1, RecallStatus).
void Cockpit::recreate() {
  int modes[kMfds];
  for (int i = 0; i < kMfds; ++i) {
    Slot& slot = slots_[i];
    modes[i] = slot.mfd->mode();
    slot.mfd->close();
    slot.modePage = false;
    slot.menu = false;
    slot.page = 0;
  }
  for (int i = 0; i < kMfds; ++i) {
    if (modes[i] != 0) slots_[i].mfd->open(modes[i], host.focus());
  }
}

void Cockpit::switchView() { recreate(); }

void Cockpit::switchPanel() { recreate(); }

// The cockpit is made again for the new focus vessel first; then every
// registered display and the module hear of the change.
void Cockpit::changeFocus(ObjHandle vessel) {
  const ObjHandle old = host.focus();
  host.setFocus(vessel);
  recreate();
  ExternMFD* displays[Host::kMaxExtern];
  const int count = host.registeredCount();
  for (int i = 0; i < count; ++i) displays[i] = host.registered(i);
  for (int i = 0; i < count; ++i) {
    if (host.isRegistered(displays[i])) displays[i]->clbkFocusChanged(vessel);
  }
  if (host.moduleObject) host.moduleObject->clbkFocusChanged(vessel, old);
}

ObjHandle Cockpit::addVessel(const char* name) {
  const ObjHandle vessel = host.addVessel(name);
  if (vessel && host.moduleObject) host.moduleObject->clbkNewVessel(vessel);
  return vessel;
}

void Cockpit::deleteVessel(ObjHandle vessel) {
  if (vessel == host.focus()) {
    for (int i = 0; i < host.vesselCount(); ++i) {
      if (host.vesselByIndex(i) != vessel) {
        changeFocus(host.vesselByIndex(i));
        break;
      }
    }
  }
  if (host.moduleObject) host.moduleObject->clbkDeleteVessel(vessel);
  for (int i = 0; i < host.registeredCount(); ++i) {
    ExternMFD* display = host.registered(i);
    if (display->GetVessel() == vessel) display->SetVessel(host.focus());
  }
  host.removeObject(vessel);
}

// The external display, which the host renders by itself, in its mode for
// its vessel, into a surface of its own.
#include <algorithm>

#include "standin/display_ids.h"
#include "standin/host_parts.h"

using standin::ExternDisplayState;
using standin::ExternRegistry;
using standin::HostParts;

namespace standin {

ExternDisplayState::ExternDisplayState(HostParts& host_, const MFDSPEC& spec)
    : host(host_),
      surface(std::make_unique<platform::Surface>(std::max<LONG>(1, spec.area.right - spec.area.left),
                                                  std::max<LONG>(1, spec.area.bottom - spec.area.top))),
      handle(host.surfaces.add(*surface)) {
  link.surface = surface.get();
}

ExternDisplayState::~ExternDisplayState() {
  host.modes.closeDisplay(mode, display);
  host.surfaces.remove(handle);
}

void labelsChanged(HostParts& host, ExternMFD& display) {
  checkIdForButtonRepaint(host, display);
  display.clbkRefreshButtons();
}

}  // namespace standin

namespace {

// The host's state of a display it still has. For one it has deleted the
// call is reported as a misuse, without touching the object, and there is
// none; nor is there for one made while no host was current.
ExternDisplayState* liveState(const ExternMFD& display, const char* call) {
  if (standin::Audience* deleter = ExternRegistry::deleterOf(&display)) {
    deleter->misuse(std::string(call) + " on an external display that the host has deleted");
    return nullptr;
  }
  return ExternMFDHostAccess::state(display);
}

// Whether the host can open the mode for a display on that vessel: known,
// not disabled, a vessel's own mode only on that vessel. Mode 64, the host's
// generic type, it always "opens".
bool canOpen(const ExternDisplayState& state, int mode, ObjectHandle vessel) {
  return mode == mfd_mode::GenericUser || state.host.modes.opens(mode, vessel);
}

// Replaces the display object by a new one for the current mode and vessel.
// Mode 64 has no mode object at all.
void openDisplayObject(ExternMFD& owner, ExternDisplayState& state) {
  state.host.modes.closeDisplay(state.mode, state.display);
  // Whatever it shows now, off included, is drawn at the next update.
  state.redraw.invalidate();
  if (state.mode == 0 || state.mode == mfd_mode::GenericUser) return;
  state.link.external = &owner;
  // What this display object registers belongs to no panel; the mode is told
  // the display's address as its number.
  state.display = state.host.openDisplay(state.mode, static_cast<DWORD>(state.surface->width()),
                                         static_cast<DWORD>(state.surface->height()),
                                         ExternMFDHostAccess::vessel(owner), state.link, 0, owner.Id());
}

// A new display object has labels of its own: the host repaints the
// display's buttons and tells the display itself.
void recreateDisplay(ExternMFD& owner, ExternDisplayState& state) {
  openDisplayObject(owner, state);
  standin::labelsChanged(state.host, owner);
}

// Mode 0 switches the display off; the mode it had is kept for Escape.
bool switchMode(ExternMFD& owner, ExternDisplayState& state, int mode) {
  if (mode != 0 && !canOpen(state, mode, ExternMFDHostAccess::vessel(owner))) return false;
  if (mode == 0 && state.mode != 0) ExternMFDHostAccess::previousMode(owner) = state.mode;
  state.mode = mode;
  recreateDisplay(owner, state);
  return true;
}

// The host faults when it asks a display in its generic mode for a label, a
// button or a key: it has no mode object to ask.
bool faultsInGenericMode(const ExternDisplayState& state, const char* what) {
  if (state.mode != mfd_mode::GenericUser) return false;
  state.host.audience.misuse(std::string(what) +
                             " of an external display in mode 64, which has no mode object: the host "
                             "would fault");
  return true;
}

}  // namespace

ExternMFD::ExternMFD(const MFDSPEC& spec) {
  // A display made where a deleted one was is a new one.
  ExternRegistry::forgetDeleted(this);
  HostParts* host = standin::currentParts();
  ExternMFDHostAccess::init(*this, spec, host ? host->scene.focus() : nullptr);
  // Without a host there is nothing to render into; the stand-in needs one.
  ExternMFDHostAccess::setState(*this, host ? new ExternDisplayState(*host, spec) : nullptr);
}

ExternMFD::~ExternMFD() {
  ExternDisplayState* state = ExternMFDHostAccess::state(*this);
  if (!state) return;
  HostParts& host = state->host;
  if (state->registration.registered()) {
    host.audience.misuse("an external display was deleted while still registered");
    host.externs.remove(state->registration);
  }
  host.audience.tell([&](standin::HostObserver& o) { o.externDeleted(this); });
  delete state;
  ExternMFDHostAccess::setState(*this, nullptr);
  host.externs.noteDeleted(this);
}

void ExternMFD::SetVessel(ObjectHandle newVessel) {
  ExternDisplayState* state = liveState(*this, "SetVessel");
  if (!state) return;
  state->host.audience.tell([&](standin::HostObserver& o) { o.vesselAimed(this, newVessel); });
  if (newVessel == vessel) return;
  // The vessel is taken at once; when its mode cannot open for it, the old
  // display object stays and goes on drawing the old vessel.
  vessel = newVessel;
  if (state->mode != 0 && !canOpen(*state, state->mode, newVessel)) return;
  recreateDisplay(*this, *state);
}

void ExternMFD::clbkUpdate() {
  ExternDisplayState* state = liveState(*this, "clbkUpdate");
  if (!state) return;
  // A left button held down is repeated every frame until it is let go.
  if (pressedButton >= 0) {
    ProcessButton(pressedButton, button_event::LeftHeld);
    state = liveState(*this, "clbkUpdate");
    if (!state) return;
  }
  // Off, a display draws nothing; on, it redraws on its own timer.
  if (state->mode == 0 || !state->redraw.dueAt(state->host.clock)) return;
  state->surface->fill(0x000000);
  state->surface->resetDcState();
  ++state->redraws;
  if (state->display) {
    state->display->DrawDisplay(state->surface->dc());
    state->host.surfaces.expectDcsBack("at the end of an external display's DrawDisplay");
  }
  clbkRefreshDisplay(GetDisplaySurface());
}

void ExternMFD::clbkRefreshDisplay(SurfaceHandle) {}
void ExternMFD::clbkRefreshButtons() {}
void ExternMFD::clbkFocusChanged(ObjectHandle newFocus) { SetVessel(newFocus); }

ObjectHandle ExternMFD::GetVessel() const { return liveState(*this, "GetVessel") ? vessel : nullptr; }

bool ExternMFD::SetMode(int mode) {
  ExternDisplayState* state = liveState(*this, "SetMode");
  if (!state) return false;
  const bool switched = switchMode(*this, *state, mode);
  state->host.audience.tell([&](standin::HostObserver& o) { o.modeRequested(this, mode, switched); });
  return switched;
}

bool ExternMFD::ProcessButton(int button, int event) {
  ExternDisplayState* state = liveState(*this, "ProcessButton");
  if (!state) return false;
  if (faultsInGenericMode(*state, "a button")) return false;
  // The host keeps track of a held left button to repeat it every frame:
  // any press holds it, only a release lets it go, and a change of mode or
  // vessel leaves it as it is.
  if (event & button_event::LeftDown) pressedButton = button;
  if (event & button_event::LeftUp) pressedButton = -1;
  const bool used = state->display && state->display->HandleButton(button, event);
  state->host.audience.tell([&](standin::HostObserver& o) { o.buttonInput(this, button, event, used); });
  return used;
}

bool ExternMFD::SendKey(DWORD key) {
  ExternDisplayState* state = liveState(*this, "SendKey");
  if (!state) return false;
  if (faultsInGenericMode(*state, "a key")) return false;
  bool used = false;
  if (key == keycode::Escape) {
    // Escape switches the display off, and back on to the mode it had.
    used = switchMode(*this, *state, state->mode != 0 ? 0 : previousMode);
  } else {
    used = state->display && state->display->HandleKeyPress(key);
  }
  state->host.audience.tell([&](standin::HostObserver& o) { o.keyInput(this, key, used); });
  return used;
}

const char* ExternMFD::GetButtonLabel(int button) const {
  const ExternDisplayState* state = liveState(*this, "GetButtonLabel");
  if (state && faultsInGenericMode(*state, "a label")) return nullptr;
  return state && state->mode != 0 && state->display ? state->display->LabelForButton(button) : nullptr;
}

SurfaceHandle ExternMFD::GetDisplaySurface() const {
  const ExternDisplayState* state = liveState(*this, "GetDisplaySurface");
  // Off, or in the host's generic mode, a display has no surface.
  const bool drawn = state && state->mode != 0 && state->mode != mfd_mode::GenericUser;
  return drawn ? static_cast<SurfaceHandle>(state->handle) : nullptr;
}

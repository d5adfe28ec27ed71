// The host's base classes that modules derive from: the module object, the
// vessel interface, the MFD display object and the external display.
#include <algorithm>

#include "standin/host_internals.h"

using standin::Host;

// --- VESSEL ------------------------------------------------------------------

VESSEL::VESSEL(VesselRecord* record) : record_(record) {}
const char* VESSEL::GetName() const { return record_->name.c_str(); }
ObjectHandle VESSEL::GetHandle() const { return record_->handle; }

// --- oapi::Module ------------------------------------------------------------

namespace oapi {
Module::Module(HINSTANCE instance) : instance_(instance) {}
Module::~Module() = default;
void Module::clbkSimulationStart(int) {}
void Module::clbkSimulationEnd() {}
void Module::clbkPreStep(double, double, double) {}
void Module::clbkPostStep(double, double, double) {}
void Module::clbkTimeJump(double, double, double) {}
void Module::clbkFocusChanged(ObjectHandle, ObjectHandle) {}
void Module::clbkTimeAccChanged(double, double) {}
void Module::clbkNewVessel(ObjectHandle) {}
void Module::clbkDeleteVessel(ObjectHandle) {}
void Module::clbkVesselJump(ObjectHandle) {}
void Module::clbkPause(bool) {}
}  // namespace oapi

// --- MFD ---------------------------------------------------------------------

MFD::MFD(DWORD width_, DWORD height_, VESSEL* vessel) : width(width_), height(height_), pV(vessel) {}
MFD::~MFD() = default;
void MFD::DrawDisplay(HDC) {}
bool MFD::HandleKeyPress(DWORD) { return false; }
bool MFD::ConsumeKeyImmediate(char*) { return false; }
bool MFD::HandleButton(int, int) { return false; }
const char* MFD::LabelForButton(int) { return nullptr; }
int MFD::DescribeButtons(const ButtonMenuEntry** menu) {
  if (menu) *menu = nullptr;
  return 0;
}
void MFD::SaveState(ScenarioHandle) {}
void MFD::LoadState(ScenarioHandle) {}
void MFD::StoreStatus() const {}
void MFD::RecallStatus() {}

void MFD::InvalidateDisplay() {
  // Panels are repainted every frame; the request is counted for tests.
  if (hostLink_ && hostLink_->panel) ++hostLink_->panel->displayInvalidations;
}

void MFD::InvalidateButtons() {
  if (!hostLink_) return;
  if (hostLink_->panel) ++hostLink_->panel->buttonInvalidations;
  if (hostLink_->external) hostLink_->external->clbkRefreshButtons();
}

// --- ExternMFD ---------------------------------------------------------------

ExternDisplayState::ExternDisplayState(const MFDSPEC& spec_)
    : spec(spec_),
      surface(std::make_unique<standin::Surface>(std::max<LONG>(1, spec_.area.right - spec_.area.left),
                                                 std::max<LONG>(1, spec_.area.bottom - spec_.area.top))) {}

ExternDisplayState::~ExternDisplayState() { destroyDisplay(); }

void ExternDisplayState::destroyDisplay() {
  delete display;
  display = nullptr;
}

void ExternDisplayState::recreateDisplay(ExternMFD& owner) {
  destroyDisplay();
  Host* host = Host::current();
  if (!host || mode == 0) return;
  link.external = &owner;
  // What this display object registers belongs to no panel.
  Host::Internals& in = host->internals();
  const int opening = in.panelBeingOpened;
  in.panelBeingOpened = 0;
  display = in.createDisplay(mode, static_cast<DWORD>(surface->width()), static_cast<DWORD>(surface->height()),
                             vessel, &link);
  in.panelBeingOpened = opening;
}

ExternMFD::ExternMFD(const MFDSPEC& spec) : state_(new ExternDisplayState(spec)) {}

ExternMFD::~ExternMFD() {
  // A display deleted while still registered is withdrawn, so the host never
  // renders a dead object.
  if (Host* host = Host::current()) {
    auto& externs = host->internals().externs;
    externs.erase(std::remove(externs.begin(), externs.end(), this), externs.end());
  }
  delete state_;
}

void ExternMFD::SetVessel(ObjectHandle vessel) {
  state_->vessel = vessel;
  if (Host* host = Host::current()) host->calls().vesselAims.push_back({this, vessel});
  state_->recreateDisplay(*this);
}

void ExternMFD::clbkUpdate() {}
void ExternMFD::clbkFocusChanged(ObjectHandle) {}
void ExternMFD::clbkRefreshButtons() {}
void ExternMFD::clbkRefreshDisplay(SurfaceHandle) {}

ObjectHandle ExternMFD::GetVessel() const { return state_->vessel; }

bool ExternMFD::SetMode(int mode) {
  Host* host = Host::current();
  const bool known = host && host->mode(mode);
  if (host) host->calls().modeRequests.push_back({this, mode, known});
  if (!known) return false;
  state_->mode = mode;
  state_->recreateDisplay(*this);
  return true;
}

bool ExternMFD::ProcessButton(int button, int event) {
  const bool used = state_->display && state_->display->HandleButton(button, event);
  if (Host* host = Host::current()) host->calls().buttonInputs.push_back({this, button, event, used});
  return used;
}

bool ExternMFD::SendKey(DWORD key) {
  const bool used = state_->display && state_->display->HandleKeyPress(key);
  if (Host* host = Host::current()) host->calls().keyInputs.push_back({this, key, used});
  return used;
}

const char* ExternMFD::GetButtonLabel(int button) const {
  return state_->display ? state_->display->LabelForButton(button) : nullptr;
}

SurfaceHandle ExternMFD::GetDisplaySurface() const {
  return reinterpret_cast<SurfaceHandle>(state_->surface.get());
}

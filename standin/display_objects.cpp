// The host's base classes that modules derive from: the module object, the
// vessel interface and the MFD display object. The external display is in
// extern_display.cpp.
#include "host/module.h"
#include "host/vessel.h"
#include "standin/host_parts.h"

using standin::HostParts;

namespace {

// The host a display object reports to: the one that opened it, or before
// that the current one.
HostParts* hostOf(const MFD& display) {
  if (MfdHostLink* link = MFDHostAccess::link(display)) return link->host;
  return standin::currentParts();
}

void displayEvent(const MFD& display, const char* what) {
  if (HostParts* host = hostOf(display)) host->audience.tell([&](standin::HostObserver& o) { o.displayEvent(what); });
}

// The real host goes through the instrument, which it sets only once the
// display is open: a request before that would crash it, and is a misuse.
MfdHostLink* openedLink(const MFD& display, const char* call) {
  MfdHostLink* link = MFDHostAccess::link(display);
  if (!link) {
    if (HostParts* host = hostOf(display)) {
      host->audience.misuse(std::string(call) + " before the host finished opening the display");
    }
  }
  return link;
}

}  // namespace

// --- VESSEL ------------------------------------------------------------------

VESSEL::VESSEL(VesselRecord* record_) : record(record_) {}
char* VESSEL::GetName() const { return record->name.data(); }

// --- oapi::Module ------------------------------------------------------------

namespace oapi {
Module::Module(HINSTANCE instance) : version(0), moduleHandle(instance) {}
Module::~Module() {
  if (standin::HostParts* host = standin::currentParts())
    host->audience.tell([&](standin::HostObserver& o) { o.moduleObjectDeleted(this); });
}
void Module::clbkSimulationStart(RenderMode) {}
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
bool Module::clbkProcessMouse(UINT, DWORD, DWORD, DWORD) { return false; }
bool Module::clbkProcessKeyboardImmediate(char*, bool) { return false; }
bool Module::clbkProcessKeyboardBuffered(DWORD, char*, bool) { return false; }
}  // namespace oapi

// --- MFD ---------------------------------------------------------------------

MFD::MFD(DWORD width_, DWORD height_, VESSEL* vessel)
    : width(width_), height(height_), charWidth(0), charHeight(0), ownerVessel(vessel), hostInstrument(nullptr) {}
MFD::~MFD() { displayEvent(*this, "deleted"); }
bool MFD::HandleKeyPress(DWORD) { return false; }
bool MFD::ConsumeKeyImmediate(char*) { return false; }
bool MFD::HandleButton(int, int) { return false; }
char* MFD::LabelForButton(int) { return nullptr; }
int MFD::DescribeButtons(const ButtonMenuEntry** menu) const {
  if (menu) *menu = nullptr;
  return 0;
}
void MFD::SaveState(ScenarioHandle) const {}
void MFD::LoadState(ScenarioHandle) {}
void MFD::StoreStatus() const { displayEvent(*this, "StoreStatus"); }
void MFD::RecallStatus() { displayEvent(*this, "RecallStatus"); }

void MFD::InvalidateDisplay() {
  MfdHostLink* link = openedLink(*this, "InvalidateDisplay");
  if (!link) return;
  // It redraws at its next update, whatever its timer says.
  if (link->panel) link->panel->displayInvalidated();
  if (link->external) {
    if (standin::ExternDisplayState* state = ExternMFDHostAccess::state(*link->external)) state->redraw.invalidate();
  }
}

void MFD::InvalidateButtons() {
  MfdHostLink* link = openedLink(*this, "InvalidateButtons");
  if (!link) return;
  if (link->panel) link->panel->buttonsInvalidated();
  if (link->external) standin::labelsChanged(*link->host, *link->external);
}

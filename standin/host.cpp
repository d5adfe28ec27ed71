// The stand-in host's face: its life, and what crosses its parts (the
// order of a vessel's deletion and of a change of focus, opening modes on
// panels, a frame).
#include "standin/host.h"

#include <algorithm>

#include "platform/loader.h"
#include "standin/builtin_modes.h"
#include "standin/host_parts.h"
#include "standin/scenario_block.h"

namespace standin {
namespace {

// The hosts alive, made last last; the last one is current.
std::vector<Host*>& liveHosts() {
  static std::vector<Host*> hosts;
  return hosts;
}
MisuseSink* sinkForNewHosts = nullptr;

// Re-aiming displays at the focus may register new ones aimed at a vessel
// being deleted, but only as deep as mirrors nest.
constexpr int maxReaimPasses = 1000;

// Background of a panel MFD before its display object paints.
constexpr platform::Pixel panelBackground = 0x000000;

}  // namespace

Host::Host() : Host(sinkForNewHosts, nullptr) {}

Host::Host(MisuseSink* sink) : Host(sink, nullptr) {}

Host::Host(HostObserver* observer) : Host(sinkForNewHosts, observer) {}

Host::Host(MisuseSink* sink, HostObserver* observer) : Host(HostSetup{HostLine::Line2016, sink, observer}) {}

Host::Host(const HostSetup& setup) : parts_(std::make_unique<HostParts>(setup.line, setup.sink, setup.observer)) {
  liveHosts().push_back(this);
  registerBuiltinModes(*this);
}

HostLine Host::line() const { return parts_->line; }

Host::~Host() {
  HostParts& p = *parts_;
  if (p.sessionRunning) endSession();
  // As at the Launchpad, last loaded first; the mode list outlives them.
  while (!p.modules.libraries().empty()) unloadLibrary(p.modules.libraries().back());
  p.modules.deleteUnowned();
  // Hosts are meant to end last made first; one that ends out of turn leaves
  // the current one as it is.
  auto& hosts = liveHosts();
  hosts.erase(std::remove(hosts.begin(), hosts.end(), this), hosts.end());
}

// --- sessions ----------------------------------------------------------------

void Host::endSession() {
  HostParts& p = *parts_;
  if (!p.sessionRunning) return;
  p.surfaces.expectDcsBack("when the simulation ended");
  // Display objects first: a mirror withdraws its own external display.
  while (!p.panels.empty()) closePanel(p.panels.last());
  // Then the external displays still registered. Deleting one may delete
  // others (a mirror inside it withdraws its own), so take them one by one.
  while (!p.externs.empty()) {
    ExternMFD* display = p.externs.first();
    p.externs.remove(ExternMFDHostAccess::state(*display)->registration);
    delete display;
  }
  // Then the vessels, and only then are the modules told the session ended.
  for (ObjectHandle vessel : p.scene.vessels()) p.cockpit.forgetVessel(vessel);
  p.scene.clear();
  p.modes.clearVesselModes();
  p.modes.enableAll();
  p.sessionRunning = false;
  for (oapi::Module* module : p.modules.objects()) module->clbkSimulationEnd();
}

void Host::startSession() {
  HostParts& p = *parts_;
  if (p.sessionRunning) return;
  p.sessionRunning = true;
  for (oapi::Module* module : p.modules.objects()) module->clbkSimulationStart(oapi::Module::RENDER_NONE);
}

bool Host::sessionRunning() const { return parts_->sessionRunning; }

bool Host::unloadModule(const std::string& path, std::string* error) {
  HostParts& p = *parts_;
  platform::LoadedLibrary* library = p.modules.loadedFrom(path);
  if (!library) {
    if (error) *error = "no module is loaded from " + path;
    return false;
  }
  // The Launchpad is only there between sessions.
  if (p.sessionRunning) {
    if (error) *error = "cannot unload " + path + " while a session runs: end the session first";
    return false;
  }
  unloadLibrary(library);
  return true;
}

void Host::unloadLibrary(platform::LoadedLibrary* library) {
  HostParts& p = *parts_;
  const std::string path = p.modules.pathOf(library);
  // Which modes are its own is known only while its image is there.
  const std::vector<int> own = p.modes.modesWhoseProc(
      [&](ModeMessageProc proc) { return library->contains(reinterpret_cast<const void*>(proc)); });
  p.modules.unload(library);
  // What its ExitModule did not withdraw stays listed, pointing into freed memory.
  for (int id : own) p.modes.markUnloaded(id, path);
}

MisuseSink* misuseSinkForNewHosts() { return sinkForNewHosts; }

Host* Host::current() { return liveHosts().empty() ? nullptr : liveHosts().back(); }

MisuseSink* Host::setMisuseSinkForNewHosts(MisuseSink* sink) {
  MisuseSink* previous = sinkForNewHosts;
  sinkForNewHosts = sink;
  return previous;
}

void Host::addObserver(HostObserver* observer) { parts_->audience.add(observer); }

void Host::removeObserver(HostObserver* observer) { parts_->audience.remove(observer); }

void Host::reportExitCall(const std::string& function, HINSTANCE instance) {
  parts_->audience.tell([&](HostObserver& o) { o.exitCalled(function, instance); });
}

void Host::overrideDate2Int(std::optional<int> result) { parts_->modules.overrideDate2Int(result); }

std::size_t Host::surfacesWithDcsOut() const { return parts_->surfaces.surfacesWithDcsOut(); }

// --- the scene ---------------------------------------------------------------

ObjectHandle Host::addVessel(const std::string& name) {
  const ObjectHandle handle = parts_->scene.addVessel(name);
  for (oapi::Module* module : parts_->modules.objects()) module->clbkNewVessel(handle);
  return handle;
}

ObjectHandle Host::addPlanet(const std::string& name) { return parts_->scene.addPlanet(name); }

void Host::reserveObjects(std::size_t count) { parts_->scene.reserve(count); }

void Host::clearScene() {
  HostParts& p = *parts_;
  while (!p.panels.empty()) closePanel(p.panels.last());
  while (!p.scene.vessels().empty()) removeVessel(p.scene.vessels().back());
  p.scene.erasePlanets();
}

ObjectHandle Host::focus() const { return parts_->scene.focus(); }

bool Host::setFocus(ObjectHandle vessel) {
  HostParts& p = *parts_;
  if (!p.scene.isVessel(vessel)) return false;
  const ObjectHandle old = p.scene.focus();
  if (old == vessel) return true;
  p.scene.setFocus(vessel);
  // The cockpit is made anew while the modes disabled so far still are: an
  // MFD in one of them stays closed. Only then is the list emptied.
  recreateCockpit(old);
  p.modes.enableAll();
  for (oapi::Module* module : p.modules.objects()) module->clbkFocusChanged(vessel, old);
  // Telling a display may delete others, or register new ones.
  for (std::uint64_t serial : p.externs.serials()) {
    if (ExternMFD* display = p.externs.bySerial(serial)) display->clbkFocusChanged(vessel);
  }
  return true;
}

bool Host::removeVessel(ObjectHandle vessel) {
  HostParts& p = *parts_;
  if (!p.scene.isVessel(vessel)) return false;
  // The focus never rests on a vessel that is gone: it moves on first, and
  // the cockpit goes with it.
  if (p.scene.focus() == vessel) {
    if (const ObjectHandle other = p.scene.successorOfFocus()) {
      setFocus(other);
    } else {
      p.scene.setFocus(nullptr);
      p.modes.enableAll();
    }
  }
  for (oapi::Module* module : p.modules.objects()) module->clbkDeleteVessel(vessel);

  // Panels of the bench's on the vessel itself go with it.
  std::vector<int> owned;
  for (int id : p.panels.ids()) {
    if (p.panels.find(id)->panel.vessel == vessel) owned.push_back(id);
  }
  for (int id : owned) closePanel(id);

  reaimDisplaysAt(vessel);

  p.scene.eraseVessel(vessel);
  p.modes.forgetVessel(vessel);
  p.cockpit.forgetVessel(vessel);
  return true;
}

void Host::reaimDisplaysAt(ObjectHandle vessel) {
  HostParts& p = *parts_;
  // Re-aiming one re-creates its display object, which may withdraw
  // displays and register new ones, aimed at this vessel too while it is
  // still in the list: walk until none is left aimed at it.
  for (int pass = 0, again = 1; again; ++pass) {
    again = 0;
    if (pass == maxReaimPasses) {
      p.audience.misuse("external displays keep being aimed at a vessel that is being deleted");
      break;
    }
    for (std::uint64_t serial : p.externs.serials()) {
      ExternMFD* display = p.externs.bySerial(serial);
      if (display && display->GetVessel() == vessel) {
        display->SetVessel(p.scene.focus());
        again = 1;
      }
    }
  }
}

ObjectHandle Host::objectByName(const std::string& name) const { return parts_->scene.byName(name); }

std::vector<ObjectHandle> Host::vessels() const { return parts_->scene.vessels(); }

std::vector<ObjectHandle> Host::planets() const { return parts_->scene.planets(); }

std::string Host::nameOf(ObjectHandle object) const { return parts_->scene.nameOf(object); }

VESSEL* Host::vesselInterface(ObjectHandle object) const { return parts_->scene.vesselInterface(object); }

ObjectHandle Host::vesselByIndex(int index) const { return parts_->scene.vesselByIndex(index); }

DWORD Host::vesselCount() const { return static_cast<DWORD>(parts_->scene.vessels().size()); }

// --- modules -----------------------------------------------------------------

bool Host::loadModule(const std::string& path, std::string* error) { return parts_->modules.load(path, error); }

std::vector<platform::LoadedLibrary*> Host::modules() const { return parts_->modules.libraries(); }

std::vector<oapi::Module*> Host::moduleObjects() const { return parts_->modules.objects(); }

// --- modes -------------------------------------------------------------------

int Host::registerMode(const std::string& name, DWORD key, DisplayFactory create) {
  return parts_->modes.add(name, key, std::move(create));
}

int Host::registerModuleMode(const std::string& name, DWORD key, ModeMessageProc proc) {
  return parts_->modes.addModuleMode(name, key, proc);
}

int Host::registerVesselMode(ObjectHandle vessel, const std::string& name, DisplayFactory create) {
  if (!parts_->scene.isVessel(vessel)) return 0;
  return parts_->modes.addVesselMode(vessel, name, std::move(create));
}

bool Host::withdrawMode(int id) {
  HostParts& p = *parts_;
  if (!p.modes.find(id)) return false;
  // The MFDs showing it close first, while its procedure is still there.
  for (int panel : p.panels.ids()) {
    if (p.panels.find(panel)->panel.mode == id) leaveMode(panel);
  }
  return p.modes.withdraw(id);
}

void Host::disableMode(int id) {
  HostParts& p = *parts_;
  p.modes.disable(id);
  // Only the cockpit's MFDs already in that mode close.
  for (int panel : p.panels.ids()) {
    const PanelSlot* slot = p.panels.find(panel);
    if (slot && slot->panel.mode == id && slot->panel.vessel == p.scene.focus()) leaveMode(panel);
  }
}

bool Host::isModeDisabled(int id) const { return parts_->modes.isDisabled(id); }

const ModeRecord* Host::mode(int id) const { return parts_->modes.find(id); }

const ModeRecord* Host::modeFor(int id, ObjectHandle vessel) const { return parts_->modes.find(id, vessel); }

int Host::modeByName(const std::string& name) const { return parts_->modes.byName(name); }

const std::vector<ModeRecord>& Host::allModes() const { return parts_->modes.all(); }

// --- panel MFDs --------------------------------------------------------------

int Host::openPanel(ObjectHandle vessel, int width, int height) {
  return parts_->panels.open(vessel, width, height, -1).panel.id;
}

int Host::openCockpitMfd(int mfdId, int width, int height) {
  HostParts& p = *parts_;
  if (!p.scene.focus() || mfdId < 0 || mfdId >= cockpit::modeButtons || p.panels.ofMfd(mfdId) != 0) return 0;
  return p.panels.open(p.scene.focus(), width, height, mfdId).panel.id;
}

PanelMfd* Host::panel(int id) {
  PanelSlot* slot = parts_->panels.find(id);
  return slot ? &slot->panel : nullptr;
}

bool Host::selectMode(int id, int modeId) { return openMode(id, modeId, nullptr); }

bool Host::openFromScenario(int id, int modeId, ScenarioBlock& block) { return openMode(id, modeId, &block); }

bool Host::openMode(int id, int modeId, ScenarioBlock* scenario) {
  HostParts& p = *parts_;
  PanelSlot* slot = p.panels.find(id);
  if (!slot || !p.modes.opens(modeId, slot->panel.vessel)) return false;
  // Leaving the old mode also takes down the host's pages.
  leaveMode(id);
  PanelMfd& target = slot->panel;
  target.buttonPage = 0;
  // A mode opened inside a cockpit MFD is told the MFD's number.
  const UINT_PTR mfdId = target.mfdId < 0 ? 0 : static_cast<UINT_PTR>(target.mfdId);
  target.display = p.openDisplay(modeId, static_cast<DWORD>(target.width), static_cast<DWORD>(target.height),
                                 target.vessel, slot->link, id, mfdId, scenario);
  if (!target.display) return false;
  // A display object just opened draws at the MFD's next update.
  slot->redraw.invalidate();
  target.mode = modeId;
  target.lastMode = modeId;
  return true;
}

void Host::leaveMode(int id) {
  PanelSlot* slot = parts_->panels.find(id);
  if (!slot) return;
  slot->dropLabels();
  slot->panel.page = MfdPage::Mode;
  slot->panel.modePage = 0;
  parts_->modes.closeDisplay(slot->panel.mode, slot->panel.display);
  slot->panel.mode = 0;
}

void Host::closePanel(int id) {
  leaveMode(id);
  parts_->panels.close(id);
}

bool Host::pressButton(int id, int button, int event) {
  PanelMfd* target = panel(id);
  return target && target->display && target->display->HandleButton(button, event);
}

bool Host::pressKey(int id, DWORD key) {
  PanelMfd* target = panel(id);
  return target && target->display && target->display->HandleKeyPress(key);
}

std::string Host::label(int id, int button) {
  PanelSlot* slot = parts_->panels.find(id);
  if (!slot || !slot->panel.display) return {};
  const char* text = slot->panel.display->LabelForButton(button);
  parts_->panels.holdLabel(*slot, button, text);
  return text ? text : std::string();
}

int Host::menu(int id, const ButtonMenuEntry** rows) {
  PanelMfd* target = panel(id);
  if (rows) *rows = nullptr;
  return target && target->display ? target->display->DescribeButtons(rows) : 0;
}

void Host::saveState(int id, ScenarioBlock& block) {
  PanelMfd* target = panel(id);
  if (target && target->display) target->display->SaveState(block.handle());
}

void Host::loadState(int id, ScenarioBlock& block) {
  PanelMfd* target = panel(id);
  if (target && target->display) target->display->LoadState(block.handle());
}

std::vector<int> Host::panelIds() const { return parts_->panels.ids(); }

int Host::panelOfMfd(int mfdId) const { return parts_->panels.ofMfd(mfdId); }

// --- running -----------------------------------------------------------------

void Host::repaint(int id) {
  PanelSlot* slot = parts_->panels.find(id);
  if (!slot) return;
  PanelMfd& panel = slot->panel;
  // While the host's own page is up, or no mode is open, the mode is not
  // asked to paint; it redraws as soon as it shows again.
  const bool modeShown = panel.display && panel.page == MfdPage::Mode;
  if (modeShown && !slot->redraw.dueAt(parts_->clock)) return;
  panel.surface->fill(panelBackground);
  panel.surface->resetDcState();
  if (!modeShown) return slot->redraw.invalidate();
  ++panel.redraws;
  panel.display->DrawDisplay(panel.surface->dc());
  parts_->surfaces.expectDcsBack("at the end of a panel MFD's DrawDisplay");
}

void Host::frame() {
  HostParts& p = *parts_;
  // Paused, the simulation takes no step and the cockpit takes no clicks;
  // the displays are still updated.
  const bool running = !p.clock.paused();
  const double simTime = p.clock.simTime();
  const double simStep = p.clock.simStep();
  const double mjd = p.clock.mjd();
  p.panels.checkHeldLabels();
  if (running) {
    for (oapi::Module* module : p.modules.objects()) module->clbkPreStep(simTime, simStep, mjd);
  }
  // The cockpit's buttons still held send their events first.
  if (running && p.panels.anyButtonHeld()) {
    for (int id : p.panels.ids()) {
      const PanelSlot* slot = p.panels.find(id);
      if (slot && slot->heldButton() >= 0 && slot->heldEvent() != 0)
        sendToMode(id, slot->heldButton(), slot->heldEvent());
    }
  }
  // Displays are updated before the cockpit's MFDs, so that an MFD one of
  // them invalidates redraws in this frame; updating one (it repeats a held
  // button itself, and redraws when its timer says) may register or
  // withdraw others. Until the list changes, the displays it had are all
  // still there as they were.
  const std::vector<RegisteredExtern> displays = p.externs.snapshot();
  const std::uint64_t listBefore = p.externs.changes();
  for (const RegisteredExtern& registered : displays) {
    ExternMFD* display = p.externs.changes() == listBefore ? registered.display : p.externs.bySerial(registered.serial);
    if (display) display->clbkUpdate();
  }
  for (int id : p.panels.ids()) repaint(id);
  p.clock.advance();
  if (running) {
    for (oapi::Module* module : p.modules.objects()) module->clbkPostStep(p.clock.simTime(), simStep, mjd);
  }
  p.surfaces.expectDcsBack("at the end of the frame");
}

// --- external displays -------------------------------------------------------

std::vector<ExternMFD*> Host::externDisplays() const { return parts_->externs.displays(); }

std::vector<ExternMFD*> Host::externDisplaysOf(int panel) const { return parts_->externs.ownedBy(panel); }

bool Host::isRegistered(const ExternMFD* display) const { return parts_->registeredState(display) != nullptr; }

std::uint64_t Host::serialOf(const ExternMFD* display) const {
  const ExternDisplayState* state = parts_->registeredState(display);
  return state ? state->registration.serial() : 0;
}

ExternMFD* Host::registeredBySerial(std::uint64_t serial) const { return parts_->externs.bySerial(serial); }

std::size_t Host::deletedDisplaysKept() const { return parts_->externs.deletedKept(); }

std::uint64_t Host::registeredDisplaysVisited() const { return parts_->externs.visited(); }

int externMode(const ExternMFD* display) {
  const ExternDisplayState* state = display ? ExternMFDHostAccess::state(*display) : nullptr;
  return state ? state->mode : 0;
}

platform::Surface* externSurface(const ExternMFD* display) {
  const ExternDisplayState* state = display ? ExternMFDHostAccess::state(*display) : nullptr;
  return state ? state->surface.get() : nullptr;
}

int externRedraws(const ExternMFD* display) {
  const ExternDisplayState* state = display ? ExternMFDHostAccess::state(*display) : nullptr;
  return state ? state->redraws : 0;
}

}  // namespace standin

// The stand-in host's scene, modules, modes, panel MFDs and frames.
#include "standin/host.h"

#include <algorithm>

#include "standin/builtin_modes.h"
#include "standin/host_internals.h"
#include "standin/names.h"
#include "standin/scenario_block.h"

namespace standin {
namespace {

using platform::Surface;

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

// A class of the host's own that no module's display object is: opening a
// display casts to it as the real host does, which needs the object's
// run-time type information.
class ExtendedDisplay : public MFD {
 public:
  using MFD::MFD;
  void DrawDisplay(HDC) override {}
};

// The record of an extended opening request, handed over in wparam.
struct OpenRequest {
  DWORD width;
  DWORD height;
  VESSEL* vessel;
  int mode;
};

// While a display object is created, the external displays it registers
// belong to the panel it is created for; nested openings restore the outer
// one when they end.
class OpeningScope {
 public:
  OpeningScope(Host::Internals& in, int panel) : in_(in), outer_(in.openingFor) { in.openingFor = panel; }
  ~OpeningScope() { in_.openingFor = outer_; }
  OpeningScope(const OpeningScope&) = delete;
  OpeningScope& operator=(const OpeningScope&) = delete;

 private:
  Host::Internals& in_;
  int outer_;
};

// A handle is in a list once. It is looked for from the back: clearing the
// scene removes the vessels last first, each then found at once, where a
// walk from the front made the clearing take the square of their number.
void eraseHandle(std::vector<ObjectHandle>& list, ObjectHandle handle) {
  const auto found = std::find(list.rbegin(), list.rend(), handle);
  if (found != list.rend()) list.erase(std::next(found).base());
}

}  // namespace

Host::Internals::Internals(MisuseSink* sink_, HostObserver* observer)
    : sink(sink_), surfaces([this](const std::string& what) { misuse(what); }) {
  if (observer) observers.push_back(observer);
}

Host::Host() : Host(sinkForNewHosts, nullptr) {}

Host::Host(MisuseSink* sink) : Host(sink, nullptr) {}

Host::Host(HostObserver* observer) : Host(sinkForNewHosts, observer) {}

Host::Host(MisuseSink* sink, HostObserver* observer) : in_(std::make_unique<Internals>(sink, observer)) {
  liveHosts().push_back(this);
  registerBuiltinModes(*this);
}

Host::~Host() {
  in_->surfaces.expectDcsBack("when the simulation ended");
  // Display objects first: a mirror withdraws its own external display.
  while (!in_->panels.empty()) closePanel(in_->panels.back().panel.id);
  // Then the external displays still registered. Deleting one may delete
  // others (a mirror inside it withdraws its own), so take them one by one.
  while (!in_->externs.empty()) {
    ExternMFD* display = in_->externs.front().display;
    in_->unregister(*ExternMFDHostAccess::state(*display));
    delete display;
  }
  // Then the vessels, and only then are the modules told the session ended.
  in_->focus = nullptr;
  in_->vesselOrder.clear();
  in_->planetOrder.clear();
  in_->byName.clear();
  in_->vesselModes.clear();
  in_->objects.clear();
  for (oapi::Module* module : in_->moduleObjects) module->clbkSimulationEnd();
  // Each library goes with its module objects: deleted first, then unloaded,
  // last loaded first.
  while (!in_->libraries.empty()) {
    Internals::LoadedModule& loaded = in_->libraries.back();
    for (oapi::Module* module : loaded.objects) {
      in_->forgetModuleObject(module);
      delete module;
    }
    loaded.library.reset();
    in_->libraries.pop_back();
  }
  for (oapi::Module* module : in_->moduleObjects) delete module;
  in_->moduleObjects.clear();
  for (const ExternMFD* display : in_->deletedByThisHost) {
    if (hostThatDeleted(display) == in_.get()) forgetDeleted(display);
  }
  // Hosts are meant to end last made first; one that ends out of turn leaves
  // the current one as it is.
  auto& hosts = liveHosts();
  hosts.erase(std::remove(hosts.begin(), hosts.end(), this), hosts.end());
}

Host* Host::current() { return liveHosts().empty() ? nullptr : liveHosts().back(); }

MisuseSink* Host::setMisuseSinkForNewHosts(MisuseSink* sink) {
  MisuseSink* previous = sinkForNewHosts;
  sinkForNewHosts = sink;
  return previous;
}

void Host::addObserver(HostObserver* observer) {
  if (observer) in_->observers.push_back(observer);
}

void Host::removeObserver(HostObserver* observer) {
  auto& all = in_->observers;
  all.erase(std::remove(all.begin(), all.end(), observer), all.end());
}

void Host::reportExitCall(const std::string& function, HINSTANCE instance) {
  in_->tell([&](HostObserver& o) { o.exitCalled(function, instance); });
}

void Host::overrideDate2Int(std::optional<int> result) { in_->date2IntOverride = result; }

std::size_t Host::surfacesWithDcsOut() const { return in_->surfaces.surfacesWithDcsOut(); }

void Host::Internals::forgetModuleObject(oapi::Module* module) {
  moduleObjects.erase(std::remove(moduleObjects.begin(), moduleObjects.end(), module), moduleObjects.end());
}

void Host::Internals::misuse(const std::string& what) {
  tell([&](HostObserver& o) { o.misuse(what); });
  if (sink) sink->misuse(what);
}

// --- the scene ---------------------------------------------------------------

const SceneObject* Host::Internals::find(ObjectHandle handle) const {
  if (!handle) return nullptr;
  const auto found = objects.find(handle);
  return found == objects.end() ? nullptr : &found->second;
}

static ObjectHandle addObject(Host::Internals& in, const std::string& name, SceneObject::Kind kind) {
  SceneObject object;
  object.kind = kind;
  object.record = std::make_unique<VesselRecord>();
  // Handles are serial numbers, never reused, so a stale one finds nothing.
  object.record->handle = reinterpret_cast<ObjectHandle>(in.nextObjectId++);
  object.record->name = name;
  if (kind == SceneObject::Kind::Vessel) object.vessel = std::make_unique<VESSEL>(object.record.get());
  const ObjectHandle handle = object.record->handle;
  in.objects.emplace(handle, std::move(object));
  (kind == SceneObject::Kind::Vessel ? in.vesselOrder : in.planetOrder).push_back(handle);
  in.byName[nameKey(name)].push_back(handle);
  return handle;
}

ObjectHandle Host::addVessel(const std::string& name) {
  const ObjectHandle handle = addObject(*in_, name, SceneObject::Kind::Vessel);
  if (!in_->focus) in_->focus = handle;
  for (oapi::Module* module : in_->moduleObjects) module->clbkNewVessel(handle);
  return handle;
}

ObjectHandle Host::addPlanet(const std::string& name) { return addObject(*in_, name, SceneObject::Kind::Planet); }

void Host::clearScene() {
  while (!in_->panels.empty()) closePanel(in_->panels.back().panel.id);
  while (!in_->vesselOrder.empty()) removeVessel(in_->vesselOrder.back());
  for (ObjectHandle planet : in_->planetOrder) in_->objects.erase(planet);
  in_->planetOrder.clear();
  in_->byName.clear();
}

ObjectHandle Host::focus() const { return in_->focus; }

bool Host::setFocus(ObjectHandle vessel) {
  const SceneObject* object = in_->find(vessel);
  if (!object || object->kind != SceneObject::Kind::Vessel) return false;
  const ObjectHandle old = in_->focus;
  if (old == vessel) return true;
  in_->focus = vessel;
  // The list of disabled modes lasts until the focus moves.
  in_->disabledModes.clear();
  recreateCockpit(old);
  for (oapi::Module* module : in_->moduleObjects) module->clbkFocusChanged(vessel, old);
  // Telling a display may delete others, or register new ones.
  for (std::uint64_t serial : in_->registeredSerials()) {
    if (ExternMFD* display = in_->registeredBySerial(serial)) display->clbkFocusChanged(vessel);
  }
  return true;
}

bool Host::removeVessel(ObjectHandle vessel) {
  const SceneObject* object = in_->find(vessel);
  if (!object || object->kind != SceneObject::Kind::Vessel) return false;
  // The focus never rests on a vessel that is gone: it moves on first, and
  // the cockpit goes with it.
  if (in_->focus == vessel) {
    const auto other =
        std::find_if(in_->vesselOrder.begin(), in_->vesselOrder.end(), [&](ObjectHandle v) { return v != vessel; });
    if (other != in_->vesselOrder.end()) {
      setFocus(*other);
    } else {
      in_->focus = nullptr;
      in_->disabledModes.clear();
    }
  }
  for (oapi::Module* module : in_->moduleObjects) module->clbkDeleteVessel(vessel);

  // Panels of the bench's on the vessel itself go with it.
  std::vector<int> owned;
  for (const PanelSlot& slot : in_->panels) {
    if (slot.panel.vessel == vessel) owned.push_back(slot.panel.id);
  }
  for (int id : owned) closePanel(id);

  // External displays aimed at it turn to the focus vessel. Re-aiming one
  // re-creates its display object, which may withdraw displays and register
  // new ones, aimed at this vessel too while it is still in the list: walk
  // until none is left aimed at it.
  for (int pass = 0, again = 1; again; ++pass) {
    again = 0;
    if (pass == maxReaimPasses) {
      in_->misuse("external displays keep being aimed at a vessel that is being deleted");
      break;
    }
    for (std::uint64_t serial : in_->registeredSerials()) {
      ExternMFD* display = in_->registeredBySerial(serial);
      if (display && display->GetVessel() == vessel) {
        display->SetVessel(in_->focus);
        again = 1;
      }
    }
  }

  eraseHandle(in_->vesselOrder, vessel);
  in_->vesselModes.erase(vessel);
  in_->panelInputs.erase(vessel);
  const std::string key = nameKey(object->record->name);
  auto& sameNamed = in_->byName[key];
  eraseHandle(sameNamed, vessel);
  if (sameNamed.empty()) in_->byName.erase(key);
  in_->objects.erase(vessel);
  return true;
}

ObjectHandle Host::objectByName(const std::string& name) const {
  const auto found = in_->byName.find(nameKey(name));
  return found == in_->byName.end() || found->second.empty() ? nullptr : found->second.front();
}

std::vector<ObjectHandle> Host::vessels() const { return in_->vesselOrder; }

std::vector<ObjectHandle> Host::planets() const { return in_->planetOrder; }

std::string Host::nameOf(ObjectHandle object) const {
  const SceneObject* found = in_->find(object);
  return found ? found->record->name : std::string();
}

VESSEL* Host::vesselInterface(ObjectHandle object) const {
  const SceneObject* found = in_->find(object);
  return found ? found->vessel.get() : nullptr;
}

ObjectHandle Host::vesselByIndex(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= in_->vesselOrder.size()) return nullptr;
  return in_->vesselOrder[static_cast<std::size_t>(index)];
}

DWORD Host::vesselCount() const { return static_cast<DWORD>(in_->vesselOrder.size()); }

// --- modules -----------------------------------------------------------------

bool Host::loadModule(const std::string& path, std::string* error) {
  // The module's InitModule runs inside the loader's call of its entry
  // routine, from InitLib; what it registers then belongs to this library.
  in_->libraries.emplace_back();
  in_->loading = &in_->libraries.back();
  std::unique_ptr<platform::LoadedLibrary> library = platform::LoadedLibrary::open(path, error);
  in_->loading = nullptr;
  if (!library) {
    // What a library that failed to load registered is code that is gone.
    for (oapi::Module* module : in_->libraries.back().objects) in_->forgetModuleObject(module);
    in_->libraries.pop_back();
    return false;
  }
  Internals::LoadedModule& loaded = in_->libraries.back();
  if (!library->symbol("InitModule") && !library->symbol("opcDLLInit")) {
    if (error) *error = path + " has no InitModule: it is not a module";
    in_->libraries.pop_back();
    return false;
  }
  // A library that registered no module object is given a plain one.
  if (loaded.objects.empty()) {
    auto* plain = new oapi::Module(library->instance());
    loaded.objects.push_back(plain);
    in_->moduleObjects.push_back(plain);
  }
  loaded.library = std::move(library);
  return true;
}

std::vector<platform::LoadedLibrary*> Host::modules() const {
  std::vector<platform::LoadedLibrary*> loaded;
  for (const auto& entry : in_->libraries) loaded.push_back(entry.library.get());
  return loaded;
}

std::vector<oapi::Module*> Host::moduleObjects() const { return in_->moduleObjects; }

// --- modes -------------------------------------------------------------------

static DWORD freeKey(const std::vector<ModeRecord>& modes, DWORD key) {
  const auto taken = [&](DWORD k) {
    return std::any_of(modes.begin(), modes.end(), [&](const ModeRecord& m) { return m.key == k; });
  };
  if (!taken(key)) return key;
  // The digit keys 1 to 0 have scan codes 0x02 to 0x0B.
  for (DWORD digit = 0x02; digit <= 0x0B; ++digit) {
    if (!taken(digit)) return digit;
  }
  return 0;
}

int Host::registerMode(const std::string& name, DWORD key, DisplayFactory create) {
  ModeRecord record;
  // Numbers are never given twice, and 64 is the host's generic type.
  if (in_->nextModeId == mfd_mode::GenericUser) ++in_->nextModeId;
  record.id = in_->nextModeId++;
  record.name = name;
  record.key = freeKey(in_->modes, key);
  record.create = std::move(create);
  in_->modeIdByName.emplace(nameKey(name), record.id);
  in_->modeIndex.emplace(record.id, in_->modes.size());
  in_->modes.push_back(std::move(record));
  return in_->modes.back().id;
}

int Host::registerModuleMode(const std::string& name, DWORD key, ModeMessageProc proc) {
  const int id = registerMode(name, key, nullptr);
  in_->modes.back().proc = proc;
  return id;
}

int Host::registerVesselMode(ObjectHandle vessel, const std::string& name, DisplayFactory create) {
  const SceneObject* object = in_->find(vessel);
  if (!object || object->kind != SceneObject::Kind::Vessel) return 0;
  auto& own = in_->vesselModes[vessel];
  ModeRecord record;
  record.id = mfd_mode::FirstVesselMode + static_cast<int>(own.size());
  record.name = name;
  record.create = std::move(create);
  record.vessel = vessel;
  own.push_back(std::move(record));
  return own.back().id;
}

bool Host::withdrawMode(int id) {
  const auto found = in_->modeIndex.find(id);
  if (found == in_->modeIndex.end() || in_->modes[found->second].withdrawn) return false;
  // The MFDs showing it close first, while its procedure is still there.
  for (PanelSlot& slot : in_->panels) {
    if (slot.panel.mode == id) leaveMode(slot.panel.id);
  }
  ModeRecord& record = in_->modes[found->second];
  record.withdrawn = true;
  const auto byName = in_->modeIdByName.find(nameKey(record.name));
  if (byName != in_->modeIdByName.end() && byName->second == id) in_->modeIdByName.erase(byName);
  return true;
}

void Host::disableMode(int id) {
  if (!isModeDisabled(id)) in_->disabledModes.push_back(id);
  // Only the cockpit's MFDs already in that mode close.
  for (int panel : panelIds()) {
    const PanelSlot* slot = in_->slot(panel);
    if (slot && slot->panel.mode == id && slot->panel.vessel == in_->focus) leaveMode(panel);
  }
}

bool Host::isModeDisabled(int id) const { return in_->disabled(id); }

bool Host::Internals::disabled(int id) const {
  return std::find(disabledModes.begin(), disabledModes.end(), id) != disabledModes.end();
}

bool Host::Internals::opens(int id, ObjectHandle vessel) const { return findMode(id, vessel) && !disabled(id); }

const ModeRecord* Host::Internals::findMode(int id) const {
  const auto found = modeIndex.find(id);
  if (found == modeIndex.end()) return nullptr;
  const ModeRecord& record = modes[found->second];
  return record.withdrawn ? nullptr : &record;
}

const ModeRecord* Host::Internals::findMode(int id, ObjectHandle vessel) const {
  if (id < mfd_mode::FirstVesselMode) return findMode(id);
  const auto own = vesselModes.find(vessel);
  if (own == vesselModes.end()) return nullptr;
  const auto index = static_cast<std::size_t>(id - mfd_mode::FirstVesselMode);
  return index < own->second.size() ? &own->second[index] : nullptr;
}

const ModeRecord* Host::mode(int id) const { return in_->findMode(id); }

const ModeRecord* Host::modeFor(int id, ObjectHandle vessel) const { return in_->findMode(id, vessel); }

int Host::modeByName(const std::string& name) const {
  const auto found = in_->modeIdByName.find(nameKey(name));
  return found == in_->modeIdByName.end() ? 0 : found->second;
}

const std::vector<ModeRecord>& Host::allModes() const { return in_->modes; }

MFD* Host::Internals::createDisplay(int modeId, DWORD width, DWORD height, ObjectHandle vessel, MfdHostLink* link,
                                    int ownerPanel, UINT_PTR mfdId, ScenarioBlock* scenario) {
  if (!opens(modeId, vessel)) return nullptr;
  const ModeRecord* record = findMode(modeId, vessel);
  const SceneObject* owner = find(vessel);
  if (!owner || !owner->vessel) return nullptr;
  const OpeningScope opening(*this, ownerPanel);
  MFD* display = nullptr;
  const UINT displayId = static_cast<UINT>(mfdId);
  if (record->proc) {
    // The extended request first; a module that declines it gets the plain one.
    OpenRequest request{width, height, owner->vessel.get(), modeId};
    tell([](HostObserver& o) { o.displayEvent("message 4"); });
    LRESULT result = record->proc(MFD_MESSAGE_OPEN_EXTENDED, displayId, reinterpret_cast<WPARAM>(&request), 0);
    if (result == 0) {
      tell([](HostObserver& o) { o.displayEvent("message 1"); });
      const WPARAM size = (static_cast<WPARAM>(height & 0xFFFF) << 16) | (width & 0xFFFF);
      result = record->proc(MFD_MESSAGE_OPEN, displayId, size, reinterpret_cast<LPARAM>(owner->vessel.get()));
    }
    display = reinterpret_cast<MFD*>(result);
    // The real host looks at the object's type; this cast needs the module
    // to have type information, and no module display is one of ours.
    if (display && dynamic_cast<ExtendedDisplay*>(display)) misuse("a module's display claims a host type");
  } else if (record->create) {
    display = record->create(width, height, owner->vessel.get());
  }
  if (!display) return nullptr;
  link->host = this;
  MFDHostAccess::open(*display, link, std::max<DWORD>(1, width / 32), std::max<DWORD>(1, height / 24));
  // A display of a scenario reads its lines and is not told to recall.
  if (scenario) display->LoadState(scenario->handle());
  else display->RecallStatus();
  return display;
}

void Host::Internals::destroyDisplay(int modeId, MFD*& display) {
  if (!display) return;
  MFD* closing = display;
  display = nullptr;
  closing->StoreStatus();
  const ModeRecord* record = findMode(modeId);
  if (record && record->proc) {
    tell([](HostObserver& o) { o.displayEvent("message 2"); });
    record->proc(MFD_MESSAGE_CLOSING, 0, 0, 0);
  }
  delete closing;
}

// --- panel MFDs --------------------------------------------------------------

PanelSlot* Host::Internals::slot(int id) {
  if (id < 1 || static_cast<std::size_t>(id) >= panelById.size()) return nullptr;
  const auto found = panelById[static_cast<std::size_t>(id)];
  return found == panels.end() ? nullptr : &*found;
}

int Host::openPanel(ObjectHandle vessel, int width, int height) { return openPanelNumbered(vessel, width, height, -1); }

int Host::openCockpitMfd(int mfdId, int width, int height) {
  if (!in_->focus || mfdId < 0 || mfdId >= cockpit::modeButtons || panelOfMfd(mfdId) != 0) return 0;
  return openPanelNumbered(in_->focus, width, height, mfdId);
}

int Host::openPanelNumbered(ObjectHandle vessel, int width, int height, int mfdId) {
  in_->panels.emplace_back();
  PanelSlot& slot = in_->panels.back();
  PanelMfd& panel = slot.panel;
  panel.id = in_->nextPanelId++;
  panel.vessel = vessel;
  panel.width = std::max(1, width);
  panel.height = std::max(1, height);
  panel.surface = std::make_unique<Surface>(panel.width, panel.height);
  // The host numbers its MFDs 0 (Left), 1 (Right), 2 ... 11; without a
  // number asked for, the first free one.
  panel.mfdId = mfdId;
  for (int free = 0; free < cockpit::modeButtons && panel.mfdId < 0; ++free) {
    if (panelOfMfd(free) == 0) panel.mfdId = free;
  }
  slot.handle = in_->surfaces.add(*panel.surface);
  // A panel shows one display object at a time, all through the same link.
  slot.link.panel = &slot;
  slot.link.surface = panel.surface.get();
  if (in_->panelById.empty()) in_->panelById.push_back(in_->panels.end());  // no panel 0
  in_->panelById.push_back(std::prev(in_->panels.end()));
  return panel.id;
}

PanelMfd* Host::panel(int id) {
  PanelSlot* slot = in_->slot(id);
  return slot ? &slot->panel : nullptr;
}

bool Host::selectMode(int id, int modeId) { return openMode(id, modeId, nullptr); }

bool Host::openFromScenario(int id, int modeId, ScenarioBlock& block) { return openMode(id, modeId, &block); }

bool Host::openMode(int id, int modeId, ScenarioBlock* scenario) {
  PanelSlot* slot = in_->slot(id);
  if (!slot || !in_->opens(modeId, slot->panel.vessel)) return false;
  // Leaving the old mode also takes down the host's pages.
  leaveMode(id);
  PanelMfd& target = slot->panel;
  target.buttonPage = 0;
  // A mode opened inside a cockpit MFD is told the MFD's number.
  const UINT_PTR mfdId = target.mfdId < 0 ? 0 : static_cast<UINT_PTR>(target.mfdId);
  target.display = in_->createDisplay(modeId, static_cast<DWORD>(target.width), static_cast<DWORD>(target.height),
                                      target.vessel, &slot->link, id, mfdId, scenario);
  if (!target.display) return false;
  target.mode = modeId;
  target.lastMode = modeId;
  return true;
}

void Host::leaveMode(int id) {
  PanelSlot* slot = in_->slot(id);
  if (!slot) return;
  slot->labels.clear();
  slot->panel.page = MfdPage::Mode;
  in_->destroyDisplay(slot->panel.mode, slot->panel.display);
  slot->panel.mode = 0;
}

void Host::closePanel(int id) {
  leaveMode(id);
  PanelSlot* slot = in_->slot(id);
  if (!slot) return;
  in_->surfaces.remove(slot->handle);
  auto& entry = in_->panelById[static_cast<std::size_t>(id)];
  in_->panels.erase(entry);
  entry = in_->panels.end();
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
  PanelSlot* slot = in_->slot(id);
  if (!slot || !slot->panel.display) return {};
  const char* text = slot->panel.display->LabelForButton(button);
  auto& held = slot->labels;
  held.erase(std::remove_if(held.begin(), held.end(), [&](const HeldLabel& l) { return l.button == button; }),
             held.end());
  if (!text) return {};
  held.push_back({button, text, text});
  in_->notePanelHoldingLabels(id);
  return text;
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

// --- running -----------------------------------------------------------------

void Host::Internals::repaint(PanelSlot& slot) {
  PanelMfd& panel = slot.panel;
  panel.surface->fill(panelBackground);
  panel.surface->resetDcState();
  // While the host's own page is up, the mode is not asked to paint.
  if (!panel.display || panel.page != MfdPage::Mode) return;
  panel.display->DrawDisplay(panel.surface->dc());
  surfaces.expectDcsBack("at the end of a panel MFD's DrawDisplay");
}

void Host::frame() {
  constexpr double step = 0.1;
  const double mjd = 51544.5 + in_->simTime / 86400.0;
  in_->checkHeldLabels();
  for (oapi::Module* module : in_->moduleObjects) module->clbkPreStep(in_->simTime, step, mjd);
  // The cockpit's buttons still held send their events first.
  if (in_->panelsHoldingButtons > 0) {
    for (int id : panelIds()) {
      PanelSlot* slot = in_->slot(id);
      if (slot && slot->heldButton >= 0 && slot->heldEvent != 0) sendToMode(id, slot->heldButton, slot->heldEvent);
    }
  }
  // Displays are updated before the cockpit's MFDs; updating one (it
  // repeats a held button itself) may register or withdraw others. Until the
  // list changes, the displays it had are all still there as they were.
  const std::vector<RegisteredExtern> displays = in_->registeredDisplays();
  const std::uint64_t listBefore = in_->externListChanges;
  for (const RegisteredExtern& registered : displays) {
    ExternMFD* display =
        in_->externListChanges == listBefore ? registered.display : in_->registeredBySerial(registered.serial);
    if (display) display->clbkUpdate();
  }
  for (int id : panelIds()) {
    if (PanelSlot* slot = in_->slot(id)) in_->repaint(*slot);
  }
  in_->simTime += step;
  for (oapi::Module* module : in_->moduleObjects) module->clbkPostStep(in_->simTime, step, mjd);
  in_->surfaces.expectDcsBack("at the end of the frame");
}

// --- external displays -------------------------------------------------------

std::vector<ExternMFD*> Host::externDisplays() const {
  std::vector<ExternMFD*> displays;
  displays.reserve(in_->externs.size());
  for (const RegisteredExtern& registered : in_->externs) displays.push_back(registered.display);
  return displays;
}

std::vector<ExternMFD*> Host::externDisplaysOf(int panel) const {
  std::vector<ExternMFD*> owned;
  for (const RegisteredExtern& registered : in_->externs) {
    ExternMFD* display = registered.display;
    if (ExternMFDHostAccess::state(*display)->ownerPanel == panel) owned.push_back(display);
  }
  return owned;
}

std::vector<int> Host::panelIds() const {
  // Ids grow in the order panels are opened, so the table by id lists them
  // in the panels' order, without a visit to each panel.
  std::vector<int> ids;
  ids.reserve(in_->panels.size());
  for (std::size_t id = 1; id < in_->panelById.size(); ++id) {
    if (in_->panelById[id] != in_->panels.end()) ids.push_back(static_cast<int>(id));
  }
  return ids;
}

ExternDisplayState* Host::Internals::registeredState(const ExternMFD* display) {
  if (!display || hostThatDeleted(display)) return nullptr;
  ExternDisplayState* state = ExternMFDHostAccess::state(*display);
  return state && &state->host == this && state->registered ? state : nullptr;
}

void Host::Internals::unregister(ExternDisplayState& state) {
  ++externListChanges;
  externs.erase(state.inList);
  externBySerial.erase(state.serial);
  state.registered = false;
}

std::vector<std::uint64_t> Host::Internals::registeredSerials() const {
  std::vector<std::uint64_t> serials;
  serials.reserve(externs.size());
  for (const RegisteredExtern& registered : externs) serials.push_back(registered.serial);
  return serials;
}

std::vector<RegisteredExtern> Host::Internals::registeredDisplays() const {
  return std::vector<RegisteredExtern>(externs.begin(), externs.end());
}

ExternMFD* Host::Internals::registeredBySerial(std::uint64_t serial) const {
  const auto found = externBySerial.find(serial);
  return found == externBySerial.end() ? nullptr : found->second;
}

std::uint64_t Host::serialOf(const ExternMFD* display) const {
  const ExternDisplayState* state = in_->registeredState(display);
  return state ? state->serial : 0;
}

ExternMFD* Host::registeredBySerial(std::uint64_t serial) const { return in_->registeredBySerial(serial); }

bool Host::isRegistered(const ExternMFD* display) const { return in_->registeredState(display) != nullptr; }

int externMode(const ExternMFD* display) {
  const ExternDisplayState* state = display ? ExternMFDHostAccess::state(*display) : nullptr;
  return state ? state->mode : 0;
}

Surface* externSurface(const ExternMFD* display) {
  const ExternDisplayState* state = display ? ExternMFDHostAccess::state(*display) : nullptr;
  return state ? state->surface.get() : nullptr;
}

}  // namespace standin

// The stand-in host's scene, modes, panel MFDs and frames.
#include "standin/host.h"

#include <algorithm>

#include "standin/names.h"
#include "standin/scenario_block.h"
#include "standin/builtin_modes.h"
#include "standin/host_internals.h"

namespace standin {
namespace {

Host* currentHost = nullptr;

// Background and text of a panel MFD before its display object paints.
constexpr Pixel panelBackground = 0x000000;

}  // namespace

Host::Host() : in_(std::make_unique<Internals>()) {
  in_->previous = currentHost;
  currentHost = this;
  registerBuiltinModes(*this);
}

Host::~Host() {
  // Display objects first: a mirror withdraws its own external display.
  while (!in_->panels.empty()) closePanel(in_->panels.back()->id);
  // External displays a module left registered are not ours to delete, but
  // the display objects we made for them are, and they may be module code
  // that withdraws displays of its own as it goes: walk a copy.
  for (ExternMFD* display : std::vector<ExternMFD*>(in_->externs)) {
    if (isRegistered(display)) ExternDisplayState::of(*display).destroyDisplay();
  }
  in_->externs.clear();
  for (oapi::Module* module : in_->moduleObjects) module->clbkSimulationEnd();
  for (oapi::Module* module : in_->moduleObjects) delete module;
  in_->moduleObjects.clear();
  while (!in_->libraries.empty()) in_->libraries.pop_back();
  currentHost = in_->previous;
}

Host* Host::current() { return currentHost; }

Host::Internals& Host::internals() { return *in_; }

CallRecord& Host::calls() { return in_->calls; }

void Host::overrideDate2Int(std::optional<int> result) { in_->date2IntOverride = result; }

// --- the scene ---------------------------------------------------------------

const SceneObject* Host::Internals::find(ObjectHandle handle) const {
  if (!handle) return nullptr;
  for (const SceneObject& object : objects) {
    if (object.record->handle == handle) return &object;
  }
  return nullptr;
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
  in.objects.push_back(std::move(object));
  return handle;
}

ObjectHandle Host::addVessel(const std::string& name) {
  const ObjectHandle handle = addObject(*in_, name, SceneObject::Kind::Vessel);
  for (oapi::Module* module : in_->moduleObjects) module->clbkNewVessel(handle);
  return handle;
}

ObjectHandle Host::addPlanet(const std::string& name) { return addObject(*in_, name, SceneObject::Kind::Planet); }

bool Host::removeVessel(ObjectHandle vessel) {
  const SceneObject* object = in_->find(vessel);
  if (!object || object->kind != SceneObject::Kind::Vessel) return false;
  for (oapi::Module* module : in_->moduleObjects) module->clbkDeleteVessel(vessel);

  // The vessel's own panel goes with it.
  std::vector<int> owned;
  for (const auto& panel : in_->panels) {
    if (panel->vessel == vessel) owned.push_back(panel->id);
  }
  for (int id : owned) closePanel(id);

  // External displays stay aimed at the handle, which now finds nothing: they
  // lose their display object and show an empty picture.
  for (ExternMFD* display : std::vector<ExternMFD*>(in_->externs)) {
    ExternDisplayState& state = ExternDisplayState::of(*display);
    if (state.vessel == vessel) state.destroyDisplay();
  }
  auto& objects = in_->objects;
  objects.erase(std::find_if(objects.begin(), objects.end(),
                             [&](const SceneObject& o) { return o.record->handle == vessel; }));
  return true;
}

ObjectHandle Host::objectByName(const std::string& name) const {
  for (const SceneObject& object : in_->objects) {
    if (sameName(object.record->name, name)) return object.record->handle;
  }
  return nullptr;
}

static std::vector<ObjectHandle> objectsOfKind(const Host::Internals& in, SceneObject::Kind kind) {
  std::vector<ObjectHandle> found;
  for (const SceneObject& object : in.objects) {
    if (object.kind == kind) found.push_back(object.record->handle);
  }
  return found;
}

std::vector<ObjectHandle> Host::vessels() const { return objectsOfKind(*in_, SceneObject::Kind::Vessel); }

std::vector<ObjectHandle> Host::planets() const { return objectsOfKind(*in_, SceneObject::Kind::Planet); }

std::string Host::nameOf(ObjectHandle object) const {
  const SceneObject* found = in_->find(object);
  return found ? found->record->name : std::string();
}

VESSEL* Host::vesselInterface(ObjectHandle object) const {
  const SceneObject* found = in_->find(object);
  return found ? found->vessel.get() : nullptr;
}

ObjectHandle Host::vesselByIndex(int index) const {
  if (index < 0) return nullptr;
  int seen = 0;
  for (const SceneObject& object : in_->objects) {
    if (object.kind != SceneObject::Kind::Vessel) continue;
    if (seen++ == index) return object.record->handle;
  }
  return nullptr;
}

// --- modules -----------------------------------------------------------------

bool Host::loadModule(const std::string& path, std::string* error) {
  std::unique_ptr<LoadedLibrary> library = LoadedLibrary::open(path, error);
  if (!library) return false;
  using InitModule = void (*)(HINSTANCE);
  auto init = reinterpret_cast<InitModule>(library->symbol("InitModule"));
  if (!init) {
    if (error) *error = path + " has no InitModule: it is not a module";
    return false;
  }
  LoadedLibrary* kept = library.get();
  in_->libraries.push_back(std::move(library));
  init(kept->instance());
  return true;
}

std::vector<LoadedLibrary*> Host::modules() const {
  std::vector<LoadedLibrary*> loaded;
  for (const auto& library : in_->libraries) loaded.push_back(library.get());
  return loaded;
}

// --- modes -------------------------------------------------------------------

int Host::registerMode(const std::string& name, DWORD key, DisplayFactory create) {
  ModeRecord record;
  record.id = static_cast<int>(in_->modes.size()) + 1;
  record.name = name;
  record.key = key;
  record.create = std::move(create);
  in_->modes.push_back(std::move(record));
  return in_->modes.back().id;
}

const ModeRecord* Host::Internals::findMode(int id) const {
  if (id < 1 || id > static_cast<int>(modes.size())) return nullptr;
  return &modes[static_cast<std::size_t>(id - 1)];
}

const ModeRecord* Host::mode(int id) const { return in_->findMode(id); }

int Host::modeByName(const std::string& name) const {
  for (const ModeRecord& record : in_->modes) {
    if (sameName(record.name, name)) return record.id;
  }
  return 0;
}

const std::vector<ModeRecord>& Host::allModes() const { return in_->modes; }

MFD* Host::Internals::createDisplay(int modeId, DWORD width, DWORD height, ObjectHandle vessel,
                                    MfdHostLink* link) {
  const ModeRecord* record = findMode(modeId);
  const SceneObject* owner = find(vessel);
  if (!record || !owner || !owner->vessel || !record->create) return nullptr;
  MFD* display = record->create(width, height, owner->vessel.get());
  if (display) MfdHostLink::attach(*display, link);
  return display;
}

void Host::Internals::destroyDisplay(MFD*& display) {
  delete display;
  display = nullptr;
}

// --- panel MFDs --------------------------------------------------------------

int Host::openPanel(ObjectHandle vessel, int width, int height) {
  auto panel = std::make_unique<PanelMfd>();
  panel->id = in_->nextPanelId++;
  panel->vessel = vessel;
  panel->width = std::max(1, width);
  panel->height = std::max(1, height);
  panel->surface = std::make_unique<Surface>(panel->width, panel->height);
  // A panel shows one display object at a time, all through the same link.
  in_->panelLinks[panel->id].panel = panel.get();
  in_->panels.push_back(std::move(panel));
  return in_->panels.back()->id;
}

PanelMfd* Host::panel(int id) {
  for (const auto& panel : in_->panels) {
    if (panel->id == id) return panel.get();
  }
  return nullptr;
}

bool Host::selectMode(int id, int modeId) {
  PanelMfd* target = panel(id);
  if (!target || !mode(modeId)) return false;
  leaveMode(id);
  in_->panelBeingOpened = id;
  target->display = in_->createDisplay(modeId, static_cast<DWORD>(target->width),
                                       static_cast<DWORD>(target->height), target->vessel,
                                       &in_->panelLinks[id]);
  in_->panelBeingOpened = 0;
  if (!target->display) return false;
  target->mode = modeId;
  return true;
}

void Host::leaveMode(int id) {
  PanelMfd* target = panel(id);
  if (!target) return;
  in_->destroyDisplay(target->display);
  target->mode = 0;
}

void Host::closePanel(int id) {
  leaveMode(id);
  auto& panels = in_->panels;
  panels.erase(std::remove_if(panels.begin(), panels.end(), [&](const auto& p) { return p->id == id; }),
               panels.end());
  in_->panelLinks.erase(id);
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
  PanelMfd* target = panel(id);
  if (!target || !target->display) return {};
  const char* text = target->display->LabelForButton(button);
  return text ? std::string(text) : std::string();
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

void Host::Internals::render(ExternMFD& display) {
  ExternDisplayState& state = ExternDisplayState::of(display);
  display.clbkUpdate();
  state.surface->fill(panelBackground);
  state.surface->resetDcState();
  if (state.display) state.display->DrawDisplay(state.surface->dc());
  display.clbkRefreshDisplay(reinterpret_cast<SurfaceHandle>(state.surface.get()));
}

void Host::Internals::repaint(PanelMfd& panel) {
  panel.surface->fill(panelBackground);
  panel.surface->resetDcState();
  if (panel.display) panel.display->DrawDisplay(panel.surface->dc());
}

void Host::frame() {
  constexpr double step = 0.1;
  const double mjd = 51544.5 + in_->simTime / 86400.0;
  for (oapi::Module* module : in_->moduleObjects) module->clbkPreStep(in_->simTime, step, mjd);
  // A display object may register or withdraw external displays while it
  // is drawn: walk a copy and skip what has gone.
  for (ExternMFD* display : std::vector<ExternMFD*>(in_->externs)) {
    if (isRegistered(display)) in_->render(*display);
  }
  for (const auto& panel : in_->panels) in_->repaint(*panel);
  in_->simTime += step;
  ++in_->frames;
  for (oapi::Module* module : in_->moduleObjects) module->clbkPostStep(in_->simTime, step, mjd);
}

int Host::frameCount() const { return in_->frames; }

// --- external displays -------------------------------------------------------

std::vector<ExternMFD*> Host::externDisplays() const { return in_->externs; }

std::vector<ExternMFD*> Host::externDisplaysOf(int panel) const {
  std::vector<ExternMFD*> owned;
  for (ExternMFD* display : in_->externs) {
    if (ExternDisplayState::of(*display).ownerPanel == panel) owned.push_back(display);
  }
  return owned;
}

std::vector<int> Host::panelIds() const {
  std::vector<int> ids;
  for (const auto& panel : in_->panels) ids.push_back(panel->id);
  return ids;
}

bool Host::isRegistered(const ExternMFD* display) const {
  return std::find(in_->externs.begin(), in_->externs.end(), display) != in_->externs.end();
}

Surface* Host::surfaceOfDc(HDC dc) const {
  if (!dc) return nullptr;
  for (const auto& panel : in_->panels) {
    if (panel->surface->dc() == dc) return panel->surface.get();
  }
  for (ExternMFD* display : in_->externs) {
    if (Surface* surface = ExternDisplayState::of(*display).surface.get(); surface->dc() == dc) return surface;
  }
  return nullptr;
}

int externMode(const ExternMFD* display) { return display ? ExternDisplayState::of(*display).mode : 0; }

Surface* externSurface(const ExternMFD* display) {
  return display ? ExternDisplayState::of(*display).surface.get() : nullptr;
}

MFDSPEC externSpec(const ExternMFD* display) { return display ? ExternDisplayState::of(*display).spec : MFDSPEC{}; }

MFD* externDisplayObject(const ExternMFD* display) {
  return display ? ExternDisplayState::of(*display).display : nullptr;
}

Surface* surfaceFromHandle(SurfaceHandle handle) { return reinterpret_cast<Surface*>(handle); }

}  // namespace standin

#include "host.h"

#include "instrument.h"
#include "text.h"

Host host;

namespace {

const char* const kBuiltinModeNames[Host::kBuiltinModes] = {"Orbit",   "Surface", "Map",  "HSI",      "VTOL",
                                                            "Docking", "Align",   "Sync", "Transfer", "Comms"};

struct ObjectSeed {
  const char* name;
  bool vessel;
};
const ObjectSeed kObjects[] = {{"Kestrel", true}, {"Borealis", true}, {"Earth", false}, {"Cygnus 2", true}};

template <typename T>
bool removeFrom(T** items, int& count, T* item) {
  for (int i = 0; i < count; ++i) {
    if (items[i] != item) continue;
    for (int j = i + 1; j < count; ++j) items[j - 1] = items[j];
    --count;
    return true;
  }
  return false;
}

}  // namespace

void Host::setUp() {
  for (const ObjectSeed& seed : kObjects) {
    VesselRecord& record = objects_[objectCount_++];
    text::copy(record.name, sizeof record.name, seed.name);
    record.vessel = seed.vessel ? new VESSEL(&record) : nullptr;
  }
  focus_ = objectByName("Borealis");
  for (int i = 0; i < kBuiltinModes; ++i) {
    ModeRecord& mode = modes_[modeCount_++];
    mode.id = i + 1;
    text::copy(mode.name, sizeof mode.name, kBuiltinModeNames[i]);
  }
}

void Host::tearDown() {
  for (int i = 0; i < objectCount_; ++i) delete objects_[i].vessel;
  objectCount_ = 0;
}

int Host::vesselCount() const {
  int count = 0;
  for (int i = 0; i < objectCount_; ++i) count += objects_[i].vessel ? 1 : 0;
  return count;
}

ObjHandle Host::vesselByIndex(int index) const {
  for (int i = 0, n = 0; i < objectCount_; ++i) {
    if (!objects_[i].vessel) continue;
    if (n++ == index) return const_cast<VesselRecord*>(&objects_[i]);
  }
  return nullptr;
}

int Host::vesselIndexOf(ObjHandle object) const {
  for (int i = 0, n = 0; i < objectCount_; ++i) {
    if (!objects_[i].vessel) continue;
    if (&objects_[i] == object) return n;
    ++n;
  }
  return -1;
}

VESSEL* Host::vesselInterface(ObjHandle object) const {
  for (int i = 0; i < objectCount_; ++i) {
    if (&objects_[i] == object) return objects_[i].vessel;
  }
  return nullptr;
}

ObjHandle Host::objectByName(const char* name) const {
  for (int i = 0; i < objectCount_; ++i) {
    if (text::equalNoCase(objects_[i].name, name)) return const_cast<VesselRecord*>(&objects_[i]);
  }
  return nullptr;
}

const char* Host::nameOf(ObjHandle object) const {
  for (int i = 0; i < objectCount_; ++i) {
    if (&objects_[i] == object) return objects_[i].name;
  }
  return nullptr;
}

const ModeRecord* Host::mode(int id) const {
  for (int i = 0; i < modeCount_; ++i) {
    if (modes_[i].id == id) return &modes_[i];
  }
  return nullptr;
}

const ModeRecord* Host::modeByName(const char* name) const {
  for (int i = 0; i < modeCount_; ++i) {
    if (text::equalNoCase(modes_[i].name, name)) return &modes_[i];
  }
  return nullptr;
}

int Host::registerMode(const MFDMODESPECEX& spec) {
  if (modeCount_ == kMaxModes) return 0;
  ModeRecord& mode = modes_[modeCount_];
  mode.id = ++modeCount_;
  text::copy(mode.name, sizeof mode.name, spec.name ? spec.name : "");
  mode.key = spec.key;
  mode.context = spec.context;
  mode.messageProc = spec.messageProc;
  return mode.id;
}

void Host::addExtern(ExternMFD* display) {
  if (!isRegistered(display) && registeredCount_ < kMaxExtern) registered_[registeredCount_++] = display;
}

bool Host::removeExtern(ExternMFD* display) { return removeFrom(registered_, registeredCount_, display); }

bool Host::isRegistered(ExternMFD* display) const {
  for (int i = 0; i < registeredCount_; ++i) {
    if (registered_[i] == display) return true;
  }
  return false;
}

void Host::bornExtern(ExternMFD* display) {
  if (liveExternCount_ < kMaxExtern) liveExtern_[liveExternCount_++] = display;
}

bool Host::diedExtern(ExternMFD* display) { return removeFrom(liveExtern_, liveExternCount_, display); }

void Host::bornMfd(MFD* display) {
  if (liveMfdCount_ < kMaxExtern) liveMfd_[liveMfdCount_++] = display;
}

bool Host::diedMfd(MFD* display) { return removeFrom(liveMfd_, liveMfdCount_, display); }

void Host::frame() {
  // A display may register or withdraw others while it updates: walk a copy.
  ExternMFD* displays[kMaxExtern];
  const int count = registeredCount_;
  for (int i = 0; i < count; ++i) displays[i] = registered_[i];
  for (int i = 0; i < count; ++i) {
    ExternMFD* display = displays[i];
    if (!isRegistered(display)) continue;
    Instrument* instrument = HostAccess::instrument(*display);
    const int held = HostAccess::pressedButton(*display);
    if (held >= 0) instrument->button(held, 0x10);
    display->clbkUpdate();
  }
}

#include "host.h"

#include "instrument.h"
#include "report.h"
#include "surface.h"
#include "text.h"

Host host;

namespace {

// As the host names them.
const char* const kBuiltinModeNames[Host::kBuiltinModes] = {
    "Orbit", "Surface", "Map", "HSI", "VOR/VTOL", "Docking", "Align Planes", "Sync Orbit", "Transfer", "COM/NAV"};

struct ObjectSeed {
  const char* name;
  bool vessel;
};
const ObjectSeed kObjects[] = {{"Kestrel", true}, {"Borealis", true}, {"Earth", false}, {"Cygnus 2", true}};
// The keys of the built-in modes, as scan codes: O S M H L D A Y X C.
const DWORD kBuiltinKeys[Host::kBuiltinModes] = {0x18, 0x1F, 0x32, 0x23, 0x26, 0x20, 0x1E, 0x15, 0x2D, 0x2E};

// Closes the gap by moving later items down one place, so the order of the rest is kept. The item
// is only compared, never read, and false means it was not in the list.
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
    VesselRecord* record = new VesselRecord{};
    text::copy(record->name, sizeof record->name, seed.name);
    record->vessel = seed.vessel ? new VESSEL(record) : nullptr;
    objects_[objectCount_++] = record;
  }
  focus_ = objectByName("Borealis");
  for (int i = 0; i < kBuiltinModes; ++i) {
    ModeRecord& mode = modes_[modeCount_++];
    // Built-in ids run from 1 to 10, which is why nextModeId_ starts at 11.
    mode.id = i + 1;
    mode.key = kBuiltinKeys[i];
    text::copy(mode.name, sizeof mode.name, kBuiltinModeNames[i]);
  }
  // A view with a picture of its own, so that a copy from it shows.
  view_ = new Surface(64, 64);
  view_->fill(0x00FF00FF);
}

void Host::tearDown() {
  for (int i = 0; i < objectCount_; ++i) {
    // The interface was built on its record, so it goes before the record does.
    delete objects_[i]->vessel;
    delete objects_[i];
  }
  objectCount_ = 0;
  delete view_;
  view_ = nullptr;
}

int Host::vesselCount() const {
  int count = 0;
  for (int i = 0; i < objectCount_; ++i) count += objects_[i]->vessel ? 1 : 0;
  return count;
}

// Counts vessels only. After setUp, index 2 is "Cygnus 2", because Earth is passed over; an index
// past the last vessel gives null.
ObjHandle Host::vesselByIndex(int index) const {
  for (int i = 0, n = 0; i < objectCount_; ++i) {
    if (!objects_[i]->vessel) continue;
    if (n++ == index) return objects_[i];
  }
  return nullptr;
}

// The inverse of vesselByIndex, with the same counting. A planet is skipped before the comparison,
// so it gives -1 just as an unknown handle does.
int Host::vesselIndexOf(ObjHandle object) const {
  for (int i = 0, n = 0; i < objectCount_; ++i) {
    if (!objects_[i]->vessel) continue;
    if (objects_[i] == object) return n;
    ++n;
  }
  return -1;
}

VESSEL* Host::vesselInterface(ObjHandle object) const {
  for (int i = 0; i < objectCount_; ++i) {
    if (objects_[i] == object) return objects_[i]->vessel;
  }
  return nullptr;
}

ObjHandle Host::objectByName(const char* name) const {
  for (int i = 0; i < objectCount_; ++i) {
    if (text::equalNoCase(objects_[i]->name, name)) return objects_[i];
  }
  return nullptr;
}

const char* Host::nameOf(ObjHandle object) const {
  for (int i = 0; i < objectCount_; ++i) {
    if (objects_[i] == object) return objects_[i]->name;
  }
  return nullptr;
}

ObjHandle Host::addVessel(const char* name) {
  if (objectCount_ == kMaxObjects) return nullptr;
  VesselRecord* record = new VesselRecord{};
  text::copy(record->name, sizeof record->name, name);
  record->vessel = new VESSEL(record);
  objects_[objectCount_++] = record;
  return record;
}

void Host::removeObject(ObjHandle object) {
  VesselRecord* record = static_cast<VesselRecord*>(object);
  // The record is deleted only once it was found in the list; an unlisted handle is never read
  // through.
  if (!removeFrom(objects_, objectCount_, record)) return;
  delete record->vessel;
  delete record;
}

void Host::setFocus(ObjHandle vessel) {
  focus_ = vessel;
  // Disabled modes last only until the focus moves, so modes opened after a change of focus are
  // not refused for an earlier disableMode.
  enableAllModes();
}

const ModeRecord* Host::mode(int id) const {
  for (int i = 0; i < modeCount_; ++i) {
    if (modes_[i].id == id && !modes_[i].withdrawn) return &modes_[i];
  }
  return nullptr;
}

const ModeRecord* Host::modeByName(const char* name) const {
  for (int i = 0; i < modeCount_; ++i) {
    if (!modes_[i].withdrawn && text::equalNoCase(modes_[i].name, name)) return &modes_[i];
  }
  return nullptr;
}

const ModeRecord* Host::modeByKey(DWORD key) const {
  for (int i = 0; i < modeCount_; ++i) {
    if (!modes_[i].withdrawn && modes_[i].key == key) return &modes_[i];
  }
  return nullptr;
}

int Host::registerMode(const MFDMODESPECEX& spec) {
  // 0 means the table is full; no mode has that id.
  if (modeCount_ == kMaxModes) return 0;
  if (nextModeId_ == ::kGenericMode) ++nextModeId_;
  // The entry is counted before the key search below, so modeByKey sees it too. It is last and the
  // search returns the first match, so getting this entry back means no earlier mode has the key.
  ModeRecord& mode = modes_[modeCount_++];
  mode.id = nextModeId_++;
  text::copy(mode.name, sizeof mode.name, spec.name ? spec.name : "");
  mode.askedKey = spec.key;
  mode.key = spec.key;
  // A key another mode has goes to the first free digit key.
  for (DWORD digit = 0x02; mode.key != 0 && modeByKey(mode.key) != &mode && digit <= 0x0B; ++digit) {
    // Tries 0x02 to 0x0B in turn. A module asking for 0x18, which Orbit has, gets 0x02 if no
    // earlier mode took it. A mode that asked for key 0 skips the loop and keeps 0.
    mode.key = digit;
  }
  mode.context = spec.context;
  mode.messageProc = spec.messageProc;
  return mode.id;
}

// The record stays where it is, so that what points at it stays valid.
bool Host::unregisterMode(int id) {
  for (int i = 0; i < modeCount_; ++i) {
    ModeRecord& record = modes_[i];
    if (record.id != id || record.withdrawn || !record.messageProc) continue;
    record.withdrawn = true;
    return true;
  }
  return false;
}

void Host::disableMode(int id) {
  if (!modeDisabled(id) && disabledCount_ < kMaxDisabled) disabled_[disabledCount_++] = id;
}

bool Host::modeDisabled(int id) const {
  for (int i = 0; i < disabledCount_; ++i) {
    if (disabled_[i] == id) return true;
  }
  return false;
}

void Host::addExtern(ExternMFD* display) {
  // A display is listed once however often it registers, so it gets one update a frame.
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

// False means the display was not in the live list, which is how a second deletion shows.
bool Host::diedExtern(ExternMFD* display) { return removeFrom(liveExtern_, liveExternCount_, display); }

void Host::bornMfd(MFD* display) {
  if (liveMfdCount_ < kMaxExtern) liveMfd_[liveMfdCount_++] = display;
}

bool Host::diedMfd(MFD* display) { return removeFrom(liveMfd_, liveMfdCount_, display); }

void Host::frame() {
  clock.advance();
  // A display may register or withdraw others while it updates: walk a copy.
  ExternMFD* displays[kMaxExtern];
  const int count = registeredCount_;
  for (int i = 0; i < count; ++i) displays[i] = registered_[i];
  for (int i = 0; i < count; ++i) {
    if (isRegistered(displays[i])) displays[i]->clbkUpdate();
  }
}

void Host::called(const char* what) {
  if (!processEnding) return;
  print(Line("  FAIL  at the process's end the module called ").text(what).text(": the host is gone by then"));
  TerminateProcess(GetCurrentProcess(), 1);
}

HDC Host::viewDC() const { return view_->dc(); }

// The first few are told; the rest are counted, and the counts checked.
void Host::crashed(const Line& what) {
  // Calls one to three are reported, and the third also prints the closing note.
  if (++crashes_ <= kCrashesTold) report.fault(Line("the real host crashes here: ").text(what.str()));
  if (crashes_ == kCrashesTold) print("  (further calls of the kind are counted, not told)");
}

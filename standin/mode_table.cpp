// The host's modes and the display objects it makes of them.
#include "standin/mode_table.h"

#include <algorithm>

#include "standin/display_link.h"
#include "standin/names.h"
#include "standin/scenario_block.h"

namespace standin {
namespace {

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

}  // namespace

DWORD ModeTable::freeKey(DWORD key) const {
  const auto taken = [&](DWORD k) {
    return std::any_of(modes_.begin(), modes_.end(), [&](const ModeRecord& m) { return m.key == k; });
  };
  if (!taken(key)) return key;
  // The digit keys 1 to 0 have scan codes 0x02 to 0x0B.
  for (DWORD digit = 0x02; digit <= 0x0B; ++digit) {
    if (!taken(digit)) return digit;
  }
  return 0;
}

int ModeTable::add(const std::string& name, DWORD key, DisplayFactory create) {
  ModeRecord record;
  if (nextId_ == mfd_mode::GenericUser) ++nextId_;
  record.id = nextId_++;
  record.name = name;
  record.key = freeKey(key);
  record.create = std::move(create);
  idByName_.emplace(nameKey(name), record.id);
  index_.emplace(record.id, modes_.size());
  modes_.push_back(std::move(record));
  return modes_.back().id;
}

int ModeTable::addModuleMode(const std::string& name, DWORD key, ModeMessageProc proc) {
  const int id = add(name, key, nullptr);
  modes_.back().proc = proc;
  return id;
}

int ModeTable::addVesselMode(ObjectHandle vessel, const std::string& name, DisplayFactory create) {
  auto& own = vesselModes_[vessel];
  ModeRecord record;
  record.id = mfd_mode::FirstVesselMode + static_cast<int>(own.size());
  record.name = name;
  record.create = std::move(create);
  record.vessel = vessel;
  own.push_back(std::move(record));
  return own.back().id;
}

void ModeTable::forgetVessel(ObjectHandle vessel) { vesselModes_.erase(vessel); }

void ModeTable::clearVesselModes() { vesselModes_.clear(); }

bool ModeTable::withdraw(int id) {
  const auto found = index_.find(id);
  if (found == index_.end() || modes_[found->second].withdrawn) return false;
  ModeRecord& record = modes_[found->second];
  record.withdrawn = true;
  const auto named = idByName_.find(nameKey(record.name));
  if (named != idByName_.end() && named->second == id) idByName_.erase(named);
  return true;
}

std::vector<int> ModeTable::modesWhoseProc(const std::function<bool(ModeMessageProc)>& test) const {
  std::vector<int> ids;
  for (const ModeRecord& record : modes_) {
    if (!record.withdrawn && record.proc && test(record.proc)) ids.push_back(record.id);
  }
  return ids;
}

void ModeTable::markUnloaded(int id, const std::string& library) {
  const auto found = index_.find(id);
  if (found != index_.end() && !modes_[found->second].withdrawn) modes_[found->second].unloadedWith = library;
}

void ModeTable::disable(int id) {
  if (!isDisabled(id)) disabled_.push_back(id);
}

bool ModeTable::isDisabled(int id) const {
  return std::find(disabled_.begin(), disabled_.end(), id) != disabled_.end();
}

const ModeRecord* ModeTable::find(int id) const {
  const auto found = index_.find(id);
  if (found == index_.end()) return nullptr;
  const ModeRecord& record = modes_[found->second];
  return record.withdrawn ? nullptr : &record;
}

const ModeRecord* ModeTable::find(int id, ObjectHandle vessel) const {
  if (id < mfd_mode::FirstVesselMode) return find(id);
  const auto own = vesselModes_.find(vessel);
  if (own == vesselModes_.end()) return nullptr;
  const auto index = static_cast<std::size_t>(id - mfd_mode::FirstVesselMode);
  return index < own->second.size() ? &own->second[index] : nullptr;
}

bool ModeTable::opens(int id, ObjectHandle vessel) const { return find(id, vessel) && !isDisabled(id); }

int ModeTable::byName(const std::string& name) const {
  const auto found = idByName_.find(nameKey(name));
  return found == idByName_.end() ? 0 : found->second;
}

int ModeTable::withKey(DWORD key) const {
  for (const ModeRecord& record : modes_) {
    if (!record.withdrawn && record.key == key && !isDisabled(record.id)) return record.id;
  }
  return 0;
}

MFD* ModeTable::openDisplay(const ModeRecord& mode, DWORD width, DWORD height, VESSEL* vessel, MfdHostLink& link,
                            UINT mfdId, ScenarioBlock* scenario) {
  MFD* display = nullptr;
  // The real host calls the procedure whatever became of its library.
  if (!mode.unloadedWith.empty()) {
    audience_.misuse("opening mode " + std::to_string(mode.id) + " (" + mode.name + "), whose module " +
                     mode.unloadedWith +
                     " was unloaded without withdrawing it: the host would call into the unloaded module and crash");
    return nullptr;
  }
  // The procedure may register modes, which moves the records.
  if (const ModeMessageProc proc = mode.proc) {
    // The extended request first; a module that declines it gets the plain one.
    OpenRequest request{width, height, vessel, mode.id};
    audience_.tell([](HostObserver& o) { o.displayEvent("message 4"); });
    LRESULT result = proc(MFD_MESSAGE_OPEN_EXTENDED, mfdId, reinterpret_cast<WPARAM>(&request), 0);
    if (result == 0) {
      audience_.tell([](HostObserver& o) { o.displayEvent("message 1"); });
      const WPARAM size = (static_cast<WPARAM>(height & 0xFFFF) << 16) | (width & 0xFFFF);
      result = proc(MFD_MESSAGE_OPEN, mfdId, size, reinterpret_cast<LPARAM>(vessel));
    }
    display = reinterpret_cast<MFD*>(result);
    // The real host looks at the object's type; this cast needs the module
    // to have type information, and no module display is one of ours.
    if (display && dynamic_cast<ExtendedDisplay*>(display)) audience_.misuse("a module's display claims a host type");
  } else if (mode.create) {
    display = mode.create(width, height, vessel);
  }
  if (!display) return nullptr;
  MFDHostAccess::open(*display, &link, std::max<DWORD>(1, width / 32), std::max<DWORD>(1, height / 24));
  // A display of a scenario reads its lines and is not told to recall.
  if (scenario) display->LoadState(scenario->handle());
  else display->RecallStatus();
  return display;
}

void ModeTable::closeDisplay(int mode, MFD*& display) {
  if (!display) return;
  MFD* closing = display;
  display = nullptr;
  closing->StoreStatus();
  const ModeRecord* record = find(mode);
  if (record && record->proc && record->unloadedWith.empty()) {
    audience_.tell([](HostObserver& o) { o.displayEvent("message 2"); });
    record->proc(MFD_MESSAGE_CLOSING, 0, 0, 0);
  }
  delete closing;
}

}  // namespace standin

// The host's table of MFD modes: their numbers, with the gaps that
// withdrawn modes leave, their keys, the modes disabled until the focus
// moves, each vessel's own modes, and the making and closing of a mode's
// display objects.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "standin/audience.h"
#include "standin/mode_record.h"

struct MfdHostLink;

namespace standin {

class ScenarioBlock;

class ModeTable {
 public:
  explicit ModeTable(Audience& audience) : audience_(audience) {}

  // A key that another mode has already is replaced by a free digit key.
  // Numbers are never given twice; 64 is the host's generic type.
  int add(const std::string& name, DWORD key, DisplayFactory create);
  int addModuleMode(const std::string& name, DWORD key, ModeMessageProc proc);
  // A vessel's own mode, numbered from 1000 for each vessel; 0 without one.
  int addVesselMode(ObjectHandle vessel, const std::string& name, DisplayFactory create);
  void forgetVessel(ObjectHandle vessel);
  void clearVesselModes();
  // Leaves a gap; false when there is no such mode (any more).
  bool withdraw(int id);
  // The modules' modes still listed whose procedure passes the test.
  std::vector<int> modesWhoseProc(const std::function<bool(ModeMessageProc)>& test) const;
  // Its module's library is gone while the mode stays listed: opening it
  // would call freed code.
  void markUnloaded(int id, const std::string& library);

  // Disabled until the next change of focus.
  void disable(int id);
  bool isDisabled(int id) const;
  void enableAll() { disabled_.clear(); }

  // The host's and the modules' modes, numbered from 1.
  const ModeRecord* find(int id) const;
  // A mode a display on that vessel may open, or null; disabled ones count.
  const ModeRecord* find(int id, ObjectHandle vessel) const;
  // Known on that vessel and not disabled.
  bool opens(int id, ObjectHandle vessel) const;
  int byName(const std::string& name) const;  // 0 when unknown; ignoring case
  // The mode the mode page picks for a key: the first that has it and is
  // neither withdrawn nor disabled; 0 for none.
  int withKey(DWORD key) const;
  const std::vector<ModeRecord>& all() const { return modes_; }

  // Opens a display object of the mode as the host does, or null: a module's
  // mode through its procedure (the extended request first), mfdId being
  // the number it is told. A display opened from a scenario gets its lines
  // instead of RecallStatus.
  MFD* openDisplay(const ModeRecord& mode, DWORD width, DWORD height, VESSEL* vessel, MfdHostLink& link, UINT mfdId,
                   ScenarioBlock* scenario);
  // Closes it as the host does: its status stored, the mode told, deleted.
  void closeDisplay(int mode, MFD*& display);

 private:
  DWORD freeKey(DWORD key) const;

  Audience& audience_;
  std::vector<ModeRecord> modes_;                  // by number
  std::unordered_map<int, std::size_t> index_;     // number to place in modes_
  std::unordered_map<std::string, int> idByName_;  // by name key, the first registered
  int nextId_ = 1;
  std::unordered_map<ObjectHandle, std::vector<ModeRecord>> vesselModes_;  // numbered from 1000 each
  std::vector<int> disabled_;
};

}  // namespace standin

// The scene: the vessels in the host's list, the other named objects
// (planets, moons, bases), and the focus. Handles are serial numbers, never
// used again, so a stale one finds nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/oapi.h"
#include "standin/host_line.h"
#include "standin/name_index.h"

// The host's own record of a vessel or other object, behind its handle.
struct VesselRecord {
  ObjectHandle handle = nullptr;
  std::string name;
};

namespace standin {

class Scene {
 public:
  // Where a deletion leaves the others in the list is the line's.
  explicit Scene(HostLine line) : line_(line) {}

  // The first vessel added takes the focus while none has it.
  ObjectHandle addVessel(const std::string& name);
  ObjectHandle addPlanet(const std::string& name);
  void reserve(std::size_t more);
  bool isVessel(ObjectHandle handle) const;
  // Takes a vessel out of the list and the look-ups; the focus is the
  // caller's to move first. The 2016 line closes the gap; today's moves the
  // last vessel into it.
  void eraseVessel(ObjectHandle vessel);
  void erasePlanets();
  // Everything goes at once, the focus too.
  void clear();

  ObjectHandle focus() const { return focus_; }
  // No more than the record: what a change of focus sets off is the host's.
  void setFocus(ObjectHandle vessel) { focus_ = vessel; }
  // Where the focus goes when its vessel is deleted: the first other vessel
  // in the list, or null.
  ObjectHandle successorOfFocus() const;

  ObjectHandle byName(const std::string& name) const;  // ignoring ASCII case, the first added
  const std::vector<ObjectHandle>& vessels() const { return vessels_; }
  const std::vector<ObjectHandle>& planets() const { return planets_; }
  std::string nameOf(ObjectHandle object) const;  // empty when unknown
  VESSEL* vesselInterface(ObjectHandle object) const;
  ObjectHandle vesselByIndex(int index) const;

 private:
  struct Object {
    std::unique_ptr<VesselRecord> record;
    std::unique_ptr<VESSEL> vessel;  // vessels only
  };

  ObjectHandle add(const std::string& name, bool vessel);
  const Object* find(ObjectHandle handle) const;
  Object* find(ObjectHandle handle);
  void forgetIfEmpty();

  const HostLine line_;
  // By handle: handles are numbers given out in turn, so each object is at
  // its number less the first one given since the scene was last cleared;
  // a deleted one leaves an empty place until then.
  std::vector<Object> objects_;
  std::uintptr_t firstId_ = 1;
  std::vector<ObjectHandle> vessels_;  // the host's vessel list
  std::vector<ObjectHandle> planets_;
  NameIndex byName_;
  std::uintptr_t nextId_ = 1;
  ObjectHandle focus_ = nullptr;
};

}  // namespace standin

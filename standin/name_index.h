// The scene's look-up of objects by name, ignoring ASCII case: a flat table
// of name hashes and handles (open addressing). A map of strings costs an
// allocation and a cache miss or two per name, which a scenario of 10^5
// vessels pays on every load.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "host/oapi.h"
#include "standin/names.h"

namespace standin {

class NameIndex {
 public:
  void add(std::string_view name, ObjectHandle handle);
  void remove(std::string_view name, ObjectHandle handle);
  void reserve(std::size_t more);
  void clear();

  // Of the handles added under names equal to name ignoring case, the one
  // added first (handles are numbers given out in turn); nameOf gives a
  // handle's name, to tell names of one hash apart.
  template <class NameOf>
  ObjectHandle find(std::string_view name, NameOf nameOf) const {
    if (slots_.empty()) return nullptr;
    const std::uint64_t hash = hashOf(name);
    ObjectHandle first = nullptr;
    for (std::size_t at = hash & mask(); !isEmpty(slots_[at]); at = (at + 1) & mask()) {
      const Slot& slot = slots_[at];
      if (!slot.handle || slot.hash != hash || !sameName(nameOf(slot.handle), name)) continue;
      if (!first || number(slot.handle) < number(first)) first = slot.handle;
    }
    return first;
  }

 private:
  // An empty slot ends a search; one whose handle was removed does not.
  struct Slot {
    std::uint64_t hash = 0;
    ObjectHandle handle = nullptr;
    bool removed = false;
  };
  static bool isEmpty(const Slot& slot) { return !slot.handle && !slot.removed; }
  static std::uintptr_t number(ObjectHandle handle) { return reinterpret_cast<std::uintptr_t>(handle); }
  static std::uint64_t hashOf(std::string_view name);
  std::size_t mask() const { return slots_.size() - 1; }
  void regrow(std::size_t live);

  std::vector<Slot> slots_;  // a power of two in size, at most half in use
  std::size_t used_ = 0;     // slots that hold a handle or were removed
  std::size_t live_ = 0;     // slots that hold a handle
};

}  // namespace standin

// The external displays registered with the host, in order of
// registration, each with a number that tells it from a later one at the
// same address; which panel's display object registered each; and the
// addresses of the displays the host has deleted, so that a call on one is
// reported without touching the object. An address is kept until a new
// display is made there, and only the latest deletions are: what is kept
// does not grow with the displays made and deleted over a run.
#pragma once

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "host/oapi.h"
#include "standin/audience.h"

namespace standin {

struct RegisteredExtern {
  ExternMFD* display = nullptr;
  std::uint64_t serial = 0;
};

// A display's entry in the registry, kept with the display.
class Registration {
 public:
  bool registered() const { return registered_; }
  std::uint64_t serial() const { return serial_; }  // given at registration, never given again
  int ownerPanel() const { return ownerPanel_; }    // the panel whose display object registered it, if any

 private:
  friend class ExternRegistry;
  bool registered_ = false;
  std::uint64_t serial_ = 0;
  int ownerPanel_ = 0;
  std::list<RegisteredExtern>::iterator inList_;
};

class ExternRegistry {
 public:
  explicit ExternRegistry(Audience& audience) : audience_(audience) {}
  // The addresses this host deleted are forgotten with it.
  ~ExternRegistry();
  ExternRegistry(const ExternRegistry&) = delete;
  ExternRegistry& operator=(const ExternRegistry&) = delete;

  // The display belongs to the panel whose display object is being made.
  // Both tell the observers when the displays of a panel change.
  void add(ExternMFD& display, Registration& entry);
  void remove(Registration& entry);

  bool empty() const { return list_.empty(); }
  ExternMFD* first() const { return list_.front().display; }
  std::vector<ExternMFD*> displays() const;
  // The numbers, for walks during which displays may come and go.
  std::vector<std::uint64_t> serials() const;
  // The displays as they are now, for a walk that needs no look-up while
  // changes() stays the same.
  std::vector<RegisteredExtern> snapshot() const;
  std::uint64_t changes() const { return changes_; }  // registrations and withdrawals so far
  ExternMFD* bySerial(std::uint64_t serial) const;
  // Those a panel's display objects registered (0: none), in order: found
  // without a walk of the others.
  std::vector<ExternMFD*> ownedBy(int panel) const;
  // The registered displays that the walks and look-ups above have visited
  // so far: what asking about them has cost.
  std::uint64_t visited() const { return visited_; }

  // While a panel's display object is made, the displays it registers are
  // that panel's; nested openings restore the outer panel when they end.
  class OwnerScope {
   public:
    OwnerScope(ExternRegistry& registry, int panel) : registry_(registry), outer_(registry.openingFor_) {
      registry.openingFor_ = panel;
    }
    ~OwnerScope() { registry_.openingFor_ = outer_; }
    OwnerScope(const OwnerScope&) = delete;
    OwnerScope& operator=(const OwnerScope&) = delete;

   private:
    ExternRegistry& registry_;
    int outer_;
  };

  // The host deleted the display at this address.
  void noteDeleted(const ExternMFD* display);
  // Who is told of a call on a deleted display: the audience of the host
  // that deleted it, or null when no host did.
  static Audience* deleterOf(const ExternMFD* display);
  // A new display made at the address is not a deleted one.
  static void forgetDeleted(const ExternMFD* display);
  // The deleted addresses this host keeps.
  std::size_t deletedKept() const { return deletedHere_.size(); }
  // The latest deletions kept when no new display takes their addresses (a
  // module's displays on the heap, where the allocator may give the address
  // to anything else): every display of a cockpit, nested ones too, many
  // times over. A call on an older one reaches freed memory, as it would in
  // the real host.
  static constexpr int deletedWindow = 1024;

 private:
  void tellOwnerChanged(int panel);
  struct OwnerEntry {
    int panel = 0;
    std::vector<ExternMFD*> displays;  // empty: a panel whose displays all went
  };
  // The panel's entry, made when asked for; null when there is none.
  OwnerEntry* ownerEntry(int panel, bool make);

  Audience& audience_;
  std::list<RegisteredExtern> list_;
  std::unordered_map<std::uint64_t, ExternMFD*> bySerial_;
  // By panel, in order of the panel's number: panels are numbered as they
  // are made, so a new one goes at the end. A panel left with no display
  // keeps its empty entry until half the entries are empty, so that taking
  // the entries out costs nothing more per display than putting them in.
  std::vector<OwnerEntry> byOwner_;
  std::size_t emptyOwners_ = 0;
  mutable std::uint64_t visited_ = 0;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t changes_ = 0;
  int openingFor_ = 0;                       // the panel whose display object is being made
  std::list<const ExternMFD*> deletedHere_;  // this host's entries among the deleted addresses, oldest first
};

}  // namespace standin

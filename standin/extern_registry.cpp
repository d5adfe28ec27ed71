// Registering and withdrawing external displays, and the addresses of the
// deleted ones.
#include "standin/extern_registry.h"

#include <algorithm>
#include <iterator>

namespace standin {
namespace {

struct DeletedRecord {
  ExternRegistry* deleter;
  std::list<const ExternMFD*>::iterator inDeleterList;
};

// Deleted displays by address, with the host that deleted each.
std::unordered_map<const ExternMFD*, DeletedRecord>& deletedDisplays() {
  // Never destroyed: a host that ends during the program's exit still finds it.
  static auto* const displays = new std::unordered_map<const ExternMFD*, DeletedRecord>;
  return *displays;
}

}  // namespace

ExternRegistry::~ExternRegistry() {
  auto& deleted = deletedDisplays();
  for (const ExternMFD* display : deletedHere_) deleted.erase(display);
}

void ExternRegistry::add(ExternMFD& display, Registration& entry) {
  entry.ownerPanel_ = openingFor_;
  entry.registered_ = true;
  entry.serial_ = nextSerial_++;
  ++changes_;
  entry.inList_ = list_.insert(list_.end(), {&display, entry.serial_});
  bySerial_.emplace(entry.serial_, &display);
  OwnerEntry* owner = ownerEntry(entry.ownerPanel_, true);
  if (owner->displays.empty()) --emptyOwners_;
  owner->displays.push_back(&display);
  tellOwnerChanged(entry.ownerPanel_);
}

void ExternRegistry::remove(Registration& entry) {
  ++changes_;
  ExternMFD* const display = entry.inList_->display;
  list_.erase(entry.inList_);
  bySerial_.erase(entry.serial_);
  std::vector<ExternMFD*>& owned = ownerEntry(entry.ownerPanel_, false)->displays;
  owned.erase(std::find(owned.begin(), owned.end(), display));
  if (owned.empty()) {
    owned.shrink_to_fit();
    if (++emptyOwners_ * 2 > byOwner_.size()) {
      byOwner_.erase(
          std::remove_if(byOwner_.begin(), byOwner_.end(), [](const OwnerEntry& e) { return e.displays.empty(); }),
          byOwner_.end());
      emptyOwners_ = 0;
    }
  }
  entry.registered_ = false;
  tellOwnerChanged(entry.ownerPanel_);
}

void ExternRegistry::tellOwnerChanged(int panel) {
  if (panel != 0) audience_.tell([&](HostObserver& o) { o.panelDisplaysChanged(panel); });
}

namespace {

// The panel's entry, or where it would go in the panels' order.
template <class Entries>
auto ownerPlace(Entries& entries, int panel) {
  return std::lower_bound(entries.begin(), entries.end(), panel,
                          [](const auto& entry, int number) { return entry.panel < number; });
}

}  // namespace

ExternRegistry::OwnerEntry* ExternRegistry::ownerEntry(int panel, bool make) {
  if (make && (byOwner_.empty() || byOwner_.back().panel < panel)) {
    ++emptyOwners_;
    return &byOwner_.emplace_back(OwnerEntry{panel, {}});
  }
  const auto at = ownerPlace(byOwner_, panel);
  if (at != byOwner_.end() && at->panel == panel) return &*at;
  if (!make) return nullptr;
  ++emptyOwners_;
  return &*byOwner_.insert(at, OwnerEntry{panel, {}});
}

std::vector<ExternMFD*> ExternRegistry::ownedBy(int panel) const {
  const auto at = ownerPlace(byOwner_, panel);
  if (at == byOwner_.end() || at->panel != panel) return {};
  visited_ += at->displays.size();
  return at->displays;
}

std::vector<ExternMFD*> ExternRegistry::displays() const {
  visited_ += list_.size();
  std::vector<ExternMFD*> displays;
  displays.reserve(list_.size());
  for (const RegisteredExtern& registered : list_) displays.push_back(registered.display);
  return displays;
}

std::vector<std::uint64_t> ExternRegistry::serials() const {
  visited_ += list_.size();
  std::vector<std::uint64_t> serials;
  serials.reserve(list_.size());
  for (const RegisteredExtern& registered : list_) serials.push_back(registered.serial);
  return serials;
}

std::vector<RegisteredExtern> ExternRegistry::snapshot() const {
  visited_ += list_.size();
  return std::vector<RegisteredExtern>(list_.begin(), list_.end());
}

ExternMFD* ExternRegistry::bySerial(std::uint64_t serial) const {
  ++visited_;
  const auto found = bySerial_.find(serial);
  return found == bySerial_.end() ? nullptr : found->second;
}

void ExternRegistry::noteDeleted(const ExternMFD* display) {
  // One record an address, however often it is deleted.
  forgetDeleted(display);
  auto& deleted = deletedDisplays();
  if (deletedHere_.size() >= static_cast<std::size_t>(deletedWindow)) {
    deleted.erase(deletedHere_.front());
    deletedHere_.pop_front();
  }
  deletedHere_.push_back(display);
  deleted[display] = {this, std::prev(deletedHere_.end())};
}

Audience* ExternRegistry::deleterOf(const ExternMFD* display) {
  auto& deleted = deletedDisplays();
  if (deleted.empty()) return nullptr;
  const auto found = deleted.find(display);
  return found == deleted.end() ? nullptr : &found->second.deleter->audience_;
}

void ExternRegistry::forgetDeleted(const ExternMFD* display) {
  auto& deleted = deletedDisplays();
  if (deleted.empty()) return;
  const auto found = deleted.find(display);
  if (found == deleted.end()) return;
  found->second.deleter->deletedHere_.erase(found->second.inDeleterList);
  deleted.erase(found);
}

}  // namespace standin

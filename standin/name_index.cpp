#include "standin/name_index.h"

namespace standin {

std::uint64_t NameIndex::hashOf(std::string_view name) {
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a over the name key
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211u;
  return hash;
}

void NameIndex::regrow(std::size_t live) {
  std::size_t size = 16;
  while (size < 2 * (live + 1)) size *= 2;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(size, Slot());
  used_ = live_ = 0;
  for (const Slot& slot : old) {
    if (!slot.handle) continue;
    std::size_t at = slot.hash & mask();
    while (!isEmpty(slots_[at])) at = (at + 1) & mask();
    slots_[at] = slot;
    ++used_;
    ++live_;
  }
}

void NameIndex::add(std::string_view name, ObjectHandle handle) {
  if (2 * (used_ + 1) > slots_.size()) regrow(live_ + 1);
  const std::uint64_t hash = hashOf(name);
  std::size_t at = hash & mask();
  while (!isEmpty(slots_[at])) at = (at + 1) & mask();
  slots_[at] = {hash, handle, false};
  ++used_;
  ++live_;
}

void NameIndex::remove(std::string_view name, ObjectHandle handle) {
  if (slots_.empty()) return;
  for (std::size_t at = hashOf(name) & mask(); !isEmpty(slots_[at]); at = (at + 1) & mask()) {
    if (slots_[at].handle != handle) continue;
    slots_[at] = {0, nullptr, true};
    --live_;
    return;
  }
}

void NameIndex::reserve(std::size_t more) {
  if (2 * (used_ + more) > slots_.size()) regrow(live_ + more);
}

void NameIndex::clear() {
  slots_.clear();
  used_ = live_ = 0;
}

}  // namespace standin

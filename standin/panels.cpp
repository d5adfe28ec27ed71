// Opening, finding and closing panel MFDs, and the buttons held on them.
#include "standin/panels.h"

#include <algorithm>
#include <iterator>

namespace standin {

PanelSlot& Panels::open(ObjectHandle vessel, int width, int height, int mfdId) {
  slots_.emplace_back();
  PanelSlot& slot = slots_.back();
  PanelMfd& panel = slot.panel;
  panel.id = nextId_++;
  panel.vessel = vessel;
  panel.width = std::max(1, width);
  panel.height = std::max(1, height);
  panel.surface = std::make_unique<platform::Surface>(panel.width, panel.height);
  // The host numbers its MFDs 0 (Left), 1 (Right), 2 ... 11; without a
  // number asked for, the first free one.
  panel.mfdId = mfdId;
  for (int free = 0; free < cockpit::modeButtons && panel.mfdId < 0; ++free) {
    if (ofMfd(free) == 0) panel.mfdId = free;
  }
  slot.handle_ = surfaces_.add(*panel.surface);
  // A panel shows one display object at a time, all through the same link.
  slot.link.panel = &slot;
  slot.link.surface = panel.surface.get();
  if (byId_.empty()) byId_.push_back(slots_.end());  // no panel 0
  byId_.push_back(std::prev(slots_.end()));
  return slot;
}

void Panels::close(int id) {
  PanelSlot* slot = find(id);
  if (!slot) return;
  surfaces_.remove(slot->handle_);
  auto& entry = byId_[static_cast<std::size_t>(id)];
  slots_.erase(entry);
  entry = slots_.end();
}

PanelSlot* Panels::find(int id) {
  if (id < 1 || static_cast<std::size_t>(id) >= byId_.size()) return nullptr;
  const auto found = byId_[static_cast<std::size_t>(id)];
  return found == slots_.end() ? nullptr : &*found;
}

std::vector<int> Panels::ids() const {
  // Ids grow in the order panels are opened, so the table by id lists them
  // in the panels' order, without a visit to each panel.
  std::vector<int> ids;
  ids.reserve(slots_.size());
  for (std::size_t id = 1; id < byId_.size(); ++id) {
    if (byId_[id] != slots_.end()) ids.push_back(static_cast<int>(id));
  }
  return ids;
}

int Panels::ofMfd(int mfdId) const {
  if (mfdId < 0) return 0;
  for (const PanelSlot& slot : slots_) {
    if (slot.panel.mfdId == mfdId) return slot.panel.id;
  }
  return 0;
}

void Panels::holdButton(PanelSlot& slot, int number, int event) {
  if (slot.heldButton_ < 0) ++holdingButtons_;
  slot.heldButton_ = number;
  slot.heldEvent_ = event;
}

void Panels::letGo(PanelSlot& slot) {
  if (slot.heldButton_ >= 0) --holdingButtons_;
  slot.heldButton_ = -1;
  slot.heldEvent_ = 0;
}

}  // namespace standin

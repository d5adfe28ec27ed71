// The labels the host holds: a display object hands over a pointer to its
// label text, and the host reads that text again whenever it redraws the
// buttons, until the display asks for a new fetch or closes. Text that has
// been freed or changed in between is the module's fault.
#include <algorithm>
#include <cstring>

#include "standin/panels.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define STANDIN_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define STANDIN_ASAN 1
#endif

#ifdef STANDIN_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace standin {
namespace {

// Without the address sanitizer, freed memory still reads; the host's own
// displays overwrite their label buffers when they go, so a stale pointer
// to one of them shows as changed text.
bool readable(const char* text, std::size_t size) {
#ifdef STANDIN_ASAN
  return __asan_region_is_poisoned(const_cast<char*>(text), size) == nullptr;
#else
  (void)text;
  (void)size;
  return true;
#endif
}

}  // namespace

void Panels::holdLabel(PanelSlot& slot, int button, const char* text) {
  auto& held = slot.labels_;
  held.erase(std::remove_if(held.begin(), held.end(), [&](const HeldLabel& l) { return l.button == button; }),
             held.end());
  if (!text) return;
  held.push_back({button, text, text});
  const int id = slot.panel.id;
  const auto at = std::lower_bound(holdingLabels_.begin(), holdingLabels_.end(), id);
  if (at == holdingLabels_.end() || *at != id) holdingLabels_.insert(at, id);
}

void Panels::checkHeldLabels() {
  // Only the panels that were handed labels, in the panels' order (their
  // ids grow with it); those closed or holding none now are dropped.
  const std::vector<int> ids = holdingLabels_;
  for (int id : ids) {
    PanelSlot* panel = find(id);
    if (!panel || panel->labels_.empty()) {
      const auto at = std::find(holdingLabels_.begin(), holdingLabels_.end(), id);
      if (at != holdingLabels_.end()) holdingLabels_.erase(at);
      continue;
    }
    auto& held = panel->labels_;
    for (auto label = held.begin(); label != held.end();) {
      const std::size_t size = label->copy.size() + 1;
      const char* problem = nullptr;
      if (!readable(label->text, size)) {
        problem = "was freed";
      } else if (std::memcmp(label->text, label->copy.c_str(), size) != 0) {
        problem = "changed";
      }
      if (!problem) {
        ++label;
        continue;
      }
      audience_.misuse("the label of button " + std::to_string(label->button) + " of MFD " +
                       std::to_string(panel->panel.id) + " " + problem +
                       " while the host held it (labels last until InvalidateButtons)");
      label = held.erase(label);
    }
  }
}

}  // namespace standin

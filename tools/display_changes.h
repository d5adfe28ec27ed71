// The MFDs whose registered displays changed: the host tells of each
// display a panel's display object registers or withdraws, and this keeps
// the panels until the session looks at them, so that it looks at those
// MFDs only rather than at every MFD after each command.
#pragma once

#include <algorithm>
#include <vector>

#include "standin/host_observer.h"

namespace panel {

class DisplayChanges : public standin::HostObserver {
 public:
  void panelDisplaysChanged(int panel) override { panels_.push_back(panel); }

  // The panels told of since the last take, each once.
  std::vector<int> take() {
    std::vector<int> panels;
    panels.swap(panels_);
    std::sort(panels.begin(), panels.end());
    panels.erase(std::unique(panels.begin(), panels.end()), panels.end());
    return panels;
  }
  // What a host that went told of its panels.
  void forget() { panels_.clear(); }

 private:
  std::vector<int> panels_;
};

}  // namespace panel

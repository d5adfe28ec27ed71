// The cockpit's view and what each view sends for a click on an MFD
// button: the glass cockpit's own events, or those a vessel's 2D panel and
// virtual cockpit choose.
#pragma once

#include <unordered_map>

#include "standin/cockpit_controls.h"

namespace standin {

// The events of one click: on the first frame, on each frame it is held,
// and when it is let go (0: none sent).
struct ClickEvents {
  int press = 0;
  int held = 0;
  int release = 0;
};

class Cockpit {
 public:
  CockpitView view() const { return view_; }
  // F8: glass, 2D panel, virtual cockpit, and round again.
  void nextView();

  void setPanelInput(ObjectHandle vessel, const PanelInput& input) { panelInputs_[vessel] = input; }
  PanelInput panelInput(ObjectHandle vessel) const;
  void forgetVessel(ObjectHandle vessel) { panelInputs_.erase(vessel); }

  // How many buttons an MFD on that vessel has in the current view.
  int buttonsOn(ObjectHandle vessel) const;
  // What the current view sends for a click with the left or right button.
  ClickEvents clickEvents(ObjectHandle vessel, bool rightButton) const;

 private:
  CockpitView view_ = CockpitView::Glass;
  std::unordered_map<ObjectHandle, PanelInput> panelInputs_;
};

}  // namespace standin

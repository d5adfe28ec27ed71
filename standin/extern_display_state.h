// What the host keeps of one external display while it lives: its mode, the
// display object of that mode, the surface it is drawn into, and its entry
// in the registry.
#pragma once

#include <memory>

#include "standin/display_link.h"
#include "standin/extern_registry.h"
#include "standin/frame_clock.h"
#include "standin/surface_book.h"

namespace standin {

struct HostParts;

class ExternDisplayState {
 public:
  ExternDisplayState(HostParts& host, const MFDSPEC& spec);
  // Closes the display object and gives up the surface's handle.
  ~ExternDisplayState();
  ExternDisplayState(const ExternDisplayState&) = delete;
  ExternDisplayState& operator=(const ExternDisplayState&) = delete;

  HostParts& host;
  int mode = 0;  // 0: switched off
  MFD* display = nullptr;
  MfdHostLink link;
  std::unique_ptr<platform::Surface> surface;
  SurfaceRecord* handle = nullptr;  // the surface as modules see it
  Registration registration;
  RedrawTimer redraw;
  int redraws = 0;  // times the host redrew it, for tests
};

// The labels of the mode inside the display changed (a new display object,
// InvalidateButtons): the host repaints the display's buttons, reading its
// id as its line does, and calls the display's own clbkRefreshButtons.
void labelsChanged(HostParts& host, ExternMFD& display);

}  // namespace standin

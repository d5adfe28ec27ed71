// The parts of a stand-in host, each owning its own state, and the two
// things that cross them for every display object: opening one, and
// finding a registered display's state.
#pragma once

#include "standin/audience.h"
#include "standin/cockpit.h"
#include "standin/extern_display_state.h"
#include "standin/extern_registry.h"
#include "standin/frame_clock.h"
#include "standin/host.h"
#include "standin/mode_table.h"
#include "standin/module_list.h"
#include "standin/panels.h"
#include "standin/scene.h"
#include "standin/surface_book.h"

namespace standin {

struct HostParts {
  HostParts(HostLine line, MisuseSink* sink, HostObserver* observer);

  const HostLine line;
  Audience audience;
  SurfaceBook surfaces;
  Scene scene;
  ModeTable modes;
  ModuleList modules;
  Cockpit cockpit;
  Panels panels;
  ExternRegistry externs;
  FrameClock clock;
  bool sessionRunning = true;  // a host starts with one

  // Opens a display object of the mode for a display on the vessel, or
  // null when the mode does not open there. What it registers while it is
  // made belongs to ownerPanel (0: to none); mfdId is the number the mode's
  // procedure is told.
  MFD* openDisplay(int mode, DWORD width, DWORD height, ObjectHandle vessel, MfdHostLink& link, int ownerPanel,
                   UINT_PTR mfdId, ScenarioBlock* scenario = nullptr);
  // The state of a display this host has registered, or null (for one a
  // host has deleted too, without touching it).
  ExternDisplayState* registeredState(const ExternMFD* display);
};

// How the host's own files reach its parts.
struct HostAccess {
  static HostParts& of(Host& host) { return *host.parts_; }
};

// The current host's parts, or null.
inline HostParts* currentParts() {
  Host* current = Host::current();
  return current ? &HostAccess::of(*current) : nullptr;
}

}  // namespace standin

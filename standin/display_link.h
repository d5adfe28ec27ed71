// How a display object reaches the host that opened it: the host writes
// its own members of MFD and ExternMFD, as the real host does.
#pragma once

#include "host/mfd.h"
#include "platform/surface.h"

namespace standin {
struct HostParts;
struct PanelSlot;
class ExternDisplayState;
}  // namespace standin

// What the host keeps for one display object, reached through the display's
// instrument slot, so that its requests reach the right place.
struct MfdHostLink {
  standin::HostParts* host = nullptr;
  standin::PanelSlot* panel = nullptr;   // when shown on a panel MFD
  ExternMFD* external = nullptr;         // when shown on an external display
  platform::Surface* surface = nullptr;  // what the host draws the display into
};

// The host writes these members itself once a display object is open.
struct MFDHostAccess {
  static void open(MFD& display, MfdHostLink* link, DWORD charWidth, DWORD charHeight) {
    display.charWidth = charWidth;
    display.charHeight = charHeight;
    display.hostInstrument = link;
  }
  static MfdHostLink* link(const MFD& display) { return static_cast<MfdHostLink*>(display.hostInstrument); }
};

struct ExternMFDHostAccess {
  // Null for a display made while no host was current.
  static standin::ExternDisplayState* state(const ExternMFD& display) {
    return static_cast<standin::ExternDisplayState*>(display.hostInstrument);
  }
  static void setState(ExternMFD& display, standin::ExternDisplayState* state) { display.hostInstrument = state; }
  static void init(ExternMFD& display, const MFDSPEC& spec, ObjectHandle vessel) {
    display.vessel = vessel;
    display.width = spec.area.right - spec.area.left;
    display.height = spec.area.bottom - spec.area.top;
    display.previousMode = 0;
    display.leftButtons = spec.leftButtons;
    display.rightButtons = spec.rightButtons;
    display.buttonTop = spec.buttonTop;
    display.buttonSpacing = spec.buttonSpacing;
    display.pressedButton = -1;
  }
  static ObjectHandle& vessel(ExternMFD& display) { return display.vessel; }
  static int& previousMode(ExternMFD& display) { return display.previousMode; }
};

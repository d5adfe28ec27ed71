// One MFD of a vessel's panel, as tests and tools see it.
#pragma once

#include <memory>

#include "host/oapi.h"
#include "platform/surface.h"

namespace standin {

// What a cockpit MFD shows: its mode's display, or one of the host's own
// pages, during which the mode's repaint is not called.
enum class MfdPage { Mode, ModeSelect, Menu };

struct PanelMfd {
  int id = 0;
  int mfdId = -1;  // the host's number of the cockpit MFD (0 Left, 1 Right, 2 ...), -1 beyond the twelfth
  ObjectHandle vessel = nullptr;
  int width = 0;
  int height = 0;
  int mode = 0;      // 0: no mode
  int lastMode = 0;  // the mode PWR opens again
  MfdPage page = MfdPage::Mode;
  int buttonPage = 0;  // added to a button's number as page x the MFD's button count
  int modePage = 0;    // the page of modes shown while the mode page is up
  MFD* display = nullptr;
  std::unique_ptr<platform::Surface> surface;
  int displayInvalidations = 0;  // InvalidateDisplay calls of its display objects
  int buttonInvalidations = 0;   // InvalidateButtons calls of its display objects
  int redraws = 0;               // times the host had its display objects draw
};

}  // namespace standin
